#include <QCoreApplication>
#include <gtest/gtest.h>

// Logic tests: no QApplication, but an application object so that Qt's
// locale, text codecs and file helpers behave as in the program.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
