#include "tests/support/test_main.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <string>

namespace pindora::test {

AlwaysOffscreen::AlwaysOffscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

}  // namespace pindora::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program keeps config.ini in the user's config folder: the tests get a folder of their
    // run instead, so that none reads or writes the user's own.
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("pindora_test_config_" + std::to_string(getpid()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
