/*
 * Tests the GDI+ session's life cycle through GxStartup and GxShutdown, without the per-test
 * fixture. The platform session is observed through sessionRunning, sessionEndPending,
 * sessionToken and liveSessionObjects. A shutdown while drawing objects are alive only marks the
 * end as pending, and the session ends when the last object is released. A startup during a
 * pending end cancels it.
 */
#include "gfx/gx_session.h"

#include <gtest/gtest.h>

#include "gfx/gx_brush.h"
#include "gfx/gx_font.h"
#include "gfx/gx_graphics.h"
#include "platform/codepage/codepage.h"
#include "platform/gdiplus/drawing_surface.h"
#include "platform/gdiplus/session.h"

namespace pindora {
namespace {

// The count of 4 is taken while all three wrappers are still in scope; leaving the block must
// release every one and bring the count to 0.
TEST(GxSession, StartsAndEndsCleanlyWithEveryObjectReleased) {
    ASSERT_EQ(GxStartup(), gdiplus::Ok);
    EXPECT_TRUE(gdiplus::sessionRunning());
    {
        gdiplus::DrawingSurface surface(30, 20);
        GxGraphics graphics;
        ASSERT_EQ(graphics.CreateFromHDC(surface.deviceContext()), gdiplus::Ok);
        GxFont font;
        ASSERT_EQ(font.CreateFont(utf8ToCp936("宋体"), 12, gdiplus::FontStyleRegular, gdiplus::UnitPixel), gdiplus::Ok);
        GxBrush brush;
        brush.CreateSolidFill(0xFF000000);
        EXPECT_EQ(graphics.DrawString("Ab", 1, 1, font, brush), gdiplus::Ok);
        EXPECT_EQ(gdiplus::liveSessionObjects(), 4);
    }
    EXPECT_EQ(gdiplus::liveSessionObjects(), 0);
    GxShutdown();
    EXPECT_FALSE(gdiplus::sessionRunning());
    // An ended session also resets its token to 0.
    EXPECT_EQ(gdiplus::sessionToken(), 0u);
    // A second session in the same process works as the first.
    ASSERT_EQ(GxStartup(), gdiplus::Ok);
    GxShutdown();
    EXPECT_FALSE(gdiplus::sessionRunning());
}

TEST(GxSession, EndWaitsForTheLastLiveObject) {
    ASSERT_EQ(GxStartup(), gdiplus::Ok);
    auto font = std::make_unique<GxFont>();
    ASSERT_EQ(font->CreateFont(utf8ToCp936("宋体"), 12, gdiplus::FontStyleRegular, gdiplus::UnitPixel), gdiplus::Ok);
    GxShutdown();  // a font is alive: libgdiplus would abort if the session ended now
    EXPECT_TRUE(gdiplus::sessionRunning());
    EXPECT_TRUE(gdiplus::sessionEndPending());
    float size = 0;
    // While the end is pending, the session still serves the live font.
    EXPECT_EQ(font->GetFontSize(size), gdiplus::Ok);
    // Destroying the last live object carries out the deferred end: the session stops and nothing
    // is pending any more.
    font.reset();
    EXPECT_FALSE(gdiplus::sessionRunning());
    EXPECT_FALSE(gdiplus::sessionEndPending());
}

// The second startup takes over the pending end, so releasing the brush leaves the session
// running, and one more shutdown, now with no live objects, ends it at once.
TEST(GxSession, StartupWhileAnEndIsPendingKeepsTheSession) {
    ASSERT_EQ(GxStartup(), gdiplus::Ok);
    auto brush = std::make_unique<GxBrush>();
    brush->CreateSolidFill(0xFF000000);
    GxShutdown();
    EXPECT_EQ(GxStartup(), gdiplus::Ok);
    EXPECT_FALSE(gdiplus::sessionEndPending());
    brush.reset();
    EXPECT_TRUE(gdiplus::sessionRunning());
    GxShutdown();
    EXPECT_FALSE(gdiplus::sessionRunning());
}

}  // namespace
}  // namespace pindora
