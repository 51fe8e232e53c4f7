// The window moves only while the user drags its free frame: never after a click, and never by a
// press that a control or a popup took.

#include <optional>
#include <thread>

#include "skin/skin_picker_model.h"
#include "tests/e2e/e2e_fixture.h"

namespace pindora::e2e {
namespace {

class WindowMove : public EndToEndTest {
protected:
    // Moves the pointer without a button in a few steps; true when the window stayed where it was.
    bool windowStaysWhilePointerMoves() {
        const QRect before = mainWindowNow();
        for (const QPoint step : {QPoint(40, 30), QPoint(120, 90), QPoint(200, 150)}) {
            display->moveMouse(before.x() + 200 + step.x(), before.y() + 200 + step.y());
        }
        // A window that followed would do so through the window manager, later: bounded wait for absence.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const QRect after = mainWindowNow();
        EXPECT_EQ(after, before) << "the window followed the pointer";
        return after == before;
    }

    // Presses at `from`, moves there plus `by` in steps with the button held, releases.
    void drag(QPoint from, QPoint by) const {
        display->moveMouse(from.x(), from.y());
        display->press();
        for (int step = 1; step <= 6; ++step)
            display->moveMouse(from.x() + by.x() * step / 6, from.y() + by.y() * step / 6);
        display->release();
        // Callers check both moves and windows that must stay put: the window manager settles first.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    std::optional<QRect> picker() const {
        for (const QRect& window : otherWindows()) {
            if (window.size() == QSize(pickerWidth, pickerHeight)) return window;
        }
        return std::nullopt;
    }
};

enum class Click { NavigationItem, Thumbnail, OutsideTheSkinPicker, FreeTitleBar };

class ClickInPlace : public WindowMove, public testing::WithParamInterface<Click> {
protected:
    // The click of the kind under test; `round` varies its place. Whether the window then sticks
    // to the pointer depends on how the click's release races the window manager's grab, so the
    // test clicks more than once.
    void clickInPlace(Click what, int round) {
        switch (what) {
        case Click::NavigationItem:
            clickAt(navItem(round + 2));  // the second, third, ... item
            break;
        case Click::Thumbnail:
            clickAt(boxCentre(round + 2));
            ASSERT_TRUE(waitUntil([&] { return browserAddresses().size() == static_cast<std::size_t>(round + 1); }));
            break;
        case Click::OutsideTheSkinPicker:
            clickAt(skinButton());
            ASSERT_TRUE(waitUntil([this] { return picker().has_value(); }));
            clickAt(at(kWindowWidth + 200, 600 - round * 50));  // the bare desktop
            ASSERT_TRUE(waitUntil([this] { return !picker().has_value(); }));
            break;
        case Click::FreeTitleBar: clickAt(freeTitleBar(round * 40)); break;
        }
    }
};

// After each click the window stays put when the pointer moves, and the next click is not lost:
// the last reaches the skin's close button, which ends the program.
TEST_P(ClickInPlace, LeavesTheWindowInPlaceAndTheNextClickWorks) {
    ASSERT_TRUE(waitForPage(132, 1));
    for (int round = 0; round < 3; ++round) {
        ASSERT_NO_FATAL_FAILURE(clickInPlace(GetParam(), round));
        if (!windowStaysWhilePointerMoves()) break;
    }
    closeThroughTheSkin();
    const std::optional<int> code = program->waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(code.has_value()) << "the click on the close button was lost";
    EXPECT_EQ(*code, 0);
}

const char* nameOf(Click click) {
    static const char* const names[] = {"NavigationItem", "Thumbnail", "OutsideTheSkinPicker", "FreeTitleBar"};
    return names[static_cast<int>(click)];
}
void PrintTo(Click click, std::ostream* out) { *out << nameOf(click); }
std::string clickName(const testing::TestParamInfo<Click>& info) { return nameOf(info.param); }

INSTANTIATE_TEST_SUITE_P(EndToEnd, ClickInPlace,
                         testing::Values(Click::NavigationItem, Click::Thumbnail, Click::OutsideTheSkinPicker,
                                         Click::FreeTitleBar),
                         clickName);

TEST_F(WindowMove, ADragOnAThumbnailLeavesTheWindowInPlace) {
    ASSERT_TRUE(waitForPage(132, 1));
    const QRect before = mainWindowNow();
    drag(boxCentre(3), QPoint(150, 100));
    EXPECT_EQ(mainWindowNow(), before);
    windowStaysWhilePointerMoves();
}

TEST_F(WindowMove, ADragOnTheTitleBarMovesTheWindowWhileTheButtonIsHeld) {
    ASSERT_TRUE(waitForPage(132, 1));
    const QRect before = mainWindowNow();
    drag(freeTitleBar(), QPoint(120, 80));
    EXPECT_EQ(mainWindowNow(), before.translated(120, 80));
    windowStaysWhilePointerMoves();
}

}  // namespace
}  // namespace pindora::e2e
