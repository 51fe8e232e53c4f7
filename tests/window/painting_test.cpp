// Invalidating, painting with the update rectangle, copying surfaces and layered pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/window/painting.h"
#include "platform/window/popup.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_control.h"
#include "tests/window/recorder.h"

namespace pindora {
namespace {

// Paints like the skin's painter: a surface as large as the update rectangle's right and
// bottom plus 5, filled with one colour, copied onto the window.
struct SurfacePainter {
    std::uint32_t colour = 0xFF204080;
    // Each beginPaint result in paint order, so a test can read the update rectangle and erase
    // flag of every paint.
    std::vector<PaintInfo> paints;
    int surfaceWidth = 0, surfaceHeight = 0;
    bool copied = false;

    WindowProcedure procedure() {
        return [this](WindowHandle window, Message message, WParam w, LParam l) -> MessageResult {
            // Every message but Paint gets the default handling.
            if (message != Message::Paint) return defaultProcedure(window, message, w, l);
            PaintInfo info = beginPaint(window);
            paints.push_back(info);
            // The surface spans from 0 to the update rectangle's right and bottom plus 5. For {10,
            // 20, 60, 45} that is 65 x 50.
            surfaceWidth = info.updateRect.right + 5;
            surfaceHeight = info.updateRect.bottom + 5;
            std::vector<std::uint32_t> pixels(static_cast<size_t>(surfaceWidth) * surfaceHeight, colour);
            // The stride is in bytes: 4 per pixel.
            copied = copySurfaceToWindow(window, {pixels.data(), surfaceWidth, surfaceHeight, surfaceWidth * 4});
            endPaint(window);
            return 1;
        };
    }
};

TEST(Painting, InvalidateThenUpdateNowPaintsAtOnceWithTheUpdateRectangle) {
    SurfacePainter painter;
    QWidget widget;
    const WindowHandle window = showWindow(widget, 200, 120);
    subclassWindow(window, painter.procedure());
    // Lets the first exposure paint happen; clearing the list then leaves only the paints this
    // test causes.
    QApplication::processEvents();
    painter.paints.clear();

    updateNow(window);  // nothing invalid: no paint
    EXPECT_TRUE(painter.paints.empty());

    // The last argument comes back as PaintInfo.erase, false here and true in the second paint.
    invalidate(window, Rect{10, 20, 60, 45}, false);
    updateNow(window);
    ASSERT_EQ(painter.paints.size(), 1u);
    EXPECT_TRUE(painter.paints[0].painting);
    EXPECT_EQ(painter.paints[0].updateRect, (Rect{10, 20, 60, 45}));
    EXPECT_FALSE(painter.paints[0].erase);
    EXPECT_EQ(painter.surfaceWidth, 65);
    EXPECT_EQ(painter.surfaceHeight, 50);
    EXPECT_TRUE(painter.copied);

    // nullopt invalidates the whole window, so the update rectangle is {0, 0, 200, 120}.
    invalidate(window, std::nullopt, true);
    sendMessage(window, Message::Paint);  // a sent paint paints the invalid part now
    ASSERT_EQ(painter.paints.size(), 2u);
    EXPECT_EQ(painter.paints[1].updateRect, (Rect{0, 0, 200, 120}));
    EXPECT_TRUE(painter.paints[1].erase);
}

TEST(Painting, OutsideAPaintNothingCanBeCopied) {
    QWidget widget;
    widget.show();
    WindowHandle window = handleOf(&widget);
    std::uint32_t pixel = 0xFFFFFFFF;
    // Outside a Paint message, beginPaint reports painting false and the copy is refused.
    EXPECT_FALSE(beginPaint(window).painting);
    EXPECT_FALSE(copySurfaceToWindow(window, {&pixel, 1, 1, 4}));
}

TEST(Painting, TheCopiedSurfaceIsWhatTheWindowShows) {
    SurfacePainter painter;
    QWidget widget;
    const WindowHandle window = showWindow(widget, 80, 60);
    painter.colour = 0xFF336699;
    subclassWindow(window, painter.procedure());
    // grab makes the widget paint now, through the subclassed procedure. The corners (0, 0) and
    // (79, 59) show that the surface covers all of 80 x 60.
    QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(80, 60));
    EXPECT_EQ(shown.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(shown.pixel(79, 59), 0xFF336699u);
}

TEST(Painting, ALayeredPictureKeepsItsAlphaAndPlacesThePopup) {
    ASSERT_TRUE(registerPopupClass("LayeredTest", &defaultProcedure));
    WindowHandle popup = createPopupWindow("LayeredTest", Rect{0, 0, 10, 10});
    ASSERT_NE(popup, 0u);
    showWindow(popup);
    // Half-transparent red (premultiplied) on the left half, opaque blue on the right.
    std::vector<std::uint32_t> pixels(40 * 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) pixels[y * 40 + x] = x < 20 ? 0x80800000u : 0xFF0000FFu;
    }
    // The popup moves to the point and takes the picture's size: 30 + 40 = 70 and 40 + 20 = 60
    // give {30, 40, 70, 60}. The stride is 40 * 4 = 160 bytes.
    ASSERT_TRUE(showLayeredPicture(popup, Point{30, 40}, {pixels.data(), 40, 20, 160}));
    EXPECT_EQ(windowRect(popup), (Rect{30, 40, 70, 60}));
    // Read back premultiplied, so the half-transparent pixel compares as it was stored.
    QImage shown = widgetOf(popup)->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(shown.size(), QSize(40, 20));
    EXPECT_EQ(shown.pixel(5, 5), 0x80800000u);
    EXPECT_EQ(shown.pixel(35, 5), 0xFF0000FFu);
    destroyWindow(popup);
    unregisterPopupClass("LayeredTest");
}

TEST(Painting, AChangeToPartOfALayeredWindowRepaintsAllOfIt) {
    QWidget widget;
    const WindowHandle window = showWindow(widget, 40, 20);
    std::vector<Rect> updates;
    std::vector<std::uint32_t> pixels(40 * 20, 0xFF102030u);
    subclassWindow(window, [&](WindowHandle w, Message message, WParam wParam, LParam lParam) -> MessageResult {
        if (message != Message::Paint) return defaultProcedure(w, message, wParam, lParam);
        updates.push_back(beginPaint(w).updateRect);
        showLayeredPicture(w, Point{0, 0}, {pixels.data(), 40, 20, 160});
        return 1;
    });
    QApplication::processEvents();  // shown and exposed
    invalidate(window, std::nullopt, false);
    updateNow(window);
    ASSERT_FALSE(updates.empty());

    // The picture is replaced whole on every paint, so a changed item repaints the whole window.
    invalidate(window, Rect{2, 2, 6, 6}, false);
    updateNow(window);
    // Only {2, 2, 6, 6} was invalidated, yet the paint's update rectangle is the whole 40 x 20.
    EXPECT_EQ(updates.back(), (Rect{0, 0, 40, 20}));
}

// A surface of twice the pixels with ratio 2: left half `left`, right half `right`.
std::vector<std::uint32_t> halves(int width, int height, std::uint32_t left, std::uint32_t right) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Columns below width / 2 get `left`; for width 80 those are columns 0..39.
        for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y * width + x)] = x < width / 2 ? left : right;
    }
    return pixels;
}

TEST(Painting, ASurfaceOfDevicePixelsCoversTheWindowAtItsRatio) {
    QWidget widget;
    const WindowHandle window = showWindow(widget, 40, 30);
    std::vector<std::uint32_t> pixels = halves(80, 60, 0xFF336699u, 0xFF993366u);
    subclassWindow(window, [&](WindowHandle w, Message message, WParam wParam, LParam lParam) -> MessageResult {
        if (message != Message::Paint) return defaultProcedure(w, message, wParam, lParam);
        beginPaint(w);
        // At ratio 2.0 the 80 x 60 surface of device pixels fills the 40 x 30 window. Window pixel
        // (35, 15) maps to surface (70, 30), which lies in the right half.
        copySurfaceToWindow(w, {pixels.data(), 80, 60, 80 * 4, 2.0});
        endPaint(w);
        return 1;
    });
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(40, 30));
    EXPECT_EQ(shown.pixel(5, 15), 0xFF336699u);
    EXPECT_EQ(shown.pixel(35, 15), 0xFF993366u);  // the surface's right half, not its left magnified
}

TEST(Painting, ALayeredPictureOfDevicePixelsSizesThePopupInWindowPixels) {
    ASSERT_TRUE(registerPopupClass("DenseTest", &defaultProcedure));
    const WindowHandle popup = createPopupWindow("DenseTest", Rect{0, 0, 10, 10});
    ASSERT_NE(popup, 0u);
    showWindow(popup);
    std::vector<std::uint32_t> pixels = halves(40, 20, 0u, 0xFF0000FFu);  // transparent left, blue right

    // At ratio 2 the 40 x 20 picture is 20 x 10 window pixels, so the popup spans {30, 40, 50,
    // 50}. Window pixel (15, 5) is surface column 30, which is blue.
    ASSERT_TRUE(showLayeredPicture(popup, Point{30, 40}, {pixels.data(), 40, 20, 160, 2.0}));
    EXPECT_EQ(windowRect(popup), (Rect{30, 40, 50, 50}));
    const QImage shown = widgetOf(popup)->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(shown.size(), QSize(20, 10));
    EXPECT_EQ(shown.pixel(15, 5), 0xFF0000FFu);

    // Without translucency the region that cuts the transparent half away is in window pixels too.
    ASSERT_TRUE(showOpaquePicture(popup, Point{30, 40}, {pixels.data(), 40, 20, 160, 2.0}));
    // The transparent 20 left device columns are window columns 0..9, so the kept region starts at
    // x 10 and is 10 wide and 10 high.
    EXPECT_EQ(widgetOf(popup)->mask(), QRegion(10, 0, 10, 10));
    destroyWindow(popup);
    unregisterPopupClass("DenseTest");
}

TEST(Painting, DevicePixelsAndWindowPixelsConvertBackExactly) {
    // devicePixels must cover length * ratio with less than one pixel to spare, and windowPixels
    // must give the length back. For example, 3 at 1.25 is 3.75, so device is 4, and 4 must map
    // back to 3.
    for (const double ratio : {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (int length = 0; length <= 2000; ++length) {
            const int device = devicePixels(length, ratio);
            ASSERT_GE(device, length * ratio - 1e-6) << length << " at " << ratio;  // covers the window
            ASSERT_LT(device, length * ratio + 1) << length << " at " << ratio;
            ASSERT_EQ(windowPixels(device, ratio), length) << length << " at " << ratio;
        }
    }
}

}  // namespace
}  // namespace pindora
