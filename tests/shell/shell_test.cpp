// Opening addresses in the browser and finding the desktop folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include "platform/shell/shell.h"
#include "tests/support/recording_browser.h"
#include "tests/support/sleep_until.h"

namespace pindora {
namespace {

// The recording browser at the front of PATH.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        browser.emplace(dir.path().toStdString());
        savedPath = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(browser->searchPath()));
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    // What the browser was given, once it has written a whole line (the opener runs detached).
    QString opened() {
        std::string record;
        sleepUntil(
            [&] {
                record = browser->record();
                return !record.empty() && record.back() == '\n';
            },
            std::chrono::seconds(2));
        return QString::fromStdString(record);
    }

    QTemporaryDir dir;
    std::optional<RecordingBrowser> browser;
    QByteArray savedPath;
};

TEST_F(FakeOpener, OnlyHttpAndHttpsAddressesAreHandedOver) {
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "", "not an address", "http://"}) {
        EXPECT_FALSE(openInBrowser(refused)) << refused;
    }
    ASSERT_TRUE(openInBrowser("HTTP://127.0.0.1:8380/forum.php?mod=forumdisplay&fid=63"));
    EXPECT_EQ(opened(), QStringLiteral("http://127.0.0.1:8380/forum.php?mod=forumdisplay&fid=63\n"));
}

TEST(Desktop, TheDesktopFolderFollowsTheUsersDirectoriesAndFallsBackToHome) {
    struct Case {
        const char* userDirs;  // the user-dirs file's line; none when empty
        std::vector<const char*> folders;
        const char* expected;  // relative to home
    };
    const std::vector<Case> cases = {
        {"", {"Desktop"}, "Desktop"},
        {"", {}, ""},                                            // no desktop: home
        {"XDG_DESKTOP_DIR=\"$HOME/桌面\"\n", {"桌面"}, "桌面"},  // the user's own desktop folder
        {"XDG_DESKTOP_DIR=\"$HOME/桌面\"\n", {"Desktop"}, ""},   // named but missing: home
    };
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    for (const Case& c : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        QDir(home.path()).mkpath("config");
        for (const char* folder : c.folders) QDir(home.path()).mkpath(QString::fromUtf8(folder));
        if (*c.userDirs != '\0') {
            QFile dirs(home.filePath("config/user-dirs.dirs"));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write(c.userDirs);
        }
        const QString expected = QDir::cleanPath(home.filePath(QString::fromUtf8(c.expected)));
        EXPECT_EQ(desktopDirectory(), expected.toStdString())
            << c.userDirs << " with " << c.folders.size() << " folders";
    }
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

}  // namespace
}  // namespace pindora
