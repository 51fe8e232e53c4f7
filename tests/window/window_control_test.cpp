// Regions, capture, cursors, icons, the taskbar and injected clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "platform/window/qt_window.h"
#include "platform/window/screen.h"
#include "platform/window/window_control.h"
#include "tests/window/recorder.h"

namespace pindora {
namespace {

TEST(Regions, RoundedTopCornersAndSquareBottomCorners) {
    QWidget widget;
    widget.resize(300, 160);
    WindowHandle window = handleOf(&widget);
    // The rounded rectangle has 5-pixel corners and the square rectangle covers y 10 to 160 and x
    // 0 to 299, so the union keeps the top corners rounded and squares off the bottom ones. Row
    // 160 is the bottom edge and lies outside, so row 159 is the last row inside.
    ASSERT_TRUE(setRoundRectUnionRegion(window, Rect{0, 0, 300, 160}, 5, 5, Rect{0, 10, 299, 160}));
    EXPECT_FALSE(windowRegionContains(window, {0, 0}));
    EXPECT_FALSE(windowRegionContains(window, {299, 0}));
    EXPECT_TRUE(windowRegionContains(window, {150, 0}));
    EXPECT_TRUE(windowRegionContains(window, {0, 80}));
    EXPECT_TRUE(windowRegionContains(window, {0, 159}));
    EXPECT_TRUE(windowRegionContains(window, {298, 159}));
    EXPECT_FALSE(windowRegionContains(window, {150, 160}));

    // With the rounded rectangle alone, the bottom-left pixel (0,159) falls outside as well.
    ASSERT_TRUE(setRoundRectRegion(window, Rect{0, 0, 300, 160}, 5, 5));
    EXPECT_FALSE(windowRegionContains(window, {0, 0}));
    EXPECT_FALSE(windowRegionContains(window, {0, 159}));
    EXPECT_TRUE(windowRegionContains(window, {150, 80}));
    clearWindowRegion(window);
    // After the region is cleared, the corner pixel counts as inside again.
    EXPECT_TRUE(windowRegionContains(window, {0, 0}));
}

TEST(Capture, TheCapturingWindowGetsPressesMadeOverAnotherWindow) {
    RecordingProcedure holderRecorder, otherRecorder;
    QWidget holder, other;
    holder.setGeometry(100, 100, 200, 100);
    other.setGeometry(400, 100, 200, 100);
    holder.show();
    other.show();
    WindowHandle holderWindow = handleOf(&holder), otherWindow = handleOf(&other);
    // Each window gets its own recorder, so presses can be counted per window.
    holderRecorder.subclass(holderWindow);
    otherRecorder.subclass(otherWindow);

    setCapture(holderWindow);
    EXPECT_EQ(captureWindow(), holderWindow);
    // A press 10 pixels into the other window, as the window system hands it to that window.
    sendMouse(other.windowHandle(), QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(other.windowHandle(), QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    // While capture is held, the press goes to the holder and not to the window under the pointer.
    ASSERT_EQ(holderRecorder.count(Message::LeftDown), 1);
    EXPECT_EQ(otherRecorder.count(Message::LeftDown), 0);
    // The other window starts at screen x 400, so a press 10 pixels in is at x 410. Less the
    // holder's left edge of 100, that gives 310. Both windows start at y 100, so y stays 10.
    const Received* down = holderRecorder.last(Message::LeftDown);
    EXPECT_EQ(packedX(down->lParam), 310);  // in the holder's pixels
    EXPECT_EQ(packedY(down->lParam), 10);

    releaseCapture();
    EXPECT_EQ(captureWindow(), 0u);
    sendMouse(other.windowHandle(), QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(other.windowHandle(), QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    // Once capture is released, the same press reaches the window it was made over.
    EXPECT_EQ(otherRecorder.count(Message::LeftDown), 1);
}

TEST(Cursor, SetAndReadBack) {
    QWidget widget;
    WindowHandle window = handleOf(&widget);
    // A new widget reads back as Default. The loop ends on Default, so setting it back to Default
    // is checked too.
    EXPECT_EQ(windowCursor(window), CursorShape::Default);
    for (CursorShape shape : {CursorShape::SizeNS, CursorShape::SizeWE, CursorShape::SizeNWSE, CursorShape::SizeNESW,
                              CursorShape::Default}) {
        setWindowCursor(window, shape);
        EXPECT_EQ(windowCursor(window), shape);
    }
}

TEST(Icon, TheSmallIconReadsBackAsA16PixelPng) {
    QWidget widget;
    WindowHandle window = handleOf(&widget);
    QImage big(32, 32, QImage::Format_ARGB32);
    big.fill(0xFF10A040);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");

    // Three bytes that do not decode as an image are rejected.
    EXPECT_FALSE(setSmallIcon(window, Bytes{1, 2, 3}));
    ASSERT_TRUE(setSmallIcon(window, Bytes(png.begin(), png.end())));
    // The icon is read back through the GetIcon message.
    IconHandle icon = static_cast<IconHandle>(sendMessage(window, Message::GetIcon));
    ASSERT_NE(icon, 0u);
    Bytes back = iconPng(icon);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(back.data(), static_cast<int>(back.size())));
    // The 32 by 32 PNG comes back at 16 by 16. The source is a single flat fill, so the centre
    // pixel keeps its exact colour after scaling.
    EXPECT_EQ(decoded.size(), QSize(16, 16));
    EXPECT_EQ(decoded.pixel(8, 8), 0xFF10A040u);
    // Handle 0 gives empty bytes.
    EXPECT_TRUE(iconPng(0).empty());
}

TEST(Taskbar, TheStripOutsideTheWorkArea) {
    Rect screen{0, 0, 1920, 1080};
    struct Case {
        Rect work, taskbar;
    } cases[] = {
        {{0, 0, 1920, 1040}, {0, 1040, 1920, 1080}},  // bottom
        {{0, 40, 1920, 1080}, {0, 0, 1920, 40}},      // top
        {{60, 0, 1920, 1080}, {0, 0, 60, 1080}},      // left
        {{0, 0, 1860, 1080}, {1860, 0, 1920, 1080}},  // right
        {{0, 0, 1920, 1080}, {0, 1080, 1920, 1080}},  // none: height 0 at the bottom
    };
    for (const Case& c : cases) {
        // Each case gives the one strip of the screen that the work area leaves out. In the left
        // case, the work area starts at x 60, so the strip runs from x 0 to 60 over the full
        // height.
        EXPECT_EQ(taskbarFromWorkArea(screen, c.work), c.taskbar) << c.work.left << "," << c.work.top;
    }
    Size size = screenSize();
    EXPECT_GT(size.width, 0);
    Rect taskbar = taskbarRect();
    // The live screen is checked only loosely: a positive width and a taskbar that ends within the
    // screen height.
    EXPECT_LE(taskbar.bottom, size.height);
}

TEST(Screen, TheWindowAtAPointIsTheOneShownThere) {
    QWidget widget(nullptr, Qt::FramelessWindowHint);
    widget.setGeometry(50, 60, 200, 100);
    widget.show();
    WindowHandle window = handleOf(&widget);
    // (70,80) lies inside the window. (20,20) is above and to the left of it, where this test
    // shows nothing, so 0 comes back.
    EXPECT_EQ(windowAtPoint({70, 80}), window);
    EXPECT_EQ(windowAtPoint({20, 20}), 0u);
    // setGeometry takes a width and a height, while windowRect reports right and bottom: 50 + 200
    // = 250 and 60 + 100 = 160.
    EXPECT_EQ(windowRect(window), (Rect{50, 60, 250, 160}));
}

TEST(Geometry, MoveAndTitle) {
    QWidget widget;
    widget.setWindowTitle(QString::fromUtf8(" Pindora v2.0"));
    widget.show();
    WindowHandle window = handleOf(&widget);
    // moveWindow also takes right and bottom, so the window becomes 650 by 667.
    moveWindow(window, Rect{10, 20, 660, 687});
    EXPECT_EQ(windowRect(window), (Rect{10, 20, 660, 687}));
    EXPECT_EQ(windowTitle(window), " Pindora v2.0");
    // Handle 0 reads back as an empty Rect.
    EXPECT_EQ(windowRect(0), Rect{});
}

TEST(Geometry, AFramelessWindowGainsMaximiseAndMinimiseAndStaysShown) {
    QWidget widget;
    widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    widget.show();
    allowMaximiseAndMinimise(handleOf(&widget));
    // The flags are read from the widget's QWindow. They must gain the three button hints while
    // keeping the frameless hint.
    const Qt::WindowFlags flags = widget.windowHandle()->flags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(widget.isVisible());
}

}  // namespace
}  // namespace pindora
