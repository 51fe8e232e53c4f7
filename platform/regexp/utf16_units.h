#pragma once
// UTF-16 code units as the pattern translator and the engine read them.

namespace pindora {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kLastHighSurrogate = 0xDBFF;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastLowSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr int kSurrogateBits = 10;

constexpr bool isHighSurrogate(char32_t c) { return c >= kFirstHighSurrogate && c <= kLastHighSurrogate; }
constexpr bool isLowSurrogate(char32_t c) { return c >= kFirstLowSurrogate && c <= kLastLowSurrogate; }
constexpr bool isSurrogate(char32_t c) { return c >= kFirstHighSurrogate && c <= kLastLowSurrogate; }

// The character a high and a low surrogate spell together.
constexpr char32_t combineSurrogates(char32_t high, char32_t low) {
    return kFirstSupplementary + ((high - kFirstHighSurrogate) << kSurrogateBits) + (low - kFirstLowSurrogate);
}

constexpr bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace pindora
