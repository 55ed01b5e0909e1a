#pragma once

// What the list reports share at the head of their pages: labels and fields
// in one height and size of type, the print date with "Page n / m" beside it,
// and the period's dates as the heading prints them. Header-only: the
// reports' libraries link the report engine, the core does not.

#include "platform/base/format.h"
#include "platform/report/control.h"
#include "platform/report/section.h"

#include <QDate>
#include <QString>

namespace core {

class ListReportControls
{
public:
    ListReportControls(int height, double fontSize) : m_height(height), m_size(fontSize) {}

    report::ControlDef text(const char16_t *name, const char16_t *caption, int left, int top, int width,
                            report::Alignment a = report::Alignment::Left) const
    {
        return report::ControlDef(QString::fromUtf16(name), report::ControlKind::Label, left, top, width, m_height,
                                  report::kDefaultFace, m_size, a, {}, {}, QString::fromUtf16(caption));
    }
    report::ControlDef field(const char16_t *name, int left, int top, int width,
                             report::Alignment a = report::Alignment::Left, const QString &format = {}) const
    {
        return report::ControlDef(QString::fromUtf16(name), report::ControlKind::Field, left, top, width, m_height,
                                  report::kDefaultFace, m_size, a, format);
    }

    // Where the print date and the page count stand (twips, one row).
    struct PageCorner
    {
        int top;
        int dateLabel, dateLabelWidth, date, dateWidth;
        int page, number, numberWidth, slash, count, countWidth;
    };
    // lbl印刷日, txt印刷日, lblPage, txtPage, lblSlash, txtPages, in that order.
    void addPageCorner(report::Section &section, const PageCorner &c) const
    {
        section.add({
            text(u"lbl印刷日", u"印刷日", c.dateLabel, c.top, c.dateLabelWidth),
            field(u"txt印刷日", c.date, c.top, c.dateWidth),
            text(u"lblPage", u"Page", c.page, c.top, 600),
            {QStringLiteral("txtPage"), report::ControlKind::PageNumber, c.number, c.top, c.numberWidth, m_height,
             report::kDefaultFace, m_size, report::Alignment::Right},
            text(u"lblSlash", u"/", c.slash, c.top, 200, report::Alignment::Center),
            {QStringLiteral("txtPages"), report::ControlKind::PageCount, c.count, c.top, c.countWidth, m_height,
             report::kDefaultFace, m_size},
        });
    }

private:
    int m_height;
    double m_size;
};

// A heading's date from the work table's "yyyy/MM/dd" text in the date
// setting's form; an empty or unreadable text prints nothing.
inline QString listHeaderDate(const QString &text, const QString &年号, QStringView eraFormat)
{
    const QDate d = QDate::fromString(text, u"yyyy/MM/dd");
    return d.isValid() ? base::formatDateBySetting(d, 年号, eraFormat) : QString();
}

} // namespace core
