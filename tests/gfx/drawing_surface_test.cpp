/*
 * Checks that a DrawingSurface gives GDI+ drawing a device context backed either by its own pixel
 * buffer or by a caller's buffer with a row stride, and that a buffer too small for its rows
 * leaves the surface invalid. Each test draws through GxGraphics inside an inner scope, so the
 * graphics and brush objects end before pixels are read.
 */
#include "platform/gdiplus/drawing_surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/gx_brush.h"
#include "gfx/gx_graphics.h"
#include "tests/gfx/gx_test_support.h"

namespace pindora {
namespace {

using gdiplus::DrawingSurface;
using test::GxSessionTest;

// Half-transparent red, stored premultiplied: 0x80 alpha, red 0x80.
constexpr GxArgb halfRed = 0x80FF0000;
// Premultiplying scales each colour channel by alpha / 255: red 0xFF times 0x80 / 0xFF is 0x80,
// giving 0x80800000.
constexpr std::uint32_t halfRedPremultiplied = 0x80800000;

using DrawingSurfaceTest = GxSessionTest;

TEST_F(DrawingSurfaceTest, DrawsIntoItsOwnBuffer) {
    DrawingSurface surface(20, 10);
    ASSERT_TRUE(surface.valid());
    // 20 pixels of 4 bytes make an 80-byte row when the surface owns its buffer.
    EXPECT_EQ(surface.stride(), 80);
    {
        GxGraphics graphics;
        ASSERT_EQ(graphics.CreateFromHDC(surface.deviceContext()), gdiplus::Ok);
        GxBrush brush;
        ASSERT_EQ(brush.CreateSolidFill(halfRed), gdiplus::Ok);
        ASSERT_EQ(graphics.FillRectangle(brush, 2, 3, 4, 5), gdiplus::Ok);
    }
    // FillRectangle(2, 3, 4, 5) covers columns 2 to 5 and rows 3 to 7, so (2, 3) and (5, 7) are
    // its corners and (6, 3) and (2, 8) lie just outside.
    EXPECT_EQ(surface.pixel(2, 3), halfRedPremultiplied);
    EXPECT_EQ(surface.pixel(5, 7), halfRedPremultiplied);
    EXPECT_EQ(surface.pixel(6, 3), 0u);
    EXPECT_EQ(surface.pixel(2, 8), 0u);
    // pixels() runs row by row, 20 words per row here, so row 3, column 2 is word 62.
    EXPECT_EQ(surface.pixels()[3 * 20 + 2], halfRedPremultiplied);
}

TEST_F(DrawingSurfaceTest, DrawsIntoTheCallersBufferWithPaddedRows) {
    const int width = 8, height = 4, stride = 48;  // 16 bytes of padding per row
    // Sized in 32-bit words: 48 / 4 = 12 words per row, 48 in all, prefilled with a marker so
    // untouched words stand out.
    std::vector<std::uint32_t> buffer(stride / 4 * height, 0xDEADBEEF);
    {
        DrawingSurface surface(width, height, buffer.data(), stride);
        ASSERT_TRUE(surface.valid());
        GxGraphics graphics;
        ASSERT_EQ(graphics.CreateFromHDC(surface.deviceContext()), gdiplus::Ok);
        GxBrush brush;
        brush.CreateSolidFill(0xFF0000FF);
        graphics.GraphicsClear(0);
        // The clear zeroes all 8 x 4 pixels first; the fill then covers rows 2 and 3 across all 8
        // columns, so rows 0 and 1 stay zero.
        ASSERT_EQ(graphics.FillRectangle(brush, 0, 2, 8, 2), gdiplus::Ok);
    }
    EXPECT_EQ(buffer[1 * 12 + 3], 0u);           // cleared
    EXPECT_EQ(buffer[2 * 12 + 0], 0xFF0000FFu);  // row 2 starts 48 bytes after row 1
    EXPECT_EQ(buffer[3 * 12 + 7], 0xFF0000FFu);
    EXPECT_EQ(buffer[3 * 12 + 8], 0xDEADBEEFu);  // padding untouched
}

// Eight pixels need 32 bytes per row, so a stride of 16 is refused; the surface reports
// InvalidParameter and its device context cannot back a GxGraphics, whose handle stays null.
TEST_F(DrawingSurfaceTest, RefusesABufferTooNarrowForItsRows) {
    std::vector<std::uint32_t> buffer(16);
    DrawingSurface surface(8, 2, buffer.data(), 16);
    EXPECT_FALSE(surface.valid());
    EXPECT_EQ(surface.status(), gdiplus::InvalidParameter);
    GxGraphics graphics;
    EXPECT_NE(graphics.CreateFromHDC(surface.deviceContext()), gdiplus::Ok);
    EXPECT_EQ(graphics.GetHandle(), nullptr);
}

}  // namespace
}  // namespace pindora
