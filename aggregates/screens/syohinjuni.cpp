/*
 * Ranks products like the customer ranking, with a quantity column and a choice of sort order
 * added. The conditions go to the ranking read, which fills w商品別売上順位 for the grid and the print.
 * The base class holds the period, class and row limit, while the sort order is kept, cleared and
 * passed on here. Setup runs before clearing, and the period is completed before the read.
 */
#include "aggregates/screens/syohinjuni.h"

#include "aggregates/rankings.h"
#include "aggregates/reports/rptaggregates.h"
#include "core/session.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/ime.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/worktablesource.h"

#include <QLabel>

namespace aggregates {

namespace {

core::Session &S() { return core::session(); }

} // namespace

SyohinJuni::SyohinJuni(QWidget *parent)
    : RankingScreen({u"SyohinJuni", u"商品別売上順位", EscKey::CloseAtOnce, 11000, 1500, 16, 10700},
                    QStringLiteral("cmb商品区分"), QStringLiteral("商品区分"), QStringLiteral("合計"), parent)
{
    // The row limit is picked from a fixed list, so the input method is kept closed there.
    ui::setImeOpen(m_cmb表示順位, false);
    // Uses the position left by the base constructor. From 5800 the label runs to 6700 and the
    // list from 6760 to 7810, just short of the total box at 7880.
    label(this, QStringLiteral("lbl表示順序"), QStringLiteral("表示順序"), m_conditionsRight, 780, 900);
    m_cmb表示順序 = new ui::ListField(this);
    m_cmb表示順序->setObjectName(QStringLiteral("cmb表示順序"));
    m_cmb表示順序->setMode(ui::ListField::Mode::Free);
    m_cmb表示順序->addItems({QStringLiteral("金額"), QStringLiteral("数量")});
    ui::placeTwips(m_cmb表示順序, m_conditionsRight + 960, 780, 1050, 330);
}

QWidget *createSyohinJuni() { return new SyohinJuni; }

void SyohinJuni::load()
{
    FormInit();
    Clear商品別売上順位();
}

void SyohinJuni::FormInit()
{
    db::Database &work = S().gWorkDB;
    // The source and columns are set once, as soon as the work database is open.
    if (!m_Grid明細->source() && work.isOpen()) {
        m_Grid明細->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w商品別売上順位")));
        auto number = [](const char16_t *field, const char16_t *caption, ui::GridColumn::Kind kind, const char16_t *format,
                         int width) {
            return ui::GridColumn::number(QString::fromUtf16(field), QString::fromUtf16(caption), kind, QString::fromUtf16(format),
                                          width);
        };
        QList<ui::GridColumn> columns = {number(u"No", u"", ui::GridColumn::Kind::Integer, u"", 700),
                                         ui::GridColumn::text(QStringLiteral("品名"), QStringLiteral("品      名"), 4300),
                                         number(u"数量", u"数  量", ui::GridColumn::Kind::Number, u"#,###", 1500),
                                         number(u"金額", u"金  額", ui::GridColumn::Kind::Currency, u"#,###", 2300),
                                         number(u"構成比", u"構成比", ui::GridColumn::Kind::Number, u"Standard", 1400)};
        // Locks all five columns, so no cell of the ranking can be edited.
        for (ui::GridColumn &c : columns)
            c.locked = true;
        m_Grid明細->setColumns(columns);
    }
    placePeriod();
}

void SyohinJuni::Clear商品別売上順位()
{
    FormInit();
    clearWorkTable(QStringLiteral("w商品別売上順位"));
    clearConditions();
    // The base clearing does not know this list, so it is emptied here.
    m_cmb表示順序->setText(QString());
    Read商品区分();
}

// The class names are read again at each clearing, so changes in the code table appear then.
void SyohinJuni::Read商品区分() { fillClasses(QStringLiteral("商品区分")); }

void SyohinJuni::clearScreen()
{
    Clear商品別売上順位();
    m_txt開始->setFocus();
}

void SyohinJuni::Read商品売上順位()
{
    core::Session &s = S();
    const 期間 p = completePeriod();
    // This read shows no progress bar. Painting at once puts the completed dates on the screen
    // before the read holds up the event loop.
    repaint();
    // The order goes along as the text of the list, 金額 or 数量 when picked from its items.
    const 順位結果 r = aggregates::Read商品売上順位(
        s.gDataDB, s.gWorkDB, {p.開始, p.終了, m_cmb区分->text(), rowLimit(), m_cmb表示順序->text()});
    // An empty result sends the focus back to the start date, so the period can be changed.
    showRead(r.合計, r.error, m_txt開始);
}

void SyohinJuni::Prn商品順位(bool preview)
{
    core::Session &s = S();
    // Stores the period and total in the session first, because the layout below is built from
    // those values.
    keepPeriodForPrint();
    rpt売上商品順位 layout(s.gWorkDB, {s.settings.g年号, s.list.gList開始日付, s.list.gList終了日付, s.list.gList合計});
    printLayout(layout, preview);
}

} // namespace aggregates
