/*
 * Implements GxColor with bit shifts on 32-bit values and a short route through text. A COLORREF
 * keeps red in its low byte, so ToArgb, ToHtml and FromHtml swap the first and third bytes while
 * green stays in place. Shift works through text: each clamped channel becomes decimal, then two
 * hex digits through ToHexByte, then an HTML string that FromHtml and HexToInt read back. The HSV
 * pair takes hue in degrees and saturation and value as fractions, with channels scaled by 255.
 */
#include "gfx/gx_color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/text.h"

namespace pindora {

namespace {

constexpr std::uint32_t byteMask = 0xFF;
constexpr int byteBits = 8;         // one channel: green's shift in both layouts
constexpr int thirdByteShift = 16;  // blue in a COLORREF, red in an ARGB
constexpr int alphaShift = 24;      // alpha in an ARGB
constexpr int channelMax = 255;
constexpr int brightChannel = 125;           // a channel this strong or stronger counts as bright
constexpr std::size_t htmlColourLength = 7;  // "#RRGGBB"
constexpr int hexBase = 16;
constexpr int decimalBase = 10;
constexpr double tolerance = 0.0000001;  // how far a value may stray past a bound and still count as on it
constexpr double degreesPerSector = 60;  // the hue circle falls into six sectors
constexpr double fullCircle = 360;
constexpr int hueSectors = 6;
constexpr std::size_t hexBufferSize = 24;

// A double turned into a 32-bit integer: truncated, wrapping like a 32-bit store.
std::int32_t toInt32(double value) {
    // The int64 step truncates toward zero, and the uint32 cast then keeps the low 32 bits. So
    // 2147483648.0 becomes -2147483648 and 4294967296.0 becomes 0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

Text hexDigits(long long value) {
    char buffer[hexBufferSize];
    // The value is cast to unsigned first, so only its low 32 bits show. 10 gives "0A", 255 gives
    // "FF", and 300 gives "12C", which is not cut to two digits.
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
    Text text = buffer;
    if (text.size() == 1) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

GxColor::Argb GxColor::ToArgb(ColorRef color, int alpha) {
    // Example: 0x00336699 (red 0x99, green 0x66, blue 0x33) with alpha 255 gives 0xFF996633. The
    // colour's top byte is dropped.
    const std::uint32_t b0 = color & byteMask;
    const std::uint32_t b1 = (color >> byteBits) & byteMask;
    const std::uint32_t b2 = (color >> thirdByteShift) & byteMask;
    return ((static_cast<std::uint32_t>(alpha) & byteMask) << alphaShift) | (b0 << thirdByteShift) | (b1 << byteBits) |
           b2;
}

Text GxColor::ToHtml(ColorRef color) {
    return "#" + hexDigits(color & byteMask) + hexDigits((color >> byteBits) & byteMask) +
           hexDigits((color >> thirdByteShift) & byteMask);
}

GxColor::ColorRef GxColor::FromHtml(const Text& text) {
    if (text.size() != htmlColourLength) return 0;
    // The pairs are read back to front, so "#996633" becomes "336699" and then 0x00336699.
    const Text reordered = text.substr(5, 2) + text.substr(3, 2) + text.substr(1, 2);
    return static_cast<ColorRef>(HexToInt(reordered));
}

std::int32_t GxColor::HexToInt(const Text& text) {
    // A character's value is its position plus one, modulo 16. "1" at position 0 gives 1, "F" at
    // 14 gives 15, and "0" at 15 gives 16 % 16 = 0.
    static const Text digits = "123456789ABCDEF0";
    std::int32_t result = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        int digit = -1;
        if (isLeadByte(byte) && i + 1 < text.size()) {
            ++i;  // a double-byte character is one character, never a digit
        } else {
            const std::size_t position = digits.find(static_cast<char>(std::toupper(byte)));
            if (position != Text::npos) digit = static_cast<int>((position + 1) % hexBase);
        }
        // Each step multiplies by 16 and adds the digit, going through double and toInt32. "1A"
        // gives 1, then 1 * 16 + 10 = 26. Nine or more digits wrap, so "100000000" yields 0.
        result = toInt32(static_cast<double>(result) * hexBase + digit);
    }
    return result;
}

void GxColor::SplitRgb(ColorRef color, int& red, int& green, int& blue) {
    const std::int32_t value = static_cast<std::int32_t>(color);
    // XOR with the value's bits above the low byte clears those bits and leaves the low byte.
    // 0x00336699 gives red 153, green 102 and blue 51.
    red = value ^ ((value >> byteBits) << byteBits);
    const std::int32_t shifted = value >> byteBits;
    green = shifted ^ ((shifted >> byteBits) << byteBits);
    blue = value >> thirdByteShift;
}

void GxColor::RgbToHsv(float red, float green, float blue, float& hue, float& saturation, float& value) {
    const float r = static_cast<float>(static_cast<double>(red) / channelMax);
    const float g = static_cast<float>(static_cast<double>(green) / channelMax);
    const float b = static_cast<float>(static_cast<double>(blue) / channelMax);
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const double range = static_cast<double>(max) - min;
    float h = 0;
    // The largest channel picks the sector, with red checked first. Red 255, green 128, blue 0
    // gives (0.502 - 0) / 1 = 0.502, which times 60 is about 30 degrees.
    if (r == max) {
        h = static_cast<float>((static_cast<double>(g) - b) / range);
    } else if (g == max) {
        h = static_cast<float>((static_cast<double>(b) - r) / range + 2);
    } else if (b == max) {
        h = static_cast<float>((static_cast<double>(r) - g) / range + 4);
    }
    h = static_cast<float>(static_cast<double>(h) * degreesPerSector);
    // A negative hue arises when red is largest and blue exceeds green. Red 255, green 0, blue 128
    // gives about -30, which becomes 330.
    if (h < -tolerance) h = static_cast<float>(static_cast<double>(h) + fullCircle);
    hue = h;
    value = max;
    saturation = static_cast<float>(range / max);
}

void GxColor::HsvToRgb(double hue, double saturation, double value, int& red, int& green, int& blue) {
    if (hue < -tolerance) hue = 0;
    if (saturation < -tolerance) saturation = 0;
    if (value < -tolerance) value = 0;
    if (saturation - 1 > tolerance) saturation = 1;
    if (value - 1 > tolerance) value = 1;
    if (std::fabs(saturation) <= tolerance) {
        const int grey = std::min(static_cast<int>(value * channelMax), channelMax);
        red = green = blue = grey;
        return;
    }
    // Hue 30 with saturation 1 and value 1 gives sector 0, f 0.5, p 0, q 0.5 and t 0.5. The row
    // {value, t, p} then yields 255, 127 and 0 after truncation.
    const double sector = std::floor(hue / degreesPerSector);
    const double f = hue / degreesPerSector - sector;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    // Red, green and blue in each sector of the hue circle, from red through yellow, green,
    // cyan, blue and magenta.
    const double sectorChannels[hueSectors][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                                                  {p, q, value}, {t, p, value}, {value, p, q}};
    const int index = static_cast<int>(sector);
    if (index < 0 || index >= hueSectors) return;
    red = static_cast<int>(channelMax * sectorChannels[index][0]);
    green = static_cast<int>(channelMax * sectorChannels[index][1]);
    blue = static_cast<int>(channelMax * sectorChannels[index][2]);
}

bool GxColor::IsDark(ColorRef color) {
    int red = 0, green = 0, blue = 0;
    SplitRgb(color, red, green, blue);
    // In 0x00336699 only red (153) is 125 or more, so one channel counts as bright and the colour
    // is dark.
    const int bright = (red >= brightChannel) + (green >= brightChannel) + (blue >= brightChannel);
    return bright < 2;
}

GxColor::ColorRef GxColor::Shift(ColorRef color, int amount) {
    int red = 0, green = 0, blue = 0;
    SplitRgb(color, red, green, blue);
    // Each channel is clamped and then written as decimal text for ToHexByte. Red 250 moved by 20
    // becomes 255, then "255", then "FF".
    auto shifted = [amount](int channel) { return std::to_string(std::clamp(channel + amount, 0, channelMax)); };
    return FromHtml("#" + ToHexByte(shifted(red)) + ToHexByte(shifted(green)) + ToHexByte(shifted(blue)));
}

Text GxColor::ToHexByte(const Text& decimal) { return hexDigits(std::strtoll(decimal.c_str(), nullptr, decimalBase)); }

}  // namespace pindora
