#pragma once

// What the sales-slip and the estimate screens have alike around their
// detail grid: the base panel with the key bar, the number stepper and the
// date, the customer block (sales/lineui/customerblock.h) and the lines
// (sales/lineui/sliplines.h). Each screen keeps its own header layout, save,
// print and hand-overs.

#include "platform/db/value.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenparts.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRect>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class QKeyEvent;
class QPushButton;

namespace ui {
class DateField;
class ListField;
class NumberField;
class Panel;
class TextField;
}

namespace sales {

class CustomerBlock;
class SlipLines;
struct SlipLinesTraits;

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
    // An activation of the loaded window takes what was handed over since.
    virtual void activate() = 0;
    // Whether this activation of the window is one (the screen may pass some by).
    virtual bool takesActivation() const { return true; }
    bool event(QEvent *event) override;
    // F1 … F12 click the key bar's button of that key while it is enabled;
    // true for those keys, so that they open no editor or list as well.
    bool pressFunctionKey(const QKeyEvent *event);
    // Esc over an open option panel: the first one shown is hidden and the
    // date takes the focus; false when none is shown.
    bool hideOpenPanel(std::initializer_list<ui::Panel *> panels);

    // Builds the screen in its order: the base panel Cn基礎 filling the
    // window with the key bar along its top, the buttons, the header (the
    // customer block in it), the lines, the totals, the option panels, then
    // what the screen adds. The key bar holds the keys both screens share
    // (F2 商品, F5 登録, F6 削除, F9 クリア, F11 行削除, F12 行挿入) and the
    // screen's own.
    void build(int heightTwips, std::span<const ui::KeyedCommand> ownKeys);
    virtual void buildButtons() = 0;
    virtual void buildHeader() = 0;
    virtual void buildGrid() = 0;
    virtual void buildTotals() = 0;
    virtual void buildPanels() = 0;
    virtual void finishBuild() {}
    // The lines in their frame cn明細 (twips in the base panel), the grid at
    // its place in the frame; the line keys delete and insert lines.
    void buildLines(SlipLinesTraits traits, const QRect &frame, const QRect &grid);
    // ◀ cmdMonBef, the number field txt伝票番号 and ▶ cmdMonNext at the
    // header's left; maxLength 0: no limit.
    void buildNumberStepper(int maxLength, const std::function<void()> &before, const std::function<void()> &next);

    // A number field's value as the save takes it: Null when it is empty.
    static db::Value money(const ui::NumberField *f);

    QPushButton *button(const QString &name) const;
    void addButton(QPushButton *b);

    // The date as the clerk came into its field, so that leaving it changed
    // recomputes the tax at the new date's rate: watchDateEntry() sees the
    // field's focus events, dateMoved() tells on its leave.
    void watchDateEntry(QObject *watched, QEvent *event);
    bool dateMoved() const;

    ui::Panel *m_基礎 = nullptr;
    // Header.
    ui::TextField *m_伝票番号 = nullptr;
    ui::DateField *m_日付 = nullptr;
    // The customer, the person in charge and the tax settings.
    CustomerBlock *m_customer = nullptr;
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
    std::vector<ui::KeyedCommand> m_keys;
    std::optional<QDate> m_dateOnEntry;
};

} // namespace sales
