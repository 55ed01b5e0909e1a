#include "tests/support/testfiles.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Every header has exactly the lines its subject names, numbered from 0,
// and a tax row exactly when it has a tax total; no row is without a header.
QString tornEstimate(db::Database &data)
{
    const db::Value torn = data.scalar(QStringLiteral(
        "SELECT h.伝票番号 FROM 見積書ヘッダ h WHERE "
        "(SELECT count(*) || '/' || ifnull(max(行番号), -1) FROM 見積書 l WHERE l.伝票番号 = h.伝票番号 AND l.伝票区分 = 1) "
        "!= CAST(substr(h.件名, 2) AS INTEGER) || '/' || (CAST(substr(h.件名, 2) AS INTEGER) - 1) "
        "OR (h.消費税 IS NOT NULL) != EXISTS (SELECT 1 FROM 見積書 l WHERE l.伝票番号 = h.伝票番号 AND l.伝票区分 = 5) "
        "UNION ALL SELECT l.伝票番号 FROM 見積書 l WHERE NOT EXISTS "
        "(SELECT 1 FROM 見積書ヘッダ h WHERE h.伝票番号 = l.伝票番号) LIMIT 1"));
    return torn.isNull() ? QString() : QStringLiteral("estimate %1 is torn").arg(torn.toString());
}

// The counter offers the next number: it may never be below a stored estimate's.
QString counterBehind(db::Database &data)
{
    const db::Value behind = data.scalar(QStringLiteral(
        "SELECT (SELECT ifnull(見積書番号MAX, 0) FROM 自社情報 LIMIT 1) || ' < ' || max(伝票番号) FROM 見積書ヘッダ "
        "HAVING max(伝票番号) > (SELECT ifnull(見積書番号MAX, 0) FROM 自社情報 LIMIT 1)"));
    return behind.isNull() ? QString() : QStringLiteral("counter behind: %1").arg(behind.toString());
}

} // namespace

TEST(EstimateSaveCrash, AKilledSaveLeavesEveryEstimateWholeOrAbsentAndTheCounterAhead)
{
    testing_support::TestFiles files;
    constexpr int kills = 200;
    int saved = 0;
    int scale = 1;  // a loaded machine saves more slowly: longer delays until saves land
    for (int i = 0; i < kills; ++i) {
        if (saved == 0 && i > 0 && i % 20 == 0 && scale < 64)
            scale *= 2;
        QProcess child;
        child.start(QStringLiteral(ESTIMATE_CRASH_CHILD), {files.dataPath(), files.workPath()});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForReadyRead(60000));  // "ready": the files are open
        QThread::usleep(static_cast<unsigned long>(scale) * (2000 + (i % 40) * 1500 + i * 100));
        child.kill();
        ASSERT_TRUE(child.waitForFinished());

        for (const QString &path : {files.dataPath(), files.workPath()}) {
            db::Database d = db::Database::open(path);
            ASSERT_TRUE(d.isOpen());
            EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"))
                << "kill " << i << ": " << qPrintable(path);
        }
        db::Database data = files.openData();
        const QString torn = tornEstimate(data);
        ASSERT_TRUE(torn.isEmpty()) << "kill " << i << ": " << qPrintable(torn);
        const QString behind = counterBehind(data);
        ASSERT_TRUE(behind.isEmpty()) << "kill " << i << ": " << qPrintable(behind);
        saved = data.scalar(QStringLiteral("SELECT count(*) FROM 見積書ヘッダ")).toInt();
    }
    // The kills fell while estimates were being saved, not before the first.
    EXPECT_GT(saved, 0);
}
