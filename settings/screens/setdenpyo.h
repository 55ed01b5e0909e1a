#pragma once

#include "platform/ui/screen.h"
#include "settings/denpyo.h"

namespace ui {
class ListField;
}

namespace settings {

// The paper choice screen "伝票設定": the paper of each printed document,
// which takes effect at once, and the way into the print-layout settings of
// each sheet and into the sheet catalogue. One shared instance, modeless.
class SetDenpyo : public ui::Screen
{
    Q_OBJECT
public:
    explicit SetDenpyo(QWidget *parent = nullptr);

    void FormInit();
    void Clear伝票設定();
    void Read伝票設定();
    void Entry伝票設定();
    void 登録();

    伝票用紙 papers() const;
    void setPapers(const 伝票用紙 &p);

    // The layout buttons: button name, caption, the screen each one opens.
    struct LayoutButton
    {
        const char16_t *group;
        const char16_t *button;
        const char16_t *caption;
        const char16_t *screen;
    };
    static const QList<LayoutButton> &layoutButtons();

private:
    ui::ListField *m_cmb売上伝票用紙 = nullptr;
    ui::ListField *m_cmb請求書用紙 = nullptr;
    ui::ListField *m_cmb見積書用紙 = nullptr;
    ui::ListField *m_cmb売上一覧用紙 = nullptr;
};

QWidget *createSetDenpyo();

} // namespace settings
