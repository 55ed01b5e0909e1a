/*
 * The run of a layout: how a Layout becomes a PageList.
 *
 * Passes
 *   1. Layout. Every event fires once, in the order below. Each section is
 *      formatted (its handler), measured (growth and pushing, sub-reports run
 *      whole), placed (a page break when it does not fit), then printed:
 *      before print, its items onto the page, after print. A page number field
 *      takes its number when it lands on a page.
 *   2. Count. After report end (which may remove pages) every page count field
 *      takes the number of pages kept, as the PageList hands out each page
 *      from the spool the pages went to as they closed.
 *      Handlers read a page-number field's text as the number of the page
 *      being laid out (set when the page opens); a page count field has no
 *      text of its own before pass 2.
 *
 * States of a main run and the function that moves it on
 *   Started      reportStart(): the report-start handler, then the setup is
 *                taken, the data rewound and the first row bound, so that the
 *                first page header and the group header see it.
 *   PageOpen     openPage(): page start, page header. Bands go onto the page
 *                through placeBand() / placeDetail().
 *   PageClosed   closePage(): the row of columns is ended, the page footer
 *                printed at the foot, page end. A band that does not fit, a
 *                band that continues, or a pending page break closes the page
 *                and opens the next.
 *   Ended        reportEnd(): the report-end handler (removePage() allowed);
 *                then pass 2.
 *
 * Event order
 *   report start; page start, page header format, before print, after print;
 *   group header format [before print, after print]; per band of the detail:
 *   detail format, [page break: page footer …, page end, page start, page
 *   header …], before print, after print; group footer; page footer format,
 *   before print, after print, page end; report end.
 *
 * Rules
 *   1. A format handler runs before its section is measured: values, fonts,
 *      visibility, positions and the section's height set there count. A
 *      section hidden after its format prints nothing and takes no room;
 *      before print may still change texts or hide a control.
 *   2. Growth. A sub-report control grows to the height of its bands, a
 *      growing text field to the height of its text. Every control whose top
 *      lies at or below the bottom of a grown control moves down by that
 *      growth, wherever it stands across; the section grows by the growth of
 *      the controls that lie within its height.
 *   3. Room. A page's bands end at its bottom margin less the height of the
 *      page footer as it is when the page opens. A band that does not fit
 *      goes to the next page, unless the page holds no band yet: then it
 *      prints overflowing, so a run always ends. A band that holds
 *      sub-report bands may split between them and continue on the next page;
 *      it must split where a sub-report asked for a new page. The foot of a
 *      band below its last item never opens a page of its own.
 *   4. The page footer stands at the foot: page height − bottom margin − its
 *      height.
 *   5. Run control from the detail's format holds for that band: print again
 *      (the row stays), new page before (ignored while the page holds no band)
 *      or after (taken when anything follows), end (the band and the group
 *      footer do not print).
 *   6. Past the data (Layout::setFormatsPastData), a band that would need a
 *      new page ends the detail instead.
 *   7. Columns fill across then down; a row of columns is as tall as its
 *      tallest band; group header and footer take the whole width.
 *   8. A sub-report runs whole when its parent section is measured: report
 *      start, group header, detail bands, group footer, report end. Its page
 *      header and footer do not print, it starts no pages and takes its page
 *      number from its parent. A new page that its detail asks for (before a
 *      band, once a band has printed; after a band, when a printing band
 *      follows) becomes a forced break of the parent's band (rule 3); a
 *      detail printed in columns moves its bands whole and ignores them.
 *   9. A run of more than MaxPages pages or MaxEvents events fails, and so does
 *      a layout that is already running (a sub-report holding its parent).
 */

#include "platform/report/run_p.h"

#include "platform/report/pagespool_p.h"

#include "platform/report/fontcache_p.h"
#include "platform/report/fonts.h"
#include "platform/report/units.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QVarLengthArray>

#include <algorithm>
#include <climits>
#include <cmath>

namespace report {

namespace {

constexpr qsizetype MaxPages = 100000;
constexpr qint64 MaxEvents = 20000000;
constexpr double MinShrunkSize = 5;

struct RunFailure
{
    QString message;
};

int topOf(const Control &c)
{
    return c.kind() == ControlKind::Line ? std::min(c.y1(), c.y2()) : c.top();
}

int bottomOf(const Control &c)
{
    return c.kind() == ControlKind::Line ? std::max(c.y1(), c.y2()) : c.top() + c.height();
}

QString printable(QString text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString numberText(int number, const QString &format)
{
    return format.isEmpty() ? QString::number(number) : formatValue(number, format);
}

} // namespace

Run::Run(Layout &layout, Run *parent)
    : m_layout(layout), m_parent(parent), m_previousRun(layout.m_run), m_pages(std::make_shared<PageSpool>())
{
    if (layout.m_run) {
        throw RunFailure{QStringLiteral("the layout \"%1\" is running already")
                             .arg(layout.caption())};
    }
    layout.m_run = this;
}

Run::~Run()
{
    m_layout.m_run = m_previousRun;
}

Run &Run::root()
{
    Run *run = this;
    while (run->m_parent)
        run = run->m_parent;
    return *run;
}

void Run::countEvent()
{
    if (++root().m_events > MaxEvents)
        throw RunFailure{QStringLiteral("the run did not end after %1 events").arg(MaxEvents)};
}

// ---------------------------------------------------------------- passes

PageList Run::execute()
{
    reportStart();
    // The first page's header and the group header see the first row.
    if (!atEnd())
        bind();
    openPage();
    body();
    m_lastPage = true;
    closePage();
    reportEnd();

    // Pass 2 happens as each page is read: the spool fills in the count.
    return PageList(m_layout.caption(), m_setup, std::move(m_pages));
}

QList<FlatBand> Run::executeNested()
{
    reportStart();
    if (!atEnd())
        bind();
    body();
    reportEnd();
    return m_flat;
}

void Run::reportStart()
{
    countEvent();
    if (m_layout.m_reportStart)
        m_layout.m_reportStart();
    m_setup = m_layout.pageSetup();
    rewind();
}

void Run::reportEnd()
{
    countEvent();
    m_inReportEnd = true;
    if (m_layout.m_reportEnd)
        m_layout.m_reportEnd();
    m_inReportEnd = false;
}

void Run::body()
{
    formatAndPlace(m_layout.groupHeader());

    Section &detail = m_layout.detail();
    for (;;) {
        const bool pastData = atEnd();
        if (pastData && !m_layout.formatsPastData())
            break;
        if (!pastData)
            bind();
        m_exhausted = pastData;
        m_printAgain = m_breakBefore = m_breakAfter = m_end = false;

        countEvent();
        detail.fireFormat();
        if (m_end)
            break;
        if (detail.isVisible()) {
            if (m_breakBefore && !nested() && !m_bodyEmpty)
                m_pendingBreak = true;
            if (m_breakBefore && nested() && flatPrintsAnything())
                m_flatBreakPending = true;
            const Band band = measure(detail);
            if (nested())
                appendFlat(detail, band);
            else if (!placeDetail(detail, band, pastData))
                break;
        }
        if (m_breakAfter && nested())
            m_flatBreakPending = true;
        else if (m_breakAfter)
            m_pendingBreak = true;
        if (m_printAgain)
            continue;
        if (pastData)
            break;
        advance();
    }
    m_exhausted = true;

    if (!m_end) {
        finishRow();
        formatAndPlace(m_layout.groupFooter());
    }
}

// ---------------------------------------------------------------- data

void Run::rewind()
{
    m_source = m_layout.dataSource();
    m_singleRow = !m_source;
    m_singleRowDone = false;
    m_exhausted = false;
    if (m_source)
        m_source->rewind();
}

bool Run::atEnd() const
{
    return m_singleRow ? m_singleRowDone : m_source->atEnd();
}

void Run::advance()
{
    if (m_singleRow)
        m_singleRowDone = true;
    else
        m_source->moveNext();
}

void Run::bind()
{
    if (m_singleRow)
        return;
    for (SectionKind kind : {SectionKind::PageHeader, SectionKind::GroupHeader, SectionKind::Detail,
                             SectionKind::GroupFooter, SectionKind::PageFooter}) {
        const Section &section = m_layout.section(kind);
        for (qsizetype i = 0, n = section.controlCount(); i < n; ++i) {
            Control &control = section.controlAt(i);
            if (!control.dataField().isEmpty())
                control.setValue(m_source->value(control.dataField()));
        }
    }
}

QVariant Run::fieldValue(const QString &field) const
{
    if (m_singleRow || !m_source || m_source->atEnd())
        return QVariant();
    return m_source->value(field);
}

// ---------------------------------------------------------------- queries and requests

int Run::pageNumber() const
{
    if (m_parent)
        return m_parent->pageNumber();
    return int(m_pages->size()) + (m_pageOpen ? 1 : 0);
}

int Run::pageCount() const
{
    return pageNumber();
}

bool Run::isLastPage() const
{
    return m_parent ? m_parent->isLastPage() : m_lastPage;
}

void Run::requestPrintAgain()
{
    m_printAgain = true;
}

void Run::requestNewPageBefore()
{
    m_breakBefore = true;
}

void Run::requestNewPageAfter()
{
    m_breakAfter = true;
}

void Run::requestEnd()
{
    m_end = true;
}

bool Run::removePage(int index)
{
    if (nested() || !m_inReportEnd || index < 0 || index >= m_pages->size())
        return false;
    m_pages->removeAt(index);
    return true;
}

// ---------------------------------------------------------------- measuring

Band Run::measure(const Section &section)
{
    const qsizetype n = section.controlCount();
    // Most sections neither grow nor hold a sub-report: their band is the
    // section as placed, without the lists the growth needs.
    QVarLengthArray<int, 64> growth(n);
    std::fill(growth.begin(), growth.end(), 0);
    std::vector<QList<FlatBand>> subBands;
    bool anyGrowth = false;

    for (qsizetype i = 0; i < n; ++i) {
        Control &c = section.controlAt(i);
        if (!c.isVisible())
            continue;
        if (c.kind() == ControlKind::SubReport && c.subReport()) {
            if (subBands.empty())
                subBands.resize(size_t(n));
            Run nestedRun(*c.subReport(), this);
            subBands[size_t(i)] = nestedRun.executeNested();
            int content = 0;
            for (const FlatBand &band : std::as_const(subBands[size_t(i)]))
                content += band.height;
            if (c.canGrow())
                growth[i] = std::max(0, content - c.height());
        } else if (c.isText() && c.canGrow()) {
            growth[i] = std::max(0, grownTextHeight(c) - c.height());
        }
        anyGrowth = anyGrowth || growth[i] > 0;
    }

    Band band;
    band.height = section.height();
    int sectionGrowth = 0;
    for (qsizetype g = 0; anyGrowth && g < n; ++g) {
        if (growth[g] > 0 && bottomOf(section.controlAt(g)) <= section.height())
            sectionGrowth += growth[g];
    }
    band.height += sectionGrowth;

    band.placements.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        Control &c = section.controlAt(i);
        int offset = 0;
        for (qsizetype g = 0; anyGrowth && g < n; ++g) {
            if (g != i && growth[g] > 0 && bottomOf(section.controlAt(g)) <= topOf(c))
                offset += growth[g];
        }
        Placement p;
        p.control = &c;
        p.left = c.left();
        p.top = c.top() + offset;
        p.width = c.width();
        p.height = c.height() + growth[i];
        if (growth[i] > 0)
            band.height = std::max(band.height, p.top + p.height);

        int y = p.top;
        const QList<FlatBand> noBands;
        const QList<FlatBand> &bands = subBands.empty() ? noBands : subBands[size_t(i)];
        for (qsizetype k = 0; k < bands.size(); ++k) {
            const FlatBand &sub = bands[k];
            if (k > 0)
                band.breaks.append(y);
            if (k > 0 && sub.breakBefore)
                band.forced.append(y);
            for (int b : sub.breaks)
                band.breaks.append(y + b);
            for (int f : sub.forced)
                band.forced.append(y + f);
            for (RunItem item : sub.items) {
                item.item.left += p.left;
                item.item.top += y;
                p.subItems.append(item);
            }
            y += sub.height;
        }
        band.placements.append(std::move(p));
    }

    for (QList<int> *list : {&band.breaks, &band.forced}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
        list->removeIf([&](int b) { return b <= 0 || b >= band.height; });
    }
    return band;
}

int Run::grownTextHeight(const Control &control) const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        throw RunFailure{QStringLiteral("the growing field %1 needs a QGuiApplication to measure")
                             .arg(control.name())};
    }
    const QString text = printable(control.kind() == ControlKind::Label ? control.text()
                                                                        : control.displayText());
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(fontcache::font(control.printedFontFamily(),
                                                control.fontSize(), control.isBold(),
                                                control.isItalic()));
    const QRectF box = metrics.boundingRect(QRectF(0, 0, control.width(), 1e9),
                                            textFlags(control.alignment(), control.wordWrap()),
                                            text);
    return int(std::ceil(box.height()));
}

double Run::fittedTextSize(const Control &control, const QString &text, int width, int height) const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        throw RunFailure{QStringLiteral("the shrinking field %1 needs a QGuiApplication to measure")
                             .arg(control.name())};
    }
    const QString &family = control.printedFontFamily();
    double size = control.fontSize();
    const QStringList lines = text.contains(QLatin1Char('\n')) ? text.split(QLatin1Char('\n')) : QStringList();
    auto widest = [&](double points) {
        if (lines.isEmpty())
            return fontcache::advance(family, points, control.isBold(), control.isItalic(), text);
        qreal w = 0;
        for (const QString &line : lines)
            w = std::max(w, fontcache::advance(family, points, control.isBold(), control.isItalic(), line));
        return w;
    };
    // A block of several lines must also keep its last line's em square
    // inside the box: the box clips, and the substitute faces step lines
    // about a tenth wider than the faces the boxes were sized for.
    const qsizetype breaks = text.count(QLatin1Char('\n'));
    auto tallest = [&](double points) {
        const QFontMetricsF metrics(fontcache::font(family, points, control.isBold(), control.isItalic()));
        return double(breaks) * metrics.lineSpacing() + points * TwipsPerPoint;
    };
    while (size > MinShrunkSize && (widest(size) > width || (breaks > 0 && tallest(size) > height + 1)))
        size = std::max(MinShrunkSize, std::floor(size * 2 - 1) / 2);
    return size;
}

QList<RunItem> Run::itemsOf(const Band &band) const
{
    QList<RunItem> items;
    items.reserve(band.placements.size());
    for (const Placement &p : band.placements) {
        const Control &c = *p.control;
        if (!c.isVisible())
            continue;
        RunItem run;
        PageItem &item = run.item;
        item.name = c.name();
        item.left = p.left;
        item.top = p.top;
        item.width = p.width;
        item.height = p.height;
        switch (c.kind()) {
        case ControlKind::Label:
        case ControlKind::Field:
        case ControlKind::PageNumber:
        case ControlKind::PageCount:
            item.kind = PageItem::Kind::Text;
            item.fontFamily = c.printedFontFamily();
            item.fontSize = c.fontSize();
            item.bold = c.isBold();
            item.italic = c.isItalic();
            item.alignment = c.alignment();
            item.wordWrap = c.wordWrap();
            item.color = c.foreColor();
            if (c.kind() == ControlKind::PageNumber || c.kind() == ControlKind::PageCount) {
                run.field = c.kind() == ControlKind::PageNumber ? PageField::Number : PageField::Count;
                run.format = c.format();
            } else {
                item.text = printable(c.kind() == ControlKind::Label ? c.text() : c.displayText());
                if (item.text.isEmpty())
                    continue;
                if (c.shrinksToFit() && !c.wordWrap())
                    item.fontSize = fittedTextSize(c, item.text, p.width, p.height);
            }
            break;
        case ControlKind::Line:
        case ControlKind::Rectangle:
        case ControlKind::RoundRectangle:
            item.kind = c.kind() == ControlKind::Line        ? PageItem::Kind::Line
                        : c.kind() == ControlKind::Rectangle ? PageItem::Kind::Rectangle
                                                             : PageItem::Kind::RoundRectangle;
            item.color = c.lineColor();
            item.lineWidth = int(std::lround(c.lineWeight() * TwipsPerLineWeight));
            if (c.kind() == ControlKind::RoundRectangle)
                item.radius = std::min(std::abs(p.width), std::abs(p.height)) / 10;
            break;
        case ControlKind::Picture:
            if (c.picture().isNull())
                continue;
            item.kind = PageItem::Kind::Picture;
            item.picture = c.picture();
            break;
        case ControlKind::SubReport:
            items.append(p.subItems);
            continue;
        }
        items.append(std::move(run));
    }
    return items;
}

// ---------------------------------------------------------------- placing

void Run::formatAndPlace(Section &section)
{
    countEvent();
    section.fireFormat();
    if (!section.isVisible())
        return;
    const Band band = measure(section);
    if (nested())
        appendFlat(section, band);
    else
        placeBand(section, band, false);
}

void Run::appendFlat(Section &section, const Band &band)
{
    section.fireBeforePrint();
    FlatBand flat{band.height, itemsOf(band), band.breaks, band.forced};
    // A break asked for after a band waits for the next band that prints.
    if (m_flatBreakPending && (flat.height > 0 || !flat.items.isEmpty())) {
        flat.breakBefore = true;
        m_flatBreakPending = false;
    }
    m_flat.append(flat);
    section.fireAfterPrint();
}

bool Run::flatPrintsAnything() const
{
    return std::any_of(m_flat.begin(), m_flat.end(),
                       [](const FlatBand &band) { return band.height > 0 || !band.items.isEmpty(); });
}

bool Run::honourPendingBreak(bool pastData)
{
    if (!m_pendingBreak)
        return true;
    if (pastData)
        return false;
    m_pendingBreak = false;
    closePage();
    openPage();
    return true;
}

bool Run::printsNothing(const Band &band)
{
    if (band.height != 0)
        return false;
    for (const Placement &p : band.placements) {
        if (p.control->isVisible())
            return false;
    }
    return true;
}

bool Run::placeDetail(Section &detail, const Band &band, bool pastData)
{
    if (printsNothing(band)) {
        detail.fireBeforePrint();
        detail.fireAfterPrint();
        return true;
    }
    const int columns = detail.columnCount();
    if (columns <= 1)
        return placeBand(detail, band, pastData);

    if (!honourPendingBreak(pastData))
        return false;
    if (m_column == 0) {
        if (band.height > available()) {
            if (pastData)
                return false;
            if (!m_bodyEmpty) {
                closePage();
                openPage();
            }
        }
        m_rowTop = m_y;
        m_rowHeight = 0;
    } else if (m_rowTop + band.height > m_bodyBottom) {
        finishRow();
        if (pastData)
            return false;
        closePage();
        openPage();
        m_rowTop = m_y;
        m_rowHeight = 0;
    }

    detail.fireBeforePrint();
    const int step = m_setup.printWidth() + detail.columnSpacing();
    const int x = m_setup.leftMargin() + int(std::lround(double(m_column) * step / columns));
    putItems(itemsOf(band), x, m_rowTop);
    m_rowHeight = std::max(m_rowHeight, band.height);
    m_bodyEmpty = false;
    if (++m_column == columns)
        finishRow();
    detail.fireAfterPrint();
    return true;
}

bool Run::placeBand(Section &section, const Band &band, bool pastData)
{
    if (printsNothing(band)) {
        section.fireBeforePrint();
        section.fireAfterPrint();
        return true;
    }
    if (!honourPendingBreak(pastData))
        return false;
    finishRow();

    auto cutWithin = [&](int from, double room) {
        int cut = -1;
        for (int b : band.breaks) {
            if (b > from && b - from <= room)
                cut = b;
        }
        return cut;
    };

    if (band.height > available()) {
        if (pastData)
            return false;
        if (!m_bodyEmpty && cutWithin(0, available()) < 0) {
            closePage();
            openPage();
        }
    }

    section.fireBeforePrint();
    QList<RunItem> items = itemsOf(band);
    // The foot of a band below its last item prints nothing and opens no page.
    auto printsFrom = [&](int y) {
        return std::any_of(items.begin(), items.end(), [y](const RunItem &run) { return run.item.top >= y; });
    };
    const int x = m_setup.leftMargin();
    int from = 0;
    for (;;) {
        const int rest = band.height - from;
        const auto forced = std::find_if(band.forced.begin(), band.forced.end(), [from](int f) { return f > from; });
        int cut = -1;
        if (forced != band.forced.end() && *forced - from <= available())
            cut = *forced;
        else if (rest > available())
            cut = cutWithin(from, available());
        if (cut >= 0 && !printsFrom(cut))
            cut = -1;
        if (cut < 0) {
            if (from == 0)
                putItems(std::move(items), x, m_y);
            else
                putItems(items, from, INT_MAX, x, m_y - from);
            m_y += rest;
            break;
        }
        putItems(items, from == 0 ? INT_MIN : from, cut, x, m_y - from);
        m_y += cut - from;
        m_bodyEmpty = false;
        closePage();
        openPage();
        from = cut;
    }
    m_bodyEmpty = false;
    section.fireAfterPrint();
    return true;
}

void Run::putItems(const QList<RunItem> &items, int fromY, int toY, int dx, int dy)
{
    for (const RunItem &run : items) {
        if (run.item.top >= fromY && run.item.top < toY)
            putItem(RunItem(run), dx, dy);
    }
}

void Run::putItems(QList<RunItem> &&items, int dx, int dy)
{
    // The band's own items, each moved onto the page whole.
    for (RunItem &run : items)
        putItem(std::move(run), dx, dy);
}

void Run::putItem(RunItem &&run, int dx, int dy)
{
    run.item.left += dx;
    run.item.top += dy;
    if (run.field == PageField::Number) {
        run.item.text = numberText(pageNumber(), run.format);
        run.field = PageField::None;
    }
    m_page.append(std::move(run));
}

void Run::finishRow()
{
    if (m_column == 0)
        return;
    m_y = m_rowTop + m_rowHeight;
    m_column = 0;
}

void Run::openPage()
{
    if (m_pages->size() >= MaxPages)
        throw RunFailure{QStringLiteral("the run did not end after %1 pages").arg(MaxPages)};
    m_pageOpen = true;
    m_page.clear();
    m_column = 0;
    // Handlers read a page-number field as the page it is on.
    for (SectionKind kind : {SectionKind::PageHeader, SectionKind::GroupHeader, SectionKind::Detail,
                             SectionKind::GroupFooter, SectionKind::PageFooter}) {
        for (Control *control : m_layout.section(kind).controls()) {
            if (control->kind() == ControlKind::PageNumber)
                control->setText(numberText(pageNumber(), control->format()));
        }
    }
    countEvent();
    if (m_layout.m_pageStart)
        m_layout.m_pageStart();

    m_y = m_setup.topMargin();
    Section &header = m_layout.pageHeader();
    countEvent();
    header.fireFormat();
    if (header.isVisible()) {
        const Band band = measure(header);
        header.fireBeforePrint();
        putItems(itemsOf(band), m_setup.leftMargin(), m_y);
        m_y += band.height;
        header.fireAfterPrint();
    }
    m_bodyEmpty = true;
    const Section &footer = m_layout.pageFooter();
    m_bodyBottom = m_setup.pageHeight() - m_setup.bottomMargin()
                 - (footer.isVisible() ? footer.height() : 0);
}

void Run::closePage()
{
    finishRow();
    Section &footer = m_layout.pageFooter();
    countEvent();
    footer.fireFormat();
    if (footer.isVisible()) {
        const Band band = measure(footer);
        footer.fireBeforePrint();
        const int top = int(std::lround(m_setup.pageHeight() - m_setup.bottomMargin() - band.height));
        putItems(itemsOf(band), m_setup.leftMargin(), top);
        footer.fireAfterPrint();
    }
    countEvent();
    if (m_layout.m_pageEnd)
        m_layout.m_pageEnd();
    m_pages->append(m_page);
    m_page.clear();
    m_pageOpen = false;
}

// ---------------------------------------------------------------- Layout

PageList Layout::run()
{
    m_error.clear();
    try {
        Run run(*this, nullptr);
        return run.execute();
    } catch (const RunFailure &failure) {
        m_error = failure.message;
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
    }
    return PageList(m_caption, m_setup, QList<Page>());
}

} // namespace report
