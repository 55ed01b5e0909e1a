#pragma once

// What the sales-slip and the estimate screens have alike around their
// detail grid: the base panel with the key bar, the number stepper, the
// customer block on its tab pages and the header fields both show, and the
// postal lookup that fills the address. Each screen keeps its own header
// layout, save, print and hand-overs.

#include "platform/db/value.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenparts.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class QKeyEvent;
class QPushButton;
class QTabWidget;

namespace ui {
class DateField;
class Grid;
class ListField;
class NumberField;
class Panel;
class TextField;
}

namespace sales {

class SlipLines;

class SlipScreen : public ui::Screen
{
    Q_OBJECT
public:
    // Refills a list field with items; the shown text stays unless one is
    // given. The field says nothing of the change.
    static void refill(ui::ListField *field, const QStringList &items, const std::optional<QString> &shown = std::nullopt);

protected:
    explicit SlipScreen(QWidget *parent = nullptr);
    ~SlipScreen() override;

    static constexpr int kScreenWidth = 11820;  // twips; the height follows the line count

    // The screen's load on its first showing.
    virtual void load() = 0;
    void firstShown() override { load(); }
    // F1 … F12 click the key bar's button of that key while it is enabled;
    // true for those keys, so that they open no editor or list as well.
    bool pressFunctionKey(const QKeyEvent *event);
    // Esc over an open option panel: the first one shown is hidden and the
    // date takes the focus; false when none is shown.
    bool hideOpenPanel(std::initializer_list<ui::Panel *> panels);

    // The base panel Cn基礎 filling the window, the key bar along its top.
    void buildBase(int heightTwips, std::span<const ui::KeyedCommand> keys);
    // ◀ cmdMonBef, the number field txt伝票番号 and ▶ cmdMonNext at the
    // header's left; maxLength 0: no limit.
    void buildNumberStepper(int maxLength, const std::function<void()> &before, const std::function<void()> &next);
    // The customer block's tab SSTab1 with one page per name.
    QList<QWidget *> buildCustomerPages(int left, int top, int width, int height, const QStringList &pages);

    // A number field's value as the save takes it: Null when it is empty.
    static db::Value money(const ui::NumberField *f);

    QPushButton *button(const QString &name) const;
    void addButton(QPushButton *b);

    // The date as the clerk came into its field, so that leaving it changed
    // recomputes the tax at the new date's rate: watchDateEntry() sees the
    // field's focus events, dateMoved() tells on its leave.
    void watchDateEntry(QObject *watched, QEvent *event);
    bool dateMoved() const;

    // The postal lookup: the chosen code and address into the block, the
    // caret at the end of the address; a choice without a code gives the
    // postal field the focus.
    void takePostal();

    ui::Panel *m_基礎 = nullptr;
    // Header.
    ui::TextField *m_伝票番号 = nullptr;
    ui::DateField *m_日付 = nullptr;
    ui::ListField *m_担当 = nullptr;
    ui::ListField *m_税区分 = nullptr;
    ui::ListField *m_税端数 = nullptr;
    ui::ListField *m_税処理 = nullptr;
    // The customer block.
    QTabWidget *m_tab = nullptr;
    ui::ListField *m_顧客名 = nullptr;
    ui::ListField *m_敬称 = nullptr;
    ui::TextField *m_ふりがな = nullptr;
    ui::TextField *m_印刷名称 = nullptr;
    ui::TextField *m_郵便番号 = nullptr;
    ui::TextField *m_住所1 = nullptr;
    ui::TextField *m_住所2 = nullptr;
    ui::TextField *m_電話番号 = nullptr;
    ui::TextField *m_FAX = nullptr;
    ui::TextField *m_Mail = nullptr;
    ui::ListField *m_顧客区分 = nullptr;
    ui::ListField *m_クイック = nullptr;
    ui::NumberField *m_締日 = nullptr;
    ui::NumberField *m_掛率 = nullptr;
    // Lines and totals.
    ui::Panel *m_明細 = nullptr;      // the grid frame cn明細
    SlipLines *m_lines = nullptr;     // the grid, its lists and line rules
    ui::NumberField *m_税抜計 = nullptr;
    ui::NumberField *m_税計 = nullptr;
    // The save choice.
    ui::Panel *m_SelEnt = nullptr;
    QList<QPushButton *> m_登録サブ;

private:
    QHash<QString, QPushButton *> m_buttons;
    std::span<const ui::KeyedCommand> m_keys;
    std::optional<QDate> m_dateOnEntry;
};

} // namespace sales
