/*
 * Runs a whole conversion: finds the source file, opens it, runs a fixed list of steps in order
 * and closes with one notice. ConvertRu and ConvertRumo differ only in their steps and tables and
 * share convertOlder; ExecChg97to2000 goes the same way and then recalculates the balances. A
 * RunResult gathers path, outcome, captions and step counts along the way. The runs do not take
 * the RunGuard themselves; a caller holds it around them.
 */
#include "conversion/drivers.h"

#include "conversion/balances.h"

#include <QDir>
#include <QFileInfo>

namespace conversion {

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

using Converter = StepCounts (*)(const jet::SourceDatabase &, db::Database &, const Progress &);
struct Step
{
    const char *caption;
    Converter convert;
};

const QString kNoData = S("指定された場所にデータはありません。");
const QString kDone = S("コンバートが終了しました");

// Opens the source; a Jet file is staged first, letting the screen repaint
// while it is.
std::optional<jet::SourceDatabase> openFound(const QString &path, const QStringList &tables, const DriverUi &ui, RunResult &r)
{
    // Names the tables the steps will read, so a new step for another table needs its table added
    // to the caller's list.
    jet::OpenOptions options;
    options.tables = tables;
    options.progress = [&ui](qint64, qint64) { ui.row.letRepaint(); };
    jet::OpenResult opened = jet::openSource(path, options);
    // Kept whether the open succeeds or fails.
    r.detail = opened.detail;
    if (opened.status != jet::OpenResult::Status::Opened) {
        r.outcome = opened.status == jet::OpenResult::Status::NotFound ? RunResult::Outcome::NoFile
                                                                        : RunResult::Outcome::NotReadable;
        return std::nullopt;
    }
    // Set as soon as the source is open, before a step has run. Failures after this show in the
    // steps and not in the outcome.
    r.outcome = RunResult::Outcome::Converted;
    return opened.source;
}

void runSteps(const jet::SourceDatabase &src, db::Database &data, const QList<Step> &steps, const DriverUi &ui, RunResult &r)
{
    // A step that could not store everything does not stop the ones after it.
    for (const Step &s : steps) {
        const QString caption = S(s.caption);
        r.captions << caption;
        ui.caption(caption);
        r.steps << s.convert(src, data, ui.row);
    }
    // Converted counters never point below a converted document.
    if (raiseDocumentCounters(data)) {
        StepCounts c;
        c.subject = S("自社情報");
        c.refused = 1;
        r.steps << c;
    }
}

// The closing notice: the steps that did not store everything, or the end.
void closingNotice(const RunResult &r, const DriverUi &ui)
{
    const QStringList failed = r.failedSubjects();
    if (failed.isEmpty())
        ui.notify(S("その他"), S("メッセージ"), kDone);
    else
        ui.notify(S("登録"), S("失敗"), failed.join(S("、")));
}

RunResult convertOlder(const QString &typed, db::Database &data, const DriverUi &ui, const QList<Step> &steps,
                       const QStringList &tables)
{
    RunResult r;
    const QString path = findSourceFile(typed);
    if (path.isEmpty()) {
        ui.notify(S("その他"), S("メッセージ"), kNoData);
        return r;
    }
    r.path = path;
    std::optional<jet::SourceDatabase> src = openFound(path, tables, ui, r);
    if (!src) {
        // Nothing was written; the tab's own notice, never the reader's detail.
        ui.notify(S("その他"), S("メッセージ"), kNoData);
        return r;
    }
    // Shown only once the source is open, so neither early return has anything to hide.
    ui.show(true);
    runSteps(*src, data, steps, ui, r);
    src->close();
    ui.show(false);
    closingNotice(r, ui);
    return r;
}

const QStringList kOlderTables{S("自社情報"), S("商品マスタ"), S("コードマスタ"), S("顧客マスタ"), S("見積書ヘッダ"),
                               S("見積書"), S("顧客元帳ヘッダ"), S("顧客元帳")};

} // namespace

namespace {
// One flag for the whole process. It is a plain bool, so guards belong on a single thread.
bool g_running = false;
}

RunGuard::RunGuard()
{
    // A guard made during a run leaves the flag alone and does not count as acquired.
    if (!g_running) {
        g_running = true;
        m_acquired = true;
    }
}

RunGuard::~RunGuard()
{
    // Only the guard that set the flag clears it; a refused one going out of scope must not end
    // the other's run.
    if (m_acquired)
        g_running = false;
}

bool RunGuard::busy()
{
    return g_running;
}

QStringList RunResult::failedSubjects() const
{
    QStringList out;
    for (const StepCounts &s : steps)
        if (!s.complete() && !out.contains(s.subject))
            out << s.subject;
    return out;
}

QString findSourceFile(const QString &path)
{
    // Blank input finds nothing. The trimming is for this test only; the path is used as typed.
    if (path.trimmed().isEmpty())
        return {};
    const QFileInfo fi(path);
    // An exact match wins, even if the folder has another name that differs only in case.
    if (fi.isFile())
        return fi.absoluteFilePath();
    const QDir dir = fi.absoluteDir();
    if (!dir.exists())
        return {};
    QString found;
    // Typing rumodata.mdb finds RumoData.mdb on a file system that tells case apart. Only the file
    // name is matched this way; the folder must exist as typed. Hidden files are listed too, which
    // QDir otherwise leaves out.
    for (const QFileInfo &e : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (e.fileName().compare(fi.fileName(), Qt::CaseInsensitive) == 0) {
            if (!found.isEmpty())
                return {};  // two names alike but for the case: not ours to choose
            found = e.absoluteFilePath();
        }
    }
    return found;
}

RunResult ConvertRu(const QString &path, db::Database &data, const DriverUi &ui)
{
    static const QList<Step> steps = {
        {"自社情報をコンバートしています････", CnvRuJisyaInfo},
        {"商品マスタをコンバートしています････", CnvRuSyohin},
        {"コード表をコンバートしています････", CnvRuCode},
        {"顧客マスタをコンバートしています････", CnvRuKokyaku},
        {"見積書ヘッダをコンバートしています････", CnvRuMitumoriHeader},
        {"見積書をコンバートしています････", CnvRuMitumori},
        {"売上伝票ヘッダをコンバートしています････", CnvRuUdenHeader},
        {"売上伝票をコンバートしています････", CnvRuUden},
    };
    return convertOlder(path, data, ui, steps, kOlderTables);
}

RunResult ConvertRumo(const QString &path, db::Database &data, const DriverUi &ui)
{
    static const QList<Step> steps = {
        {"自社情報をコンバートしています････", CnvRumoJisyaInfo},
        {"商品マスタをコンバートしています････", CnvRumoSyohin},
        {"コード表をコンバートしています････", CnvRumoCode},
        {"顧客マスタをコンバートしています････", CnvRumoKokyaku},
        {"見積書ヘッダをコンバートしています････", CnvRumoMitumoriHeader},
        {"見積書をコンバートしています････", CnvRumoMitumori},
        {"売上伝票ヘッダをコンバートしています････", CnvRumoUdenHeader},
        {"売上伝票をコンバートしています････", CnvRumoUden},
        {"売上実績をコンバートしています････", CnvRumoUJisseki},
    };
    // The ninth step reads a table outside kOlderTables, so it is added to the list to open.
    return convertOlder(path, data, ui, steps, kOlderTables + QStringList{S("商品売上実績")});
}

RunResult ExecChg97to2000(const QString &dataFolder, db::Database &data, db::Database &work, const QString &dataPath,
                          const DriverUi &ui)
{
    static const QList<Step> steps = {
        {"自社情報を変換しています････", CnvJisyaInfo},
        {"顧客情報を変換しています････", CnvKokyaku},
        {"商品情報を変換しています････", CnvSyohin},
        {"コード表を変換しています････", CnvCode},
        {"顧客元帳をコンバートしています････", CnvUdenHeader},
        {"顧客元帳をコンバートしています････", CnvUden},
        {"見積書ヘッダをコンバートしています････", CnvMitumoriHeader},
        {"見積書をコンバートしています････", CnvMitumori},
        {"商品売上実績をコンバートしています････", CnvSyohinJisseki},
        {"売上伝票備考をコンバートしています････", CnvUdenBikou},
    };
    const QString notFound = S("Access97のデータは見つかりませんでした。");
    RunResult r;
    QString folder = dataFolder;
    // data becomes data/ before the file name is added. An empty folder gets no slash, which would
    // point at the root; the name is then sought in the current directory.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    const QString path = findSourceFile(folder + S("Rumo2Data.mdb"));
    if (path.isEmpty()) {
        ui.notify(S("その他"), S("メッセージ"), notFound);
        return r;
    }
    r.path = path;
    std::optional<jet::SourceDatabase> src =
        openFound(path, kOlderTables + QStringList{S("商品売上実績"), S("売伝備考")}, ui, r);
    if (!src) {
        ui.notify(S("その他"), S("メッセージ"), notFound);
        return r;
    }
    runSteps(*src, data, steps, ui, r);
    // The recalculation is not in the step list because it takes the work file and no source, so
    // its caption is recorded here by hand.
    const QString last = S("残高を再計算しています････");
    r.captions << last;
    ui.caption(last);
    StepCounts balances;
    balances.subject = S("顧客元帳");
    // Runs after the steps because it walks the ledger rows they have just stored. However many
    // customers fail, this counts as one refusal.
    if (Recalc売上残高(data, work, dataPath, ui.row))
        balances.refused = 1;
    r.steps << balances;
    src->close();
    closingNotice(r, ui);
    // This callback may be unset, hence the test; the caption is emptied after the closing notice.
    if (ui.stepCaption)
        ui.stepCaption(QString());
    return r;
}

} // namespace conversion
