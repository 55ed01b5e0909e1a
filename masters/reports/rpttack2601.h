#pragma once

#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QString>

namespace masters {

// The address labels: twelve labels of 86.4 × 42.3 mm on an A4 sheet, two
// columns and six rows, filled across and then down from the rows of
// wタックシール印刷 in stored order; rows after the twelfth go on to further
// sheets. A row without values is a skipped position and prints nothing.
class rptTack2601 : public report::Layout
{
public:
    // message: the line printed on every customer's label (gTackMessage),
    // empty for none.
    rptTack2601(db::Database work, const QString &message);

private:
    QString m_message;
};

} // namespace masters
