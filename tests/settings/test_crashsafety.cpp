// The settings save killed at any moment: whole or absent afterwards.
#include "settings/settinginfo.h"
#include "tests/support/crashloop.h"

#include <gtest/gtest.h>

using testing_support::CrashLoop;
using testing_support::TestFiles;

// The body runs in two roles: the child makes the save, and the parent prepares the row, has the
// child killed and judges what is left.
TEST(CrashSafety, TheSettingsSaveIsWholeOrAbsent)
{
    if (CrashLoop::isChild()) {
        db::Database data = CrashLoop::childData();
        settings::設定値 v = settings::Clear設定();
        settings::Read設定(data, v, QStringLiteral("西暦"));
        v.税区分 = QStringLiteral("外税");
        v.税端数 = QStringLiteral("切り上げ");
        v.年号 = QStringLiteral("和暦");
        v.顧客登録 = true;
        v.メモインデント数 = db::Value(3);
        // Called after all values are set, so that what follows is just the save.
        CrashLoop::ready();
        settings::Entry設定(data, v);
        return;
    }
    auto stored = [](db::Database d) {
        return d.scalar(QStringLiteral("SELECT 税区分 || ':' || 税端数 || ':' || 年号 || ':' || 顧客登録 || ':' || メモインデント数 "
                                       "FROM 自社情報 ORDER BY rowid LIMIT 1")).toString();
    };
    CrashLoop loop;
    loop.prepare = [](TestFiles &f) {
        f.openData().exec(QStringLiteral("UPDATE 自社情報 SET 税区分 = '内税', 税端数 = '切り捨て', 年号 = '西暦', "
                                         "顧客登録 = 0, メモインデント数 = 1"));
    };
    loop.verdict = [&](TestFiles &f, bool completed) {
        const QString seen = stored(f.openData());
        // A completed save must show the new values; after a kill the old ones pass too. A mix of
        // both never does. An empty string means accepted.
        if (seen == QStringLiteral("外税:切り上げ:和暦:1:3") || (!completed && seen == QStringLiteral("内税:切り捨て:西暦:0:1")))
            return QString();
        return QStringLiteral("neither before nor after: ") + seen;
    };
    loop.run();
    // Without a single kill the loop would have proved nothing.
    EXPECT_GT(loop.kills, 0);
}
