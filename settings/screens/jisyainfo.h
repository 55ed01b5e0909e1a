#pragma once

#include "platform/ui/screen.h"
#include "settings/jisyainfo.h"

#include <QHash>

namespace ui {
class TextField;
}

namespace settings {

// The company profile screen "自社情報": the nine texts of the company block
// that the documents print. One shared instance, modeless. Keys: F1 戻る,
// F2 ﾒﾆｭｰ, F5 登録, F9 クリア.
class JisyaInfo : public ui::Screen
{
    Q_OBJECT
public:
    explicit JisyaInfo(QWidget *parent = nullptr);

    void Clear自社情報();
    void Read自社情報();
    void Entry自社情報();
    // The address from the postal code, when the focus leaves the code.
    void fillAddress();
    // The postal lookup dialog of the postal lookup library.
    void lookUpPostalCode();

    自社プロフィール profile() const;
    void setProfile(const 自社プロフィール &p);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::TextField *box(const QString &column) const { return m_boxes.value(column); }
    QHash<QString, ui::TextField *> m_boxes;
};

QWidget *createJisyaInfo();

} // namespace settings
