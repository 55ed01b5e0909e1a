/*
 * Ranks customers by passing a period, a class and a row limit to the ranking read, which fills
 * w顧客別売上順位; the grid shows that table and the print is laid out from it. The period, the lists and
 * the month steps come from the base class, whose step calls back into the read here. Setup comes
 * before clearing, and the conditions are completed before each read.
 */
#include "aggregates/screens/kokyakujuni.h"

#include "aggregates/rankings.h"
#include "aggregates/reports/rptaggregates.h"
#include "core/session.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/worktablesource.h"

namespace aggregates {

namespace {

core::Session &S() { return core::session(); }

} // namespace

KokyakuJuni::KokyakuJuni(QWidget *parent)
    : RankingScreen({u"KokyakuJuni", u"顧客別売上順位", EscKey::CloseAtOnce, 11000, 1500, 16, 10700},
                    QStringLiteral("cmb顧客区分"), QStringLiteral("顧客区分"), QStringLiteral("合 計"), parent)
{
}

QWidget *createKokyakuJuni() { return new KokyakuJuni; }

void KokyakuJuni::load()
{
    FormInit();
    Clear売上順位表();
}

void KokyakuJuni::FormInit()
{
    db::Database &work = S().gWorkDB;
    // Sets the grid up once; the period below is placed at each call, as the date style may have
    // changed.
    if (!m_Grid明細->source() && work.isOpen()) {
        m_Grid明細->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w顧客別売上順位")));
        ui::GridColumn rank = ui::GridColumn::number(QStringLiteral("No"), QStringLiteral("順位"), ui::GridColumn::Kind::Integer,
                                                     QString(), 900);
        ui::GridColumn name = ui::GridColumn::text(QStringLiteral("名称"), QStringLiteral("顧　客　名"), 5200);
        ui::GridColumn amount = ui::GridColumn::number(QStringLiteral("金額"), QStringLiteral("金    額"),
                                                       ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 2700);
        ui::GridColumn share = ui::GridColumn::number(QStringLiteral("構成比"), QStringLiteral("構成比"),
                                                      ui::GridColumn::Kind::Number, QStringLiteral("Standard"), 1500);
        QList<ui::GridColumn> columns = {rank, name, amount, share};
        // Every column is locked, so the ranking can be looked at but not edited.
        for (ui::GridColumn &c : columns)
            c.locked = true;
        m_Grid明細->setColumns(columns);
    }
    placePeriod();
}

// FormInit goes first so that the grid already has its source when the table under it is emptied.
void KokyakuJuni::Clear売上順位表()
{
    FormInit();
    clearWorkTable(QStringLiteral("w顧客別売上順位"));
    clearConditions();
    SetComb();
}

// The kind picks which entries of the code table fill the class list.
void KokyakuJuni::SetComb() { fillClasses(QStringLiteral("顧客区分")); }

void KokyakuJuni::clearScreen()
{
    Clear売上順位表();
    m_txt開始->setFocus();
}

void KokyakuJuni::Read売上順位表()
{
    core::Session &s = S();
    showProgress(10);
    // Fills an empty start or end before the read, so the query and the fields on the screen hold
    // the same period.
    const 期間 p = completePeriod();
    // The last member is the place where the product ranking passes its sort order; this ranking
    // has no such choice.
    const 順位結果 r = aggregates::Read売上順位表(s.gDataDB, s.gWorkDB, {p.開始, p.終了, m_cmb区分->text(), rowLimit(), QString()},
                                                 s.list.progress, [this](int percent) { showProgress(percent); });
    hideProgress();
    showRead(r.合計, r.error, m_txt開始);
}

void KokyakuJuni::Prn顧客順位(bool preview)
{
    core::Session &s = S();
    // Must run before the layout is built, since the layout takes its dates and total from the
    // session values stored here.
    keepPeriodForPrint();
    rpt売上順位 layout(s.gWorkDB, {s.settings.g年号, s.list.gList開始日付, s.list.gList終了日付, s.list.gList合計});
    printLayout(layout, preview);
}

} // namespace aggregates
