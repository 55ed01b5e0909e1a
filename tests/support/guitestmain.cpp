#include "platform/ui/applook.h"
#include "tests/support/threadsend.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests run the real widgets on the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A modal window asked for without a test handler stops the test at once.
    qputenv("RUMO_MODAL_STRICT", "1");
    int status = 0;
    {
        QApplication app(argc, argv);
        ui::applyApplicationLook(app);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    testing_support::waitUntilTheLastThread();
    return status;
}
