// The estimate screen's side of its detail grid (sales/lineui/sliplines.h):
// the line count, the product lookup and the line count printing covers.

#include "estimates/screens/mitumori.h"

#include "core/session.h"
#include "estimates/estimatelines.h"

namespace estimates {

int Mitumori::GetLineNum見積明細() { return estimates::GetLineNum見積明細(core::session().gWorkDB); }

void Mitumori::Toggle明細行数() { m_lines->Toggle明細行数(); }

void Mitumori::cmd商品_Click()
{
    // A lookup closed or not to be had still recomputes the current line.
    Take商品(core::askProduct().value_or(商品選択{}));
}

void Mitumori::Take商品(const 商品選択 &c) { m_lines->Take商品(c); }

} // namespace estimates
