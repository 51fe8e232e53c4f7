/*
 * Table tests of GxColor's static helpers: turning a colour word with red in the low byte into
 * ARGB and to and from "#RRGGBB" text, hex parsing and formatting, splitting into channels, the
 * dark test, brightness shift and HSV conversion both ways. The cases pin edge behaviour such as
 * ignored bytes, clamping at 0 and 255, and a hue that leaves the outputs untouched.
 */
#include "gfx/gx_color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pindora {
namespace {

// Red in the low byte, then green, then blue: rgb(250, 10, 100) is 0x00640AFA.
std::uint32_t rgb(int r, int g, int b) { return static_cast<std::uint32_t>(r | (g << 8) | (b << 16)); }

TEST(GxColor, ConversionTable) {
    // 0x00563412 holds red 0x12, green 0x34, blue 0x56; ToArgb reorders them to 0xRRGGBB under the
    // given alpha, giving 0xFF123456.
    EXPECT_EQ(GxColor::ToArgb(0x00563412, 255), 0xFF123456u);
    EXPECT_EQ(GxColor::ToArgb(0x00563412, 0), 0x00123456u);
    EXPECT_EQ(GxColor::ToArgb(0xAB563412, 0x1FF), 0xFF123456u);  // top byte ignored, alpha's low 8 bits

    // Red is written first, two upper-case hex digits per channel, so 0x00050A0F becomes #0F0A05.
    EXPECT_EQ(GxColor::ToHtml(0x00563412), "#123456");
    EXPECT_EQ(GxColor::ToHtml(0x00050A0F), "#0F0A05");

    EXPECT_EQ(GxColor::FromHtml("#123456"), 0x00563412u);
    // Only seven-character text is read: "123456" and "#1234567" both give 0.
    EXPECT_EQ(GxColor::FromHtml("123456"), 0u);
    EXPECT_EQ(GxColor::FromHtml("#1234567"), 0u);
    EXPECT_EQ(GxColor::FromHtml("x0f0a05"), 0x00050A0Fu);  // first character unchecked, any case

    EXPECT_EQ(GxColor::HexToInt("ff"), 255);
    EXPECT_EQ(GxColor::HexToInt("1G"), 15);
    EXPECT_EQ(GxColor::HexToInt("10"), 16);
    EXPECT_EQ(GxColor::HexToInt(""), 0);

    // Decimal text is written as hex padded to two digits; nothing above 255 is clamped, so "256"
    // gives "100".
    EXPECT_EQ(GxColor::ToHexByte("5"), "05");
    EXPECT_EQ(GxColor::ToHexByte("255"), "FF");
    EXPECT_EQ(GxColor::ToHexByte("256"), "100");
}

TEST(GxColor, SplitDarkAndShiftTable) {
    int r = -1, g = -1, b = -1;
    GxColor::SplitRgb(rgb(250, 10, 100), r, g, b);
    EXPECT_EQ(r, 250);
    EXPECT_EQ(g, 10);
    EXPECT_EQ(b, 100);

    struct DarkCase {
        int r, g, b;
        bool dark;
    };
    // Grey 125 is not dark and grey 124 is, so these cases sit on both sides of the threshold.
    for (const DarkCase& c :
         {DarkCase{200, 200, 0, false}, DarkCase{125, 125, 125, false}, DarkCase{200, 100, 100, true},
          DarkCase{124, 124, 124, true}, DarkCase{0, 130, 130, false}}) {
        EXPECT_EQ(GxColor::IsDark(rgb(c.r, c.g, c.b)), c.dark) << c.r << "," << c.g << "," << c.b;
    }

    // Each channel moves by the amount and is clamped to 0 to 255: 250 + 10 stops at 255 while 10
    // and 100 become 20 and 110; with no amount the colour is unchanged.
    EXPECT_EQ(GxColor::Shift(rgb(255, 255, 255), 10), rgb(255, 255, 255));
    EXPECT_EQ(GxColor::Shift(rgb(0, 0, 0), -10), rgb(0, 0, 0));
    EXPECT_EQ(GxColor::Shift(rgb(250, 10, 100), 10), rgb(255, 20, 110));
    EXPECT_EQ(GxColor::Shift(rgb(250, 10, 100)), rgb(250, 10, 100));
    // 10 - 20 would be negative, so green is clamped at 0.
    EXPECT_EQ(GxColor::Shift(rgb(250, 10, 100), -20), rgb(230, 0, 80));
}

TEST(GxColor, HsvTable) {
    struct HsvCase {
        float r, g, b;
        float h, s, v;
    };
    // Channels on a 0 to 255 scale give hue in degrees and saturation and value as fractions of 1.
    for (const HsvCase& c : {HsvCase{255, 0, 0, 0, 1, 1}, HsvCase{0, 0, 255, 240, 1, 1},
                             HsvCase{0, 255, 255, 180, 1, 1}, HsvCase{0, 255, 0, 120, 1, 1}}) {
        float h = -1, s = -1, v = -1;
        GxColor::RgbToHsv(c.r, c.g, c.b, h, s, v);
        EXPECT_FLOAT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_FLOAT_EQ(s, c.s);
        EXPECT_FLOAT_EQ(v, c.v);
    }
    float h = 0, s = 0, v = 0;
    // 255, 0, 128 lands just below 330 degrees, so a narrow range is checked instead of an exact
    // float.
    GxColor::RgbToHsv(255, 0, 128, h, s, v);
    EXPECT_LT(h, 330.0f);
    EXPECT_GT(h, 329.5f);

    struct RgbCase {
        double h, s, v;
        int r, g, b;
    };
    // Value 0.5 gives 127 per channel, from 127.5; a hue of -5 with saturation and value 2 still
    // yields pure red.
    for (const RgbCase& c :
         {RgbCase{120, 1, 1, 0, 255, 0}, RgbCase{0, 0, 0.5, 127, 127, 127}, RgbCase{0, 1, 1, 255, 0, 0},
          RgbCase{240, 1, 1, 0, 0, 255}, RgbCase{-5, 2, 2, 255, 0, 0}}) {
        int r = -1, g = -1, b = -1;
        GxColor::HsvToRgb(c.h, c.s, c.v, r, g, b);
        EXPECT_EQ(r, c.r) << c.h << "," << c.s << "," << c.v;
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
    int r = -7, g = -7, b = -7;
    // A hue of exactly 360 produces no output: r, g and b keep their -7 sentinels.
    GxColor::HsvToRgb(360, 1, 1, r, g, b);
    EXPECT_EQ(r, -7);
    EXPECT_EQ(g, -7);
    EXPECT_EQ(b, -7);
}

}  // namespace
}  // namespace pindora
