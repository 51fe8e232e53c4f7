// The skinned message box as a real popup over a skinned window, driven by real mouse events.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "platform/window/popup.h"
#include "popup_look.h"
#include "skin/message_box_model.h"
#include "skin/picture_cache.h"
#include "skin/skin_pictures.h"
#include "skin/skin_settings.h"
#include "skinned_window.h"
#include "tests/support/waiting.h"

namespace pindora {
namespace {

using namespace std::chrono_literals;

// Runs the skinned message box as a real popup: each test builds a SkinnedWindow and queues steps
// with then that run while the blocking showMessage call serves its loop, closing the box by
// clicks, keys or messages. openBox reads the box's handle from the shared message box state,
// which is 0 when no box is open, so tests use it both to reach the box and to see it gone. The
// cases cover the result of each way of closing, the disabling of the skinned window, the box's
// position and region with and without a compositor, the plain fallback box and the title's ink
// colour.
WindowHandle openBox() { return messageBoxState().messageBoxWindow; }

// Results are 1 for 确定, 0 for 取消, -1 for the close button and for Escape when there is no 取消, and
// 100 for a Close message that picks no button; Return and Enter take the default button.
TEST(MessageBoxWindow, EachWayOfClosingGivesItsResult) {
    struct Case {
        const char* name;
        std::optional<int> buttons;
        std::function<void(WindowHandle)> close;
        int expected;
    };
    // The box is 140 high, so button rows run 110 to 131; (250, 120) hits a lone button spanning
    // 218 to 287, and (150, 120) the 确定 of two spanning 140 to 209.
    const std::vector<Case> cases = {
        {"the only 确定", 1, [](WindowHandle box) { click(box, 250, 120); }, 1},
        {"the only 取消", 2, [](WindowHandle box) { click(box, 250, 120); }, 0},
        {"确定 of two", 0, [](WindowHandle box) { click(box, 150, 120); }, 1},
        {"取消 of two", 0, [](WindowHandle box) { click(box, 218, 110); }, 0},
        {"close button", 0, [](WindowHandle box) { click(box, 270, 10); }, -1},
        {"Return on 确定, the default of two", 0, [](WindowHandle box) { pressKey(box, Qt::Key_Return); }, 1},
        {"Enter on the only 取消", 2, [](WindowHandle box) { pressKey(box, Qt::Key_Enter); }, 0},
        {"Escape with 取消", 0, [](WindowHandle box) { pressKey(box, Qt::Key_Escape); }, 0},
        {"Escape on the only 确定", 1, [](WindowHandle box) { pressKey(box, Qt::Key_Escape); }, -1},
        {"Close message", 0, [](WindowHandle box) { sendMessage(box, Message::Close); }, 100},
        {"press on the text, release on 确定", 0,
         [](WindowHandle box) {
             sendMouse(box, QEvent::MouseButtonPress, 100, 60);
             sendMouse(box, QEvent::MouseButtonRelease, 150, 120);
         },
         1},
    };
    for (const Case& test : cases) {
        SkinnedWindow skinned;
        bool wasOpen = false;
        skinned.then([&] {
            const WindowHandle box = openBox();
            wasOpen = isWindow(box);
            test.close(box);
        });
        // showMessage blocks until the box closes; the queued step runs meanwhile, so wasOpen
        // records that the box existed when it ran.
        EXPECT_EQ(skinned.frame->showMessage("text", test.buttons), test.expected) << test.name;
        EXPECT_TRUE(wasOpen) << test.name;
        EXPECT_EQ(openBox(), 0u) << test.name;
    }
}

TEST(MessageBoxWindow, WhileOpenTheChromeIsHeldAndTheSkinnedWindowIsServed) {
    SkinnedWindow skinned;
    const Rect window = windowRect(skinned.handle());
    struct Seen {
        int interactive = -1;
        int secondCall = 0;
        int enableOffCount = 0;
        Rect boxRect;
        bool inRegionTopCorner = true, inRegionBottomCorner = false;
    } seen;
    // Read from inside the box's loop: the chrome is held non-interactive, a second showMessage is
    // refused with -1 at once, and the skinned window has had just one Enable message, the
    // disabling one.
    skinned.then([&] {
        const WindowHandle box = openBox();
        seen.interactive = skinState().chromeInteractive;
        seen.secondCall = skinned.frame->showMessage("again");
        seen.enableOffCount = skinned.count(Message::Enable);
        seen.boxRect = windowRect(box);
        seen.inRegionTopCorner = windowRegionContains(box, {0, 0});
        seen.inRegionBottomCorner = windowRegionContains(box, {0, seen.boxRect.height() - 1});
        skinned.then([box] { click(box, 250, 150); });  // a second step: the loop keeps serving the window
    });
    const int result = skinned.frame->showMessage(utf8ToCp936("一\r\n二\r\n三\r\n四\r\n五"), 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(seen.interactive, 0);
    EXPECT_EQ(seen.secondCall, -1);
    EXPECT_EQ(seen.enableOffCount, 1);
    // Five lines make the box 168 high; it is centred on the 650 x 500 window.
    EXPECT_EQ(seen.boxRect, (Rect{window.left + 175, window.top + 166, window.left + 475, window.top + 334}));
    // The region cuts away the top-left corner pixel but keeps the bottom-left one.
    EXPECT_FALSE(seen.inRegionTopCorner);
    EXPECT_TRUE(seen.inRegionBottomCorner);

    // Once the box closes the chrome is interactive again, and the window was disabled and then
    // re-enabled, in that order.
    EXPECT_EQ(skinState().chromeInteractive, 1);
    ASSERT_EQ(skinned.count(Message::Enable), 2);
    std::vector<WParam> enables;
    for (const auto& entry : skinned.received) {
        if (entry.message == Message::Enable) enables.push_back(entry.wParam);
    }
    EXPECT_EQ(enables, (std::vector<WParam>{0, 1}));
    // The class went with the box: the name is free again.
    EXPECT_TRUE(registerPopupClass("MessageBox10", defaultProcedure));
    // Released so that the box's own registration in later tests does not fail.
    unregisterPopupClass("MessageBox10");
}

TEST(MessageBoxWindow, RefusedBeforeAttach) {
    // Built with false, the frame refuses at once with -1 and opens no box.
    SkinnedWindow skinned(false);
    EXPECT_EQ(skinned.frame->showMessage("text", 1), -1);
    EXPECT_EQ(openBox(), 0u);
}

TEST(MessageBoxWindow, KeysOfAChildControlAreNotTheBoxs) {
    SkinnedWindow skinned;
    bool openAfterKeys = false;
    skinned.then([&] {
        const WindowHandle box = openBox();
        // A focused control inside the box leaves Return and Escape unhandled; they travel up to
        // the box, which must not take them as its own.
        auto* field = new QWidget(widgetOf(box));
        field->setFocusPolicy(Qt::StrongFocus);
        field->show();
        field->setFocus();
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(field, &press);
        }
        // On the next step the same box must still be the open one; the close button then ends it
        // with -1.
        skinned.then([&, box] {
            openAfterKeys = isWindow(box) && openBox() == box;
            click(box, 270, 10);
        });
    });
    EXPECT_EQ(skinned.frame->showMessage("text", 0), -1);
    EXPECT_TRUE(openAfterKeys);
}

TEST(MessageBoxWindow, HoverAndLeaveRepaintTheCloseButton) {
    SkinnedWindow skinned;
    int hovered = -1, afterLeave = -1;
    int okHover = -1;
    skinned.then([&] {
        const WindowHandle box = openBox();
        // Real move events over the close button and then over 确定 reach the same state the model
        // tests drive, and the leave message resets the close button to 0.
        sendMouse(box, QEvent::MouseMove, 260, 10);
        hovered = messageBoxState().closeButtonState;
        sendMouse(box, QEvent::MouseMove, 150, 120);
        okHover = messageBoxState().messageBoxButtons[0].state;
        sendMessage(box, Message::MouseLeave);
        afterLeave = messageBoxState().closeButtonState;
        sendMessage(box, Message::Close);
    });
    EXPECT_EQ(skinned.frame->showMessage("text", 0), 100);
    EXPECT_EQ(hovered, 1);
    EXPECT_EQ(okHover, BoxButtonHover);
    EXPECT_EQ(afterLeave, 0);
}

TEST(MessageBoxWindow, ANewBoxShowsItsCloseButtonUnpressed) {
    SkinnedWindow skinned;
    // The first box is pressed and released on its close button in separate steps, giving -1; the
    // second must start with its close button at 0, since the state it reads is shared between
    // boxes.
    skinned.then([] { sendMouse(openBox(), QEvent::MouseButtonPress, 270, 10); });
    skinned.then([] { sendMouse(openBox(), QEvent::MouseButtonRelease, 270, 10); });
    ASSERT_EQ(skinned.frame->showMessage("first", 1), -1);
    int stateAtOpening = -1;
    skinned.then([&] {
        stateAtOpening = messageBoxState().closeButtonState;
        sendMessage(openBox(), Message::Close);
    });
    skinned.frame->showMessage("second", 1);
    EXPECT_EQ(stateAtOpening, 0);
}

TEST(MessageBoxWindow, AClassThatCannotBeRegisteredShowsThePlainMessageBox) {
    SkinnedWindow skinned;
    ASSERT_TRUE(registerPopupClass("MessageBox10", defaultProcedure));  // taken: registering fails
    QString shown;
    // The zero-delay timer fires inside the plain box's modal loop, reads its text and presses Ok.
    QTimer::singleShot(0, [&] {
        auto* plain = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(plain, nullptr);
        shown = plain->text();
        plain->button(QMessageBox::Ok)->click();
    });
    // 100 comes back, the chrome stays interactive and the skinned window never gets an Enable
    // message.
    EXPECT_EQ(skinned.frame->showMessage("text", 1), 100);
    EXPECT_EQ(shown, QString::fromUtf8("注册窗体类名失败!"));
    EXPECT_EQ(skinState().chromeInteractive, 1);
    EXPECT_EQ(skinned.count(Message::Enable), 0);
    EXPECT_EQ(openBox(), 0u);
    unregisterPopupClass("MessageBox10");
}

TEST(MessageBoxWindow, ABoxThatDiesWhileBeingMadeReturnsAtOnce) {
    SkinnedWindow skinned;
    // The skinned window hears of the box while it is made (the disabling notice) and kills it.
    const WindowHandle window = skinned.handle();
    // The first call yields the skinned window's current procedure; the wrapper forwards every
    // message to it, and it is put back afterwards.
    WindowProcedure skinProcedure = subclassWindow(window, nullptr);
    subclassWindow(window, [&](WindowHandle w, Message message, WParam wParam, LParam lParam) {
        if (message == Message::Enable && wParam == 0) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                // The box is the top-level widget whose parent is the skinned window's widget.
                if (top != &skinned.widget() && top->isWindow() && top->parentWidget() == &skinned.widget()) {
                    destroyWindow(handleOf(top));
                }
            }
        }
        return callProcedure(skinProcedure, w, message, wParam, lParam);
    });
    // Destroyed before its loop starts, the box still ends with result 100, a cleared handle, the
    // chrome released and its class name free.
    EXPECT_EQ(skinned.frame->showMessage("text", 1), 100);
    EXPECT_EQ(openBox(), 0u);
    EXPECT_EQ(skinState().chromeInteractive, 1);
    EXPECT_TRUE(registerPopupClass("MessageBox10", defaultProcedure));
    unregisterPopupClass("MessageBox10");
    subclassWindow(window, skinProcedure);
    // No quit was left behind: a later box still runs its loop until it is closed.
    skinned.then([] { click(openBox(), 250, 120); });
    EXPECT_EQ(skinned.frame->showMessage("text", 1), 1);
}

TEST(MessageBoxWindow, WithoutACompositorTheRegionLeavesOutTheTranslucentEdge) {
    // The box opens with a compositor reported present.
    CompositingAs answer(true);
    SkinnedWindow skinned;
    struct Seen {
        bool lastColumn = false;
        bool lastRow = false;
        PopupLook look;
    } withCompositor, without;
    auto see = [](WindowHandle box) {
        const int height = messageBoxState().messageBoxHeight;
        return Seen{windowRegionContains(box, {messageBoxWidth - 1, 60}), windowRegionContains(box, {150, height - 1}),
                    lookOf(box)};
    };
    skinned.then([&] {
        const WindowHandle box = openBox();
        withCompositor = see(box);
        overrideCompositing(false);  // the compositor stops while the box is open: the box is repainted
        // Waits up to two seconds for the repaint to drop the last column from the region.
        processEventsUntil([&] { return !windowRegionContains(box, {messageBoxWidth - 1, 60}); }, 2s);
        without = see(box);
        sendMessage(box, Message::Close);
    });
    skinned.frame->showMessage("text", 1);
    // A compositor shows the last column and row translucent over what lies below.
    EXPECT_TRUE(withCompositor.lastColumn);
    EXPECT_TRUE(withCompositor.lastRow);
    EXPECT_GT(withCompositor.look.translucentInRegion, 0);
    // Without one they are left out, and all that is shown is opaque.
    EXPECT_FALSE(without.lastColumn);
    EXPECT_FALSE(without.lastRow);
    // At least 290 × 130 = 37,700 opaque pixels, in a box 300 by 140.
    EXPECT_GT(without.look.inRegion, 290 * 130);
    EXPECT_EQ(without.look.translucentInRegion, 0);
}

// The darkest and the lightest pixel of the title's area, as grey levels.
std::pair<int, int> titleInkRange(WindowHandle box) {
    QImage shown = widgetOf(box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int darkest = 255, lightest = 0;
    // The title's strip is taken as x 26 to 69 and y 8 to 19.
    for (int y = 8; y < 20; ++y) {
        for (int x = 26; x < 70; ++x) {
            const int grey = qGray(shown.pixel(x, y));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    }
    return {darkest, lightest};
}

// An 840 by 205 picture of one colour, encoded as PNG bytes for substitute.
Bytes pictureOfOneColour(QRgb color) {
    QImage picture(840, 205, QImage::Format_ARGB32);
    picture.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return Bytes(png.begin(), png.end());
}

// Style 1 swaps the background picture for one of a single colour. White ink shows as a lightest
// grey above 230, black ink as a darkest grey below 30 with nothing above 230. Picture 4 gets
// white ink on the mid grey where pictures 3 and 6 stay black.
TEST(MessageBoxWindow, TheTitleIsBlackOnLightSkinsWhiteOnDarkOnesAndBlackOnPicturesThreeAndSix) {
    struct Case {
        const char* name;
        int style;
        std::uint32_t color;
        int pictureId;
        QRgb picturePixel;
        bool white;
    };
    const std::vector<Case> cases = {
        {"colour 0xD5993A", 2, 0xD5993A, 1, 0, false},
        {"colour 0x00007E", 2, 0x00007E, 1, 0, true},
        {"picture, blue 200 green 100", 1, 0, 4, qRgb(40, 100, 200), true},
        {"picture, blue 200 green 200", 1, 0, 4, qRgb(40, 200, 200), false},
        {"picture 3 on a dark grey pixel", 1, 0, 3, qRgb(120, 120, 120), false},
        {"picture 6 on a dark grey pixel", 1, 0, 6, qRgb(120, 120, 120), false},
        {"picture 4 on the same pixel", 1, 0, 4, qRgb(120, 120, 120), true},
    };
    for (const Case& test : cases) {
        SkinnedWindow skinned;
        SkinState& skin = skinState();
        skin.skinStyle = test.style;
        skin.skinColor = test.color;
        skin.skinPictureId = test.pictureId;
        // A picture of one colour in place of the embedded one, so the title's strokes stand out.
        if (test.style == 1) {
            chromePictures().substitute(backgroundPictureName(test.pictureId), pictureOfOneColour(test.picturePixel));
        }
        std::pair<int, int> ink{-1, -1};
        skinned.then([&] {
            ink = titleInkRange(openBox());
            sendMessage(openBox(), Message::Close);
        });
        skinned.frame->showMessage("text", 1);
        if (test.white) {
            EXPECT_GT(ink.second, 230) << test.name;  // white strokes on the strip
        } else {
            EXPECT_LT(ink.first, 30) << test.name;  // black strokes, and no white ones
            EXPECT_LT(ink.second, 230) << test.name;
        }
    }
}

}  // namespace
}  // namespace pindora
