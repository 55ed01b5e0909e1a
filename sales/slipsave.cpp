/*
 * Stores the slip in the ledger, replacing an earlier version under the same number. Entry売上伝票
 * settles the number and the replace question, writes a recovery copy to the work database, and
 * then runs the six stages of Saver in one transaction on the data file. The stages share the
 * slip, the stored version and the tax rows touched, and depend on their order: the old version is
 * read before it is deleted, new rows exist before tax is computed, and balances come last. The
 * watch record counts the stages done, and the recovery copy is emptied only after the commit.
 */
#include "sales/slipsave.h"

#include "core/balance.h"
#include "core/codeentry.h"
#include "core/counters.h"
#include "core/ledger.h"
#include "core/smallhelpers.h"
#include "core/watch.h"
#include "sales/invoicetax.h"
#include "sales/recovery.h"
#include "sales/registration.h"
#include "sales/slipnumber.h"

namespace sales {

namespace {

db::Value textOrNull(const QString &s)
{
    return s.isEmpty() ? db::Value() : db::Value(s);
}

// Empty text and text such as "12a" give Null; stage5 takes a Null estimate number to mean that
// there is no estimate to link.
db::Value numberOrNull(const QString &s)
{
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return ok ? db::Value(n) : db::Value();
}

bool isZeroOrNull(const db::Value &v)
{
    return v.isNull() || v.toCurrency() == base::Currency();
}

// The saved slip a save replaces, as stored.
struct StoredSlip
{
    QString 請求先名;
    QDateTime 日時;
    QString 税端数;
};

// Leaves out empty when no header is stored, which the later stages take as a new slip. The moment
// comes from the slip's earliest ledger row, because the header keeps the date without the time.
db::Error readStored(db::Database &data, qint64 number, std::optional<StoredSlip> &out)
{
    out.reset();
    db::Recordset h = data.query(QStringLiteral("SELECT \"請求先名\", \"日付\", \"税端数\" FROM \"顧客元帳ヘッダ\" "
                                                "WHERE \"伝票番号\" = ? LIMIT 1"),
                                 {number});
    if (!h.isValid())
        return h.error();
    if (h.isEmpty())
        return {};
    db::Error e;
    const db::Value when = data.scalar(QStringLiteral("SELECT min(\"日付\") FROM \"顧客元帳\" WHERE \"伝票番号\" = ? "
                                                      "AND \"伝票区分\" IN (") + core::sqlKinds(core::k売上伝票Kinds) + QStringLiteral(")"),
                                       {number}, &e);
    if (e)
        return e;
    StoredSlip s;
    s.請求先名 = h.value(0).toString();
    const std::optional<QDateTime> rows = when.isNull() ? std::nullopt : db::parseStorageDateTime(when.toString());
    // Without a readable row date the header's date at midnight stands in.
    s.日時 = rows ? *rows : QDateTime(h.value(1).toDate(), QTime(0, 0));
    s.税端数 = h.value(2).toString();
    out = s;
    return {};
}

struct Saver
{
    // Both are references to the caller's objects: the time that stage2 fills in is seen by the
    // later stages and by the caller.
    SaveContext &ctx;
    売上伝票 &slip;
    qint64 number = 0;
    std::optional<StoredSlip> stored;
    // The tax rows stage 5 wrote, changed or deleted: the walks start no
    // later than them (a slip in the last seconds of a closing day sorts
    // after its period's row; a row of a former closing day may lie before
    // the slip).
    TaxRowsTouched taxRows, storedTaxRows;

    void progress(int p)
    {
        if (ctx.progress)
            ctx.progress(p);
    }

    db::Error stage1()
    {
        // This must come first: the deletions at the end of this stage remove the rows it reads,
        // and stages 5 and 6 still need the old customer and date.
        if (db::Error e = readStored(ctx.data, number, stored))
            return e;
        if (db::Error e = AutoEntry顧客マスタ(ctx.data, ctx.settings, slip))
            return e;
        if (db::Error e = AutoEntry商品(ctx.data, ctx.work, ctx.settings))
            return e;
        if (db::Error e = CountUp売伝備考(ctx.data, slip.備考))
            return e;
        if (db::Error e = Del売上伝票(ctx.data, number))
            return e;
        return Del顧客元帳ヘッダ(ctx.data, number);
    }

    db::Error stage2()
    {
        // A corrected slip keeps the time of its first save and so its place among the day's rows.
        // A new slip gets the present time once, and the later stages reuse it, so that its rows
        // share one moment.
        if (slip.時刻.isEmpty())
            slip.時刻 = ctx.now().toString(u"hh:mm:ss");
        const QString when = db::storageDateTime(slip.日時());
        db::Recordset lines = ctx.work.query(QStringLiteral(
            "SELECT \"商品コード\", \"商品名\", \"商品区分\", \"単位\", \"数量\", \"単価\", \"金額\", \"非課税\", \"メモ\" "
            "FROM \"w売伝明細\" ORDER BY \"行番号\", rowid"));
        if (!lines.isValid())
            return lines.error();
        progress(30);
        // The kind is written into the statement as text, so the 18 columns take 17 bound values.
        const QString insert = QStringLiteral(
            "INSERT INTO \"顧客元帳\" (\"伝票番号\", \"担当者\", \"日付\", \"行番号\", \"伝票区分\", \"商品コード\", "
            "\"単位\", \"単価\", \"数量\", \"金額\", \"商品区分\", \"商品名\", \"メモ\", \"非課税\", \"税区分\", "
            "\"税処理\", \"顧客名\", \"請求先名\") VALUES (?, ?, ?, ?, ") + core::sqlKind(core::k売上明細) +
            QStringLiteral(", ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        int line = 0;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const QString name = core::trimBlanks(lines.value(1).toString());
            if (name.isEmpty())
                continue;
            const bool memo = lines.value(8).toBool();
            // Despite its name this serves code, unit and category as well; on a memo line they
            // all become Null, so that it carries no figures into the ledger.
            auto money = [&](int i) { return memo ? db::Value() : lines.value(i); };
            db::Error e = ctx.data.exec(
                insert,
                {number, slip.担当, when, line, money(0), money(3), money(5), money(4), money(6), money(2), name,
                 lines.value(8), lines.value(7), slip.税区分, slip.税処理, slip.顧客名, slip.請求先名()});
            if (e)
                return e;
            if ((e = core::AutoEntryコードin売上伝票(ctx.data, ctx.settings, QStringLiteral("商品区分"), lines.value(2))))
                return e;
            // Memo lines are no sales and leave the sales history alone.
            if (!memo && ctx.settings.g売上実績) {
                const 売上実績Line h{lines.value(0), lines.value(1), lines.value(2), lines.value(3), lines.value(5)};
                if ((e = Entry売上実績(ctx.data, slip.顧客名, h)))
                    return e;
            }
            ++line;
        }
        return {};
    }

    db::Error stage3()
    {
        // The slip gets a tax row of its own only when its tax is reckoned per slip; tax by
        // invoice period is the work of stage5.
        if (slip.税処理 != u"伝票" || slip.税計.isNull())
            return {};
        const bool included = slip.税区分 == u"内税";
        // Stays Null for included tax when the setting for its caption is empty or "しない"; the row
        // is written all the same.
        db::Value label;
        if (!included)
            label = QStringLiteral("　消費税");
        else if (ctx.settings.g内税消費税表示 != u"しない" && !ctx.settings.g内税消費税表示.isEmpty())
            label = QStringLiteral("　") + ctx.settings.g内税消費税表示;
        return ctx.data.exec(QStringLiteral("INSERT INTO \"顧客元帳\" (\"請求先名\", \"顧客名\", \"日付\", \"伝票番号\", \"伝票区分\", "
                                            "\"商品名\", \"行番号\", \"金額\", \"メモ\", \"税区分\", \"税処理\") "
                                            "VALUES (?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?)"),
                             {slip.請求先名(), slip.顧客名, db::storageDateTime(slip.日時()), number,
                              included ? core::k伝票内税 : core::k伝票外税, label, slip.税計, slip.税区分, slip.税処理});
    }

    // Writes the payment row and then the header. A payment of zero or Null gets no row, so
    // reading the slip back finds none. The header holds the plain date; the time of day is kept
    // in the ledger rows alone.
    db::Error stage4()
    {
        if (!isZeroOrNull(slip.入金)) {
            if (db::Error e = ctx.data.exec(
                    QStringLiteral("INSERT INTO \"顧客元帳\" (\"請求先名\", \"顧客名\", \"日付\", \"伝票番号\", \"伝票区分\", "
                                   "\"行番号\", \"商品名\", \"入金額\", \"メモ\") VALUES (?, ?, ?, ?, ?, 1, ' 伝票入金', ?, 0)"),
                    {slip.請求先名(), slip.顧客名, db::storageDateTime(slip.日時()), number, core::k伝票入金, slip.入金}))
                return e;
        }
        progress(80);
        return ctx.data.exec(
            QStringLiteral("INSERT INTO \"顧客元帳ヘッダ\" (\"伝票番号\", \"日付\", \"請求先名\", \"名称\", \"印刷名称\", \"ふりがな\", "
                           "\"担当者\", \"見積番号\", \"郵便番号\", \"住所1\", \"住所2\", \"顧客区分\", \"税区分\", \"税処理\", "
                           "\"税端数\", \"電話番号\", \"締日\", \"敬称\", \"消費税\", \"税抜計\", \"金額\", \"FAX\", \"クイック\", "
                           "\"掛率\", \"Email\", \"備考\", \"入金日\") "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {number, db::storageDate(slip.日付), slip.請求先名(), slip.顧客名, slip.印刷名称, slip.ふりがな, slip.担当,
             numberOrNull(slip.見積番号), slip.郵便番号, slip.住所1, slip.住所2, slip.顧客区分, slip.税区分, slip.税処理,
             slip.税端数, slip.電話番号, slip.締日Value(), slip.敬称, slip.税計, slip.税抜計, slip.合計, slip.FAX,
             slip.クイック, slip.掛率, slip.Mail, textOrNull(slip.備考),
             slip.入金日付.isValid() ? db::Value(db::storageDate(slip.入金日付)) : db::Value()});
    }

    // Compares days, not times. A slip that changed its customer or its day leaves behind a tax
    // period that has to be computed again without it.
    bool movedAway() const
    {
        return stored && (stored->請求先名 != slip.請求先名() || stored->日時.date() != slip.日付);
    }

    db::Error stage5()
    {
        const db::Value estimate = numberOrNull(slip.見積番号);
        if (!estimate.isNull()) {
            if (db::Error e = ctx.data.exec(
                    QStringLiteral("UPDATE \"見積書ヘッダ\" SET \"売上伝票番号\" = ? WHERE \"伝票番号\" = ?"),
                    {QString::number(number), estimate}))
                return e;
        }
        // First the period the slip now belongs to, then the one it has left. The second uses the
        // stored customer, date and rounding, since the screen's values no longer describe that
        // period.
        if (db::Error e = Calc消費税(ctx.data, ctx.settings, slip.請求先名(), slip.日時(), slip.税端数, &taxRows))
            return e;
        if (movedAway())
            return Calc消費税(ctx.data, ctx.settings, stored->請求先名, stored->日時, stored->税端数, &storedTaxRows);
        return {};
    }

    // Recomputes balances over the span the save has changed. A slip moved from 20 to 5 April,
    // with its last touched tax row on 30 April and none before the 5th, is walked from the 5th to
    // the 30th. A former customer gets a separate walk, over the stored date and that customer's
    // own tax rows.
    db::Error stage6()
    {
        const QString billing = slip.請求先名();
        auto earlier = [](QDateTime &from, const QDateTime &t) {
            // An invalid time means that no tax row was touched, and must not move the start.
            if (t.isValid() && t < from)
                from = t;
        };
        QDateTime from = slip.日時();
        earlier(from, taxRows.first);
        const bool sameCustomer = stored && stored->請求先名.compare(billing, Qt::CaseInsensitive) == 0;
        if (sameCustomer) {
            earlier(from, stored->日時);
            earlier(from, storedTaxRows.first);
        }
        // The save changed the customer's ledger only at these moments: the
        // rows after the last of them move by what it changed.
        auto later = [](QDateTime &until, const QDateTime &t) {
            if (t.isValid() && t > until)
                until = t;
        };
        QDateTime until = slip.日時();
        later(until, taxRows.last);
        if (sameCustomer) {
            later(until, stored->日時);
            later(until, storedTaxRows.last);
        }
        if (db::Error e = core::Calc残高(ctx.data, billing, from, until))
            return e;
        // With another customer the stored date says nothing about the new one's ledger, so it was
        // kept out of the span above and is used here.
        if (stored && !sameCustomer) {
            QDateTime storedFrom = stored->日時, storedUntil = stored->日時;
            earlier(storedFrom, storedTaxRows.first);
            later(storedUntil, storedTaxRows.last);
            return core::Calc残高(ctx.data, stored->請求先名, storedFrom, storedUntil);
        }
        return {};
    }
};

} // namespace

QString replaceQuestion(qint64 number)
{
    return QStringLiteral("伝票番号 %1 の売上伝票はすでに登録されています。\r\nこの伝票で置き換えますか").arg(number);
}

// Reports the first fault found, in the order number, date, customer, lines, so that the screen
// can put the focus on one place.
EntryCheckResult EntryCheck(db::Database &work, const 売上伝票 &slip)
{
    if (!売上伝票番号Of(slip.伝票番号))
        return {EntryMissing::伝票番号};
    if (!slip.日付.isValid())
        return {EntryMissing::日付};
    if (slip.顧客名.isEmpty())
        return {EntryMissing::顧客名};
    db::Recordset lines = work.query(QStringLiteral("SELECT \"商品名\", \"金額\" FROM \"w売伝明細\" ORDER BY rowid"));
    int row = 0;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++row) {
        // A wholly empty line is fine; a blank name beside an amount other than zero is not. If
        // the third row has 500 and no name, the result carries row 2.
        if (core::trimBlanks(lines.value(0).toString()).isEmpty() && !isZeroOrNull(lines.value(1)))
            return {EntryMissing::明細, row};
    }
    return {};
}

db::Error Del売上伝票(db::Database &data, qint64 number)
{
    // Runs inside the transaction of its caller, the save or the deletion. The list of kinds
    // spares other ledger rows that carry the same number.
    return data.exec(QStringLiteral("DELETE FROM \"顧客元帳\" WHERE \"伝票番号\" = ? AND \"伝票区分\" IN (") + core::sqlKinds(core::k売上伝票Kinds) +
                         QStringLiteral(")"), {number});
}

db::Error Del顧客元帳ヘッダ(db::Database &data, qint64 number)
{
    return data.exec(QStringLiteral("DELETE FROM \"顧客元帳ヘッダ\" WHERE \"伝票番号\" = ?"), {number});
}

SaveOutcome Entry売上伝票(SaveContext &ctx, 売上伝票 &slip)
{
    const std::optional<qint64> number = 売上伝票番号Of(slip.伝票番号);
    if (!number)
        return SaveOutcome::Declined;
    // A slip read back as 120 and saved as 120 is a correction and goes ahead. Saved as 121, or
    // typed in anew, it has to ask if that number is already stored.
    if (slip.読込番号 != number) {
        db::Error e;
        const db::Value saved = ctx.data.scalar(
            QStringLiteral("SELECT 1 FROM \"顧客元帳ヘッダ\" WHERE \"伝票番号\" = ? LIMIT 1"), {*number}, &e);
        // Without a confirmReplace callback a stored slip is never overwritten: the save is
        // declined.
        if (!saved.isNull() && !(ctx.confirmReplace && ctx.confirmReplace(*number)))
            return SaveOutcome::Declined;
    }

    Saver saver{ctx, slip, *number};
    saver.progress(10);
    {
        // The recovery copy serves the watch center of this run only (the
        // watch record is not kept across a start): like the slip's other
        // work tables it is written without waiting for the disk, and whole.
        db::UnsyncedWrites scratch(ctx.work);
        db::Transaction backup(ctx.work);
        // The copy is made before the data file is touched, so the slip can be offered again if a
        // stage fails.
        BackUp売上伝票ヘッダ(ctx.work, slip);
        BackUp売上伝票明細(ctx.work);
        backup.commit();
    }
    core::WatchRecord &w = ctx.watch;
    // Cleared first, so that nothing of an earlier save is taken for this one.
    core::ClearWatch(w);
    w.gWatch処理区分 = core::kWatch売上伝票.toString();
    w.gWatch処理中 = true;
    w.gWatch工程数 = k売上伝票工程数;
    Shelter売上伝票(w, slip);

    {
        db::Transaction t(ctx.data);
        // Each stage goes with the percentage reported once it is done; stages 2 and 4 also report
        // in between.
        const std::array<std::pair<db::Error (Saver::*)(), int>, k売上伝票工程数> stages = {{
            {&Saver::stage1, 20}, {&Saver::stage2, 60}, {&Saver::stage3, 70},
            {&Saver::stage4, 80}, {&Saver::stage5, 90}, {&Saver::stage6, 100}}};
        // If the transaction could not even start, no stage runs and the failure path below is
        // taken.
        db::Error failed = t.error();
        for (int i = 0; !failed && i < k売上伝票工程数; ++i) {
            failed = (saver.*stages[i].first)();
            if (!failed) {
                // Counts finished stages: a failure in the third leaves 2 here.
                w.gWatch工程 = i + 1;
                saver.progress(stages[i].second);
            }
        }
        // The counter is raised with the slip, so a slip is never stored
        // while the counter still offers its number.
        if (!failed)
            core::Ctl番号MAX(ctx.data, QStringLiteral("売伝番号"), QStringLiteral("Set"), db::Value(*number), &failed);
        // The commit stands last in the condition, so it is tried only when all stages are
        // through; its own error is handled like that of a stage.
        if (failed || w.gWatch工程 != w.gWatch工程数 || t.commit()) {
            t.rollback();
            w.gWatch処理中 = false;
            // The recovery tables keep their rows on this path, since the watch center offers the
            // slip again.
            return SaveOutcome::Failed;
        }
    }
    w.gWatch処理中 = false;
    // Set after the commit, when the slip is really in the data file.
    w.gWatch正常終了 = true;
    db::UnsyncedWrites scratch(ctx.work);
    // Until this point the recovery copy was still needed; now the ledger holds the slip and the
    // copy can go.
    db::Transaction cleared(ctx.work);
    ctx.work.exec(QStringLiteral("DELETE FROM \"w顧客元帳ヘッダバック\""));
    ctx.work.exec(QStringLiteral("DELETE FROM \"w売伝明細バック\""));
    cleared.commit();
    return SaveOutcome::Saved;
}

} // namespace sales
