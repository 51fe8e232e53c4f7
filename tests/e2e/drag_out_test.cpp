// A thumbnail dragged out of the program onto another program's window: the drop carries the
// served bytes as image data of their real format and as a private file named after the thread,
// which lasts until the program ends.

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <filesystem>

#include "tests/e2e/e2e_fixture.h"
#include "tests/support/files.h"

namespace pindora::e2e {
namespace {

class DragOut : public EndToEndTest {
protected:
    void SetUp() override {
        EndToEndTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("pindora-drop-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        target.kill();
        std::filesystem::remove_all(folder);
        EndToEndTest::TearDown();
    }

    // Starts the drop target right of the main window; its screen rectangle once it is shown.
    std::optional<QRect> startTarget() {
        const QPoint place = at(kWindowWidth - 40, 120);
        if (!target.start({DROP_TARGET, folder.string(), std::to_string(place.x()), std::to_string(place.y())},
                          {{"DISPLAY", display->name()}, {"QT_QPA_PLATFORM", "xcb"}}))
            return std::nullopt;
        if (!waitUntil([this] { return std::filesystem::exists(folder / "ready"); })) return std::nullopt;
        const QStringList numbers = QString::fromStdString(fileContents(folder / "ready")).split(QLatin1Char(' '));
        if (numbers.size() != 4) return std::nullopt;
        return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    }

    // Presses at `from`, moves to `to` in steps with the button held, and releases there.
    void dragTo(QPoint from, QPoint to) const {
        display->moveMouse(from.x(), from.y());
        display->press();
        constexpr int kSteps = 8;
        for (int step = 1; step <= kSteps; ++step) {
            const QPoint now = from + (to - from) * step / kSteps;
            display->moveMouse(now.x(), now.y());
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        display->release();
    }

    std::filesystem::path folder;
    ChildProcess target;
};

TEST_F(DragOut, ADroppedThumbnailArrivesAsItsBytesAndAsAFileNamedAfterItsThread) {
    ASSERT_TRUE(waitForPage(132, 1));
    const std::optional<QRect> drop = startTarget();
    ASSERT_TRUE(drop);
    const QRect before = mainWindowNow();
    dragTo(boxCentre(2), drop->center());
    ASSERT_TRUE(waitUntil([this] { return std::filesystem::exists(folder / "dropped"); }));

    const demo::DemoItem item = forum->items(132, 1).at(1);
    const std::string served = *forum->thumbnailBytes(item.thumbnailSrc);
    const bool png = served.starts_with("\x89PNG");
    const bool gif = served.starts_with("GIF8");
    const char* mimeFile = png ? "image_png" : gif ? "image_gif" : "image_jpeg";
    const char* extension = png ? ".png" : gif ? ".gif" : ".jpg";
    EXPECT_EQ(fileContents(folder / mimeFile), served);

    std::string path = fileContents(folder / "urls.txt");
    ASSERT_TRUE(path.ends_with('\n'));
    path.pop_back();
    const std::filesystem::path file(path);
    EXPECT_EQ(file.filename().string(), "thread-" + std::to_string(item.tid) + extension);
    EXPECT_EQ(fileContents(file), served);
    struct stat status {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the folder is the user's alone";

    EXPECT_EQ(mainWindowNow(), before) << "a drag out never moves the window";
    EXPECT_TRUE(browserAddresses().empty()) << "a drag is no click";

    // The folder goes with the run.
    closeThroughTheSkin();
    ASSERT_TRUE(program->waitForExit(std::chrono::seconds(5)).has_value());
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
}  // namespace pindora::e2e
