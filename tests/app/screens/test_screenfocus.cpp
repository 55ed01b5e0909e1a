// Where the focus starts on each screen and where Enter takes it, as each
// screen's own table of keys says.
#include "tests/app/screens/screenfixture.h"

#include <QTest>

namespace screentest {
namespace {

struct FocusCase
{
    const char *name;        // the case
    const char *screen;
    int openingKey;          // 0: the screen as it opens
    const char *firstFocus;  // where the focus is then
    QList<const char *> enterOrder;  // each field Enter moves on from, ending where it lands
};

// The named control that holds the focus (a list's line edit counts as its list).
QString focusName(QWidget *window)
{
    for (QWidget *w = QApplication::focusWidget(); w && w != window; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QString();
}

const FocusCase kCases[] = {
    {"customer list opens in the grid", "Kokyaku", 0, "Grid顧客一覧", {}},
    {"customer list fields", "Kokyaku", 0, nullptr, {"cmb顧客区分選択", "cmb表示順", "cmb顧客区分選択"}},
    {"customer detail ends in the honorific and rounds both pages", "Kokyaku", Qt::Key_F8, "cmb敬称",
     {"cmb敬称", "txt印刷名", "cmb顧客区分", "cmbクイック", "txtふりがな", "txt電話番号", "txtFAX", "txt郵便番号",
      "txt住所1", "txt住所2", "txtMail", "cmb税区分", "cmb税端数", "cmb税処理", "txt締日", "cmb支払月", "txt請求先",
      "txt支払日", "num掛率", "txt備考", "txt顧客名"}},
    {"code lists: the kind list hands over to the grid", "CodeMaster", 0, nullptr, {"cmb区分", "Gridコードマスタ"}},
    {"company profile opens in the company name", "JisyaInfo", 0, "txt自社名", {}},
};

TEST_F(ProgramScreens, FirstFocusAndEnterOrderFollowEachScreensKeyTable)
{
    for (const FocusCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.screen);
        QWidget *screen = showFresh(name);
        ASSERT_TRUE(screen);
        QApplication::setActiveWindow(screen);
        settle();
        if (c.openingKey) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key(c.openingKey));
            settle();
        }
        if (c.firstFocus) {
            EXPECT_EQ(focusName(screen), QString::fromUtf8(c.firstFocus));
        }
        for (int i = 0; i < c.enterOrder.size(); ++i) {
            const QString field = QString::fromUtf8(c.enterOrder[i]);
            if (i == 0) {
                QWidget *w = screen->findChild<QWidget *>(field);
                ASSERT_TRUE(w) << qPrintable(field);
                w->setFocus(Qt::OtherFocusReason);
                settle();
            }
            ASSERT_EQ(focusName(screen), field) << "after Enter number " << i;
            if (i + 1 < c.enterOrder.size()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                settle();
            }
        }
    }
}

} // namespace
} // namespace screentest
