// The slip screen's side of its detail grid (sales/lineui/sliplines.h): the
// totals by the header's tax settings, and where they show.

#include "sales/screens/uden.h"

#include "core/session.h"
#include "core/taxrate.h"
#include "platform/ui/colors.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "sales/lineui/customerblock.h"
#include "sales/lineui/sliplines.h"

#include <QApplication>

namespace sales {

void Uden::Toggle明細行数() { m_lines->Toggle明細行数(); }

void Uden::Take商品(const 商品選択 &c) { m_lines->Take商品(c); }

int Uden::GetLineNum売伝明細() { return GetLineNum(core::session().gWorkDB, QStringLiteral("w売伝明細")); }

// Recalculation runs through the grid, which calls back into slipTotals() for the header's part.
void Uden::Calc明細() { m_lines->Calc明細(); }

// Reads date and tax settings from the screen on each call, so the result follows what the header
// shows now, saved or not.
伝票合計 Uden::slipTotals(const 明細合計 &sums) const
{
    const core::Settings &st = core::session().settings;
    const std::optional<QDate> date = m_日付->date();
    const CustomerBlock &c = *m_customer;
    // A slip without a date passes a null Value to the rate lookup; today's date is not put in its
    // place.
    return Calc伝票合計(sums.total, sums.taxable,
                        {c.text(CustomerBlock::F税区分), c.text(CustomerBlock::F税処理), c.text(CustomerBlock::F税端数)},
                        [&] { return core::GetZeiPer(date ? db::Value(*date) : db::Value(), st); });
}

void Uden::showTotals(const 伝票合計 &r)
{
    m_税抜計->setValue(r.税抜計);
    m_税計->setValue(r.税計);
    m_合計額->setValue(r.合計);
    // Both branches set a colour, so a green left by an earlier calculation is taken back. The
    // grand total keeps its colour throughout.
    const QColor color = r.green ? QColor(0, 128, 0) : QApplication::palette().color(QPalette::WindowText);
    ui::setForeColor(m_税計, color);
    ui::setForeColor(m_税抜計, color);
}

} // namespace sales
