// The skinned window driven with messages: hover, presses, releases, double clicks, sizes,
// and what the skin passes on to the window's previous procedure.

#include <QTimer>
#include <optional>

#include "platform/gdiplus/session.h"
#include "platform/window/screen.h"
#include "skin/chrome_geometry.h"
#include "skin/chrome_layout.h"
#include "skin/skin_picker_model.h"
#include "skin_fixture.h"

namespace pindora {
namespace {

// Left edges of the skin's parts in a window `width` wide: the tests press and hover a few
// pixels into them.
class SkinMessages : public SkinWindowTest {
protected:
    // The rect helpers come from chrome:: rather than fixed numbers, so the tests follow the
    // layout. `width` defaults to the fixture's 650 and is passed explicitly once the window is
    // maximised and wider.
    static int buttonLeft(SystemButtonNumber number, int width = W) {
        return chrome::systemButtonRect(number, width).left;
    }
    static int skinButtonLeft() { return chrome::skinButtonRect(W).left; }
    static int navLeft(int number) { return chrome::navItemRect(number).left; }
};

// The `above` recorder counts paints that reach the skin during `send` itself, so a repaint here
// is synchronous. Entering close costs one paint. Moving to maximise costs two: one for close
// going back to normal and one for maximise turning hover. `below` sees none, because the skin
// keeps Paint to itself.
TEST_F(SkinMessages, HoverMovesFromCloseToMaximiseWithTwoImmediateRepaints) {
    watchFromAbove();
    send(Message::MouseMove, buttonLeft(CloseButton) + 5, 5);
    EXPECT_EQ(button(CloseButton).state, StateHover);
    EXPECT_EQ(above.count(Message::Paint), 1);

    // Cleared so that the counts below cover only the second move.
    above.received.clear();
    send(Message::MouseMove, buttonLeft(MaximiseRestoreButton) + 5, 5);
    EXPECT_EQ(button(CloseButton).state, StateNormal);
    EXPECT_EQ(button(MaximiseRestoreButton).state, StateHover);
    EXPECT_EQ(above.count(Message::Paint), 2);
    EXPECT_EQ(below.count(Message::Paint), 0);
}

// Hover must not overwrite a pressed button or the selected item. After addItems the first item
// starts selected (the press test sees states {2, 0, 0}), so only item 2 turns hover. It goes back
// to normal when the mouse moves to (300, 300), away from every part.
TEST_F(SkinMessages, HoverLeavesPressedButtonsAndSelectedItemsAsTheyAre) {
    addItems(2);
    button(TipButton).state = StatePressed;
    send(Message::MouseMove, buttonLeft(TipButton) + 3, 5);
    send(Message::MouseMove, navLeft(1) + 5, 40);  // over item 1, selected
    send(Message::MouseMove, navLeft(2) + 5, 40);  // over item 2
    EXPECT_EQ(button(TipButton).state, StatePressed);
    EXPECT_EQ(skinState().navItems[0].state, StateSelected);
    EXPECT_EQ(skinState().navItems[1].state, StateHover);
    send(Message::MouseMove, 300, 300);
    EXPECT_EQ(skinState().navItems[1].state, StateNormal);
}

// MouseLeave resets the title-bar buttons but leaves a hovered nav item hovered. The message is
// still passed on exactly once.
TEST_F(SkinMessages, MouseLeaveClearsTheTitleBarButtonsOnly) {
    addItems(2);
    send(Message::MouseMove, buttonLeft(CloseButton) + 5, 5);
    send(Message::MouseMove, navLeft(2) + 5, 40);
    send(Message::MouseLeave, 0, 0);
    EXPECT_EQ(button(CloseButton).state, StateNormal);
    EXPECT_EQ(skinState().navItems[1].state, StateHover);
    EXPECT_EQ(below.count(Message::MouseLeave), 1);
}

// Each title-bar button and the skin button sets the widget's tooltip on hover. Moving onto plain
// frame at (300, 300) must clear it to empty, so a stale tip never lingers.
TEST_F(SkinMessages, TheTitleBarButtonsAndTheSkinButtonSayWhatTheyDo) {
    const ChromeRect picker = skinState().pickerButton.rect;
    struct Case {
        int x, y;
        const char* tip;
    };
    const Case cases[] = {
        {buttonLeft(CloseButton) + 5, 5, "关闭"},
        {buttonLeft(MaximiseRestoreButton) + 5, 5, "最大化"},
        {buttonLeft(MinimiseButton) + 5, 5, "最小化"},
        {buttonLeft(TipButton) + 3, 5, "使用提示"},
        {buttonLeft(HelpButton) + 3, 5, "帮助"},
        {picker.left + 2, picker.top + 2, "更换皮肤"},
        {300, 300, ""},  // the rest of the frame has none
    };
    for (const Case& c : cases) {
        send(Message::MouseMove, c.x, c.y);
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(c.tip)) << c.x << "," << c.y;
    }
    // After maximising, the same button shows the restore tip. Its rect is read again because the
    // buttons are re-placed for the new width.
    sendMessage(window, Message::SystemCommand, static_cast<WParam>(SystemCommand::Maximise));
    const ChromeRect restore = button(MaximiseRestoreButton).rect;
    send(Message::MouseMove, restore.left + 5, restore.top + 5);
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8("还原"));
}

// The sizing cursor only appears within a few pixels of the right, top and bottom edges. At x = W
// - 2 it shows, at W - 6 it does not. The corners combine: (W - 2, 2) gives SizeNESW. The left
// edge never sizes: (2, 300) stays Default.
TEST_F(SkinMessages, CursorFollowsTheRightTopAndBottomEdgesButNotTheLeft) {
    struct Case {
        int x, y;
        CursorShape shape;
    };
    const Case cases[] = {
        {300, 300, CursorShape::Default},  {300, 2, CursorShape::SizeNS},      {300, H - 2, CursorShape::SizeNS},
        {W - 2, 300, CursorShape::SizeWE}, {W - 2, 2, CursorShape::SizeNESW},  {W - 2, H - 2, CursorShape::SizeNWSE},
        {2, 300, CursorShape::Default},    {W - 6, 300, CursorShape::Default},
    };
    for (const Case& c : cases) {
        send(Message::MouseMove, c.x, c.y);
        EXPECT_EQ(windowCursor(window), c.shape) << c.x << "," << c.y;
    }
}

// Each case expects the skin's own request first, then the original press and release passed on.
// Right-edge sizing by press starts 10 pixels in: W - 10 sizes, W - 11 is a caption move. At (5,
// 10) the skin asks for nothing. The top and bottom bands still size at x = 5, and the close
// button swallows the move.
TEST_F(SkinMessages, PressesOnTheFrameMoveOrSizeTheWindowByTheirPlace) {
    below.passOn = false;  // record what the skin asks for without moving anything
    // `none` is never compared. Only SystemCommand cases carry a command, and CaptionLeftDown is
    // expected with 0 (see the push_back below).
    const WParam none = ~WParam{0};
    struct Case {
        int x, y;
        std::optional<Message> asked;
        WParam command;
    };
    const Case cases[] = {
        {W - 11, 25, Message::CaptionLeftDown, none},
        {W - 10, 25, Message::SystemCommand, sizeCommand(ResizeEdge::Right)},
        {5, 5, Message::SystemCommand, sizeCommand(ResizeEdge::Top)},
        {5, 10, std::nullopt, none},
        {5, H - 5, Message::SystemCommand, sizeCommand(ResizeEdge::Bottom)},
        {W - 5, 5, Message::SystemCommand, sizeCommand(ResizeEdge::TopRight)},
        {W - 5, H - 5, Message::SystemCommand, sizeCommand(ResizeEdge::BottomRight)},
        {buttonLeft(CloseButton) + 5, 5, std::nullopt, none},  // the close button takes the press
    };
    for (const Case& c : cases) {
        below.received.clear();
        send(Message::LeftDown, c.x, c.y);
        // Releasing on plain frame puts any pressed button back to normal before the next case.
        send(Message::LeftUp, 300, 300);  // releases every button
        std::vector<Received> expected;
        if (c.asked) expected.push_back({*c.asked, c.asked == Message::SystemCommand ? c.command : 0, 0});
        expected.push_back({Message::LeftDown, 0, packPosition(c.x, c.y)});
        expected.push_back({Message::LeftUp, 0, packPosition(300, 300)});
        EXPECT_EQ(below.received, expected) << c.x << "," << c.y;
    }
}

// With chromeInteractive at 0, a press on plain frame is only passed on. No CaptionLeftDown is
// asked for.
TEST_F(SkinMessages, NoMoveWhileTheChromeIsNotInteractive) {
    below.passOn = false;
    skinState().chromeInteractive = 0;
    send(Message::LeftDown, 300, 300);
    EXPECT_EQ(belowMessages(), std::vector<Message>{Message::LeftDown});
}

// The handler gets a zero-based index: item 1 gives 0, item 3 gives 2. Pressing the already
// selected item calls it again. Selection moves only when the pressed item differs.
TEST_F(SkinMessages, PressingItemsSelectsThemAndCallsTheHandlerEveryTime) {
    below.passOn = false;
    std::vector<int> calls;
    skin->setNavHandler([&](std::int32_t n) { calls.push_back(n); });
    addItems(3);
    auto states = [] {
        std::vector<int> out;
        for (const NavItem& item : skinState().navItems) out.push_back(item.state);
        return out;
    };
    EXPECT_EQ(states(), (std::vector<int>{2, 0, 0}));

    // Item 1 spans x 8..84 and y 30..101 inclusive. This is the same {8, 30, 76, 71} rect
    // ChromeHitTest uses, so (84, 101) still hits.
    send(Message::LeftDown, 8 + 76, 30 + 71);  // item 1, its far corner: edges count
    EXPECT_EQ(calls, std::vector<int>{0});
    EXPECT_EQ(states(), (std::vector<int>{2, 0, 0}));

    send(Message::LeftDown, navLeft(3) + 1, 40);  // item 3
    send(Message::LeftDown, navLeft(3) + 1, 40);  // item 3 again, already selected
    EXPECT_EQ(calls, (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 2}));
    // A press on an item is not on a title-bar button: it also starts a move.
    EXPECT_EQ(below.count(Message::CaptionLeftDown), 3);
}

// The press does not return while the picker is open, so the check has to run inside that nested
// loop. The zero-delay timer fires there, reads the state, and sends KillFocus to the picker
// window to close it. Without that KillFocus the `send` below would never return.
TEST_F(SkinMessages, SkinButtonPressShowsItPressed) {
    below.passOn = false;
    // The press opens the skin picker and returns once it has closed: look while it is open.
    int stateWhileOpen = -1;
    QTimer::singleShot(0, [&] {
        stateWhileOpen = skinState().pickerButton.state;
        sendMessage(skinPickerState().pickerWindow, Message::KillFocus);
    });
    send(Message::LeftDown, skinButtonLeft() + 3, 72);
    EXPECT_EQ(stateWhileOpen, StatePressed);
    EXPECT_EQ(skinState().pickerButton.state, StateNormal);
}

// The tip button reports 0 and the help button 1. The final release at (300, 300), with no press
// on any button, calls nothing. All seven buttons must end back in normal state.
TEST_F(SkinMessages, ReleasesOverTheExtraButtonsCallTheHandlerWithTheirNumber) {
    std::vector<int> calls;
    skin->setExtraButtonHandler([&](std::int32_t n) { calls.push_back(n); });
    send(Message::LeftDown, buttonLeft(TipButton) + 3, 5);
    EXPECT_EQ(button(TipButton).state, StatePressed);
    send(Message::LeftUp, buttonLeft(TipButton) + 3, 5);
    send(Message::LeftDown, buttonLeft(HelpButton) + 3, 5);
    send(Message::LeftUp, buttonLeft(HelpButton) + 3, 5);
    send(Message::LeftUp, 300, 300);
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(button(n).state, StateNormal) << n;
}

// A release counts only on the button the press went down on. Minimise slid onto close neither
// closes nor minimises. A press on plain frame released over the tip button calls no handler.
TEST_F(SkinMessages, AButtonActsOnlyWhenThePressWentDownOnIt) {
    std::vector<int> calls;
    skin->setExtraButtonHandler([&](std::int32_t n) { calls.push_back(n); });
    send(Message::LeftDown, buttonLeft(MinimiseButton) + 5, 5);  // minimise pressed, then slid onto close
    send(Message::LeftUp, buttonLeft(CloseButton) + 5, 5);
    EXPECT_TRUE(isWindow(window));
    EXPECT_NE(windowState(window), WindowState::Minimised);
    send(Message::LeftDown, 300, 300);  // a press elsewhere released over the tip button
    send(Message::LeftUp, buttonLeft(TipButton) + 3, 5);
    EXPECT_TRUE(calls.empty());
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(button(n).state, StateNormal) << n;
}

// The skin destroys the window itself, and Destroy never reaches the previous procedure.
TEST_F(SkinMessages, ReleaseOverCloseDestroysTheWindowAndDestroyIsNotPassedOn) {
    send(Message::LeftDown, buttonLeft(CloseButton) + 5, 5);
    send(Message::LeftUp, buttonLeft(CloseButton) + 5, 5);
    EXPECT_FALSE(isWindow(window));
    EXPECT_EQ(below.count(Message::Destroy), 0);
}

// A double click toggles maximise only inside the title band. That band runs from y 0 to 29 and
// from x 0 to W - 150, both inclusive, so one pixel past either bound does nothing. The Maximise
// command is asked before the double click is passed on.
TEST_F(SkinMessages, DoubleClicksInTheTitleBarToggleMaximise) {
    below.passOn = false;
    struct Case {
        int x, y;
        bool toggles;
    };
    const Case cases[] = {{W - 150, 29, true}, {W - 150, 30, false}, {W - 149, 29, false}, {0, 0, true}};
    for (const Case& c : cases) {
        below.received.clear();
        send(Message::LeftDoubleClick, c.x, c.y);
        std::vector<Received> expected;
        if (c.toggles) expected.push_back({Message::SystemCommand, static_cast<WParam>(SystemCommand::Maximise), 0});
        expected.push_back({Message::LeftDoubleClick, 0, packPosition(c.x, c.y)});
        EXPECT_EQ(below.received, expected) << c.x << "," << c.y;
    }
}

// systemCommand(2) toggles between maximised and normal. Maximising swaps the RestoreTemplate
// picture into the maximise button in place, so there are still seven buttons. The window then
// covers exactly maximisedArea, and close sits 49 from the new right edge. While maximised, the
// right edge shows no sizing cursor and a press on plain frame asks for no move.
TEST_F(SkinMessages, MaximiseShowsTheRestoreButtonCoversTheWorkAreaAndIgnoresPresses) {
    const std::string maximisePicture = button(MaximiseRestoreButton).normalImage;
    const std::string restorePicture = button(RestoreTemplate).normalImage;
    ASSERT_NE(maximisePicture, restorePicture);

    skin->systemCommand(2);
    QApplication::processEvents();
    ASSERT_EQ(windowState(window), WindowState::Maximised);
    ASSERT_EQ(skinState().systemButtons.size(), 7u);
    EXPECT_EQ(button(MaximiseRestoreButton).normalImage, restorePicture);
    EXPECT_EQ(button(MaximiseRestoreButton).state, StateNormal);
    EXPECT_EQ(windowRect(window), maximisedArea(taskbarRect(), screenSize()));
    const int width = windowRect(window).width();
    EXPECT_EQ(button(CloseButton).rect.left, width - 49);

    below.received.clear();
    below.passOn = false;
    std::vector<int> calls;
    skin->setExtraButtonHandler([&](std::int32_t n) { calls.push_back(n); });
    send(Message::MouseMove, width - 2, 300);
    EXPECT_EQ(windowCursor(window), CursorShape::Default);
    send(Message::LeftDown, 300, 300);
    send(Message::LeftUp, buttonLeft(TipButton, width) + 3, 5);  // the press was not on the button: nothing
    EXPECT_EQ(below.count(Message::CaptionLeftDown), 0);
    EXPECT_EQ(below.count(Message::SystemCommand), 0);
    EXPECT_TRUE(calls.empty());
    send(Message::LeftDown, buttonLeft(TipButton, width) + 3, 5);
    send(Message::LeftUp, buttonLeft(TipButton, width) + 3, 5);
    EXPECT_EQ(calls, std::vector<int>{0});

    // passOn goes back on so the previous procedure actually carries out the restore. Without it,
    // the window would stay maximised and the picture check would fail.
    below.passOn = true;
    skin->systemCommand(2);
    QApplication::processEvents();
    EXPECT_EQ(windowState(window), WindowState::Normal);
    ASSERT_EQ(skinState().systemButtons.size(), 7u);
    EXPECT_EQ(button(MaximiseRestoreButton).normalImage, maximisePicture);
}

// Resizing to 900 x 500 re-places the buttons: close at 900 - 49, help at 900 - 158, picker at 900
// - 30. The window region cuts away the top-left and bottom-right corner pixels but keeps the
// middle of each edge. Size is still passed on.
TEST_F(SkinMessages, SizeShapesTheWindowAndPlacesTheButtonsForTheNewWidth) {
    widget->resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(button(CloseButton).rect, (ChromeRect{900 - 49, 1, 39, 19}));
    EXPECT_EQ(button(HelpButton).rect.left, 900 - 158);
    EXPECT_EQ(skinState().pickerButton.rect, (ChromeRect{900 - 30, 70, 28, 22}));
    EXPECT_FALSE(windowRegionContains(window, {0, 0}));
    EXPECT_TRUE(windowRegionContains(window, {450, 0}));
    EXPECT_FALSE(windowRegionContains(window, {899, 499}));
    EXPECT_TRUE(windowRegionContains(window, {899, 250}));
    EXPECT_GE(below.count(Message::Size), 1);
}

// Paint and Destroy stop at the skin, while the mouse, right-button and focus messages pass on in
// order. Destroy returns 0. The skin posts a quit, and processEvents takes it so no later loop
// sees it.
TEST_F(SkinMessages, PaintAndDestroyNeverReachThePreviousProcedureAndOthersDo) {
    watchFromAbove();
    invalidate(window, std::nullopt, true);
    updateNow(window);
    EXPECT_EQ(above.count(Message::Paint), 1);
    send(Message::MouseMove, 300, 300);
    send(Message::RightDown, 300, 300);
    sendMessage(window, Message::KillFocus);
    EXPECT_EQ(belowMessages(), (std::vector<Message>{Message::MouseMove, Message::RightDown, Message::KillFocus}));

    EXPECT_EQ(sendMessage(window, Message::Destroy), 0);
    EXPECT_EQ(below.count(Message::Destroy), 0);
    QApplication::processEvents();  // takes the quit the skin posted; no loop runs
}

// The first paint happens while the skin is attached, so `below` does not count it. Resetting the
// skin must end the GDI+ session with no objects left alive. It also restores the previous
// procedure, so the second paint and the press each reach `below` once.
TEST_F(SkinMessages, DestroyingTheSkinGivesTheWindowItsPreviousProcedureBackAndEndsTheSession) {
    invalidate(window, std::nullopt, false);
    updateNow(window);  // a paint made and released its drawing objects
    ASSERT_TRUE(gdiplus::sessionRunning());
    skin.reset();
    EXPECT_FALSE(gdiplus::sessionRunning());
    EXPECT_EQ(gdiplus::liveSessionObjects(), 0);
    invalidate(window, std::nullopt, false);
    updateNow(window);
    send(Message::LeftDown, 300, 300);
    EXPECT_EQ(below.count(Message::Paint), 1);
    EXPECT_EQ(below.count(Message::LeftDown), 1);
}

// Both a new notice and hover on the skin button repaint synchronously, one paint each.
TEST_F(SkinMessages, NoticeAndSkinButtonChangesRepaintAtOnce) {
    watchFromAbove();
    EXPECT_TRUE(skin->setNotice("new notice"));
    EXPECT_EQ(skin->noticeText(), "new notice");
    EXPECT_EQ(above.count(Message::Paint), 1);
    send(Message::MouseMove, skinButtonLeft() + 3, 72);
    EXPECT_EQ(skinState().pickerButton.state, StateHover);
    EXPECT_EQ(above.count(Message::Paint), 2);
}

// A frame that was never attached refuses every operation with false. The second attach passes
// true, yet the notice, the seven buttons, the one item and useConfigFile = 0 all stay as they
// were. The whole call changes nothing.
TEST_F(SkinMessages, OperationsBeforeAttachRefuseAndASecondAttachChangesNothing) {
    SkinFrame fresh;
    EXPECT_FALSE(fresh.setNotice("x"));
    EXPECT_FALSE(fresh.addNavItem("x", {}));
    EXPECT_FALSE(fresh.setNavHandler([](std::int32_t) {}));
    EXPECT_FALSE(fresh.setExtraButtonHandler([](std::int32_t) {}));

    ASSERT_TRUE(skin->setNotice("notice"));
    ASSERT_TRUE(skin->addNavItem("one", {}));
    skin->attach(window, true);
    EXPECT_EQ(skin->noticeText(), "notice");
    EXPECT_EQ(skinState().systemButtons.size(), 7u);
    EXPECT_EQ(skinState().navItems.size(), 1u);
    EXPECT_EQ(skinState().useConfigFile, 0);
}

TEST(ChromeHitTest, BothEdgesCountAndYIsSigned) {
    const ChromeRect rect{8, 30, 76, 71};
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{8, 30, true},  {84, 101, true},  {85, 50, false},
                          {7, 50, false}, {50, 102, false}, {50, 29, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(pointInRect(rect, packPosition(c.x, c.y)), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(pointInRectXY(rect, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    EXPECT_TRUE(pointInRect({0, -10, 20, 20}, packPosition(5, -3)));
}

// Unlike ChromeRect, Rect here holds {left, top, right, bottom}. The work area is the screen minus
// the strip on whichever side the taskbar sits. A zero-height strip at the bottom leaves the whole
// 1280 x 1024 screen.
TEST(ChromeLayout, MaximisedAreaLeavesTheTaskbarOnItsSide) {
    const Size screen{1280, 1024};
    struct Case {
        Rect taskbar, area;
    };
    const Case cases[] = {
        {{0, 984, 1280, 1024}, {0, 0, 1280, 984}},    // bottom
        {{1200, 0, 1280, 1024}, {0, 0, 1200, 1024}},  // right
        {{0, 0, 80, 1024}, {80, 0, 1280, 1024}},      // left
        {{0, 0, 1280, 40}, {0, 40, 1280, 1024}},      // top
        {{0, 1024, 1280, 1024}, {0, 0, 1280, 1024}},  // none: a strip of height 0 at the bottom
    };
    for (const Case& c : cases) EXPECT_EQ(maximisedArea(c.taskbar, screen), c.area);
}

}  // namespace
}  // namespace pindora
