#include <gtest/gtest.h>

#include "platform/codepage/codepage.h"

namespace pindora {
namespace {

TEST(Codepage, ChineseRoundTripsThroughCp936) {
    const std::string utf8 = "男生头像";
    const std::string cp936 = utf8ToCp936(utf8);
    EXPECT_EQ(cp936, "\xC4\xD0\xC9\xFA\xCD\xB7\xCF\xF1");
    EXPECT_EQ(cp936ToUtf8(cp936), utf8);
    EXPECT_EQ(cp936ToUtf16(cp936), u"男生头像");
}

TEST(Codepage, InvalidUtf8BecomesReplacementAndTheRestSurvives) {
    EXPECT_EQ(utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(utf8ToUtf16("a\xE4\xB8"
                          "b"),
              u"a\uFFFDb");                           // truncated sequence
    EXPECT_EQ(utf8ToUtf16("end\xE4"), u"end\uFFFD");  // cut at the very end
    EXPECT_EQ(utf8ToUtf16(std::string("x\0y", 3)), std::u16string(u"x\0y", 3));
}

TEST(Codepage, UnmappableCharacterBecomesDefaultCharacter) {
    EXPECT_EQ(utf8ToCp936("a😀b"), "a?b");       // outside the BMP: one default character
    EXPECT_EQ(utf8ToCp936("ü"), "\xA8\xB9");    // in cp936
    EXPECT_EQ(utf8ToCp936("\xD8\xB4x"), "?x");  // Arabic letter, not in cp936
}

TEST(Codepage, BaseAndCombiningMarksBecomeThePrecomposedCharacter) {
    EXPECT_EQ(utf8ToCp936("e\xCC\x81"), "\xA8\xA6");  // e + U+0301: é
    EXPECT_EQ(utf16ToCp936(u"caf\u0065\u0301!"), "caf\xA8\xA6!");
    EXPECT_EQ(utf8ToCp936("u\xCC\x88\xCC\x81"), utf8ToCp936("\xC7\x98"));  // u + U+0308 + U+0301: ǘ
    // No precomposed character in code page 936: the base stays, the mark has no character.
    EXPECT_EQ(utf8ToCp936("q\xCC\x81"), "q?");
    // Only marks are composed: a compatibility ideograph keeps its own bytes (U+FA0C, FE 40).
    EXPECT_EQ(utf8ToCp936("\xEF\xA8\x8C"), "\xFE\x40");
}

TEST(Codepage, BadCp936ByteDoesNotCutOffTheRest) {
    EXPECT_EQ(cp936ToUtf16("\x81 a\xC4\xD0"), u"? a男");  // 0x20 is no trail byte
    EXPECT_EQ(cp936ToUtf16("ok\xC4"), u"ok?");
}

}  // namespace
}  // namespace pindora
