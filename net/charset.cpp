/*
 * Converts UTF-8 byte buffers, through the platform code page functions, into little-endian UTF-16
 * bytes or code page 936 bytes.
 */
#include "net/charset.h"

#include "platform/codepage/codepage.h"

namespace pindora {
namespace {
constexpr unsigned kLowByteMask = 0xFF;
constexpr unsigned kByteBits = 8;
}  // namespace

Bytes utf8ToWide(const Bytes& utf8) {
    std::u16string wide = utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
    Bytes out;
    // Two bytes per UTF-16 unit.
    out.reserve(wide.size() * 2);
    for (char16_t unit : wide) {
        // Little-endian UTF-16: the low byte first.
        out.push_back(static_cast<std::uint8_t>(unit & kLowByteMask));
        // A unit of 0x4E2D gives bytes 0x2D then 0x4E.
        out.push_back(static_cast<std::uint8_t>(unit >> kByteBits));
    }
    return out;
}

Bytes utf8ToGbk(const Bytes& utf8) {
    return toBytes(utf8ToCp936(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size())));
}

}  // namespace pindora
