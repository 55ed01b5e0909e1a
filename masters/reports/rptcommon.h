#pragma once

// What the master-data layouts share: the day of printing in their page
// headers.

#include <QDate>
#include <QString>

namespace report {
class Layout;
}

namespace masters {

// The header values a list layout prints, set by the screen that prints.
struct ListReportHeader
{
    QString 年号;      // the company setting: "西暦" prints Western dates
    QString 区分;      // the class printed beside 区分 (gList区分)
    QDate 印刷日 = QDate::currentDate();
};

// The day of printing: "yyyy/mm/dd" under "西暦", otherwise in the era format.
QString 印刷日テキスト(const ListReportHeader &header, const QString &eraFormat);

// Each time the layout's page header is formatted, its fields fld印刷日 and
// fld区分 show the day of printing and the class.
void formatListHeader(report::Layout &layout, const ListReportHeader &header, const QString &eraFormat);

} // namespace masters
