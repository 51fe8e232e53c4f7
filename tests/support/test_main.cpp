#include "tests/support/test_main.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace pindora::test {

AlwaysOffscreen::AlwaysOffscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

}  // namespace pindora::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
