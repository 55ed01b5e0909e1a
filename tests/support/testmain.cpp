#include "tests/support/threadsend.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Logic tests: no QApplication, but an application object so that Qt's
// locale, text codecs and file helpers behave as in the program.
int main(int argc, char **argv)
{
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    testing_support::waitUntilTheLastThread();
    return status;
}
