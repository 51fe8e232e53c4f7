/*
 * Tests text helpers that work on code-page-936 bytes: a lead-byte test, a 1-based search that
 * never starts a match on a trail byte, case folding and trimming that leave double-byte
 * characters whole, splitting and replace-all.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/codepage/codepage.h"

namespace pindora {
namespace {

// Lead bytes are exactly 0x81 to 0xFE.
TEST(Text, LeadBytes) {
    EXPECT_FALSE(isLeadByte(0x80));
    EXPECT_TRUE(isLeadByte(0x81));
    EXPECT_TRUE(isLeadByte(0xFE));
    EXPECT_FALSE(isLeadByte(0xFF));
    EXPECT_FALSE(isLeadByte('A'));
}

TEST(Text, FindStepsOverDoubleByteCharacters) {
    // "中A中" is D6 D0 41 D6 D0: the trail byte D0 is never a match start.
    const Text text = utf8ToCp936("中A中");
    // Positions are 1-based: "A" is the third byte.
    EXPECT_EQ(findText(text, "A"), 3);
    EXPECT_EQ(findText(text, "\xD0"), -1);
    EXPECT_EQ(findText(text, utf8ToCp936("中")), 1);
    // Starting at byte 2 skips the first 中, whose trail byte is never a match start, so the second
    // one is found at byte 4.
    EXPECT_EQ(findText(text, utf8ToCp936("中"), 2), 4);
}

TEST(Text, FindPositionsAndCase) {
    struct Case {
        const char* text;
        const char* needle;
        int start;
        bool ignoreCase;
        int expected;
    };
    // A start of 0 or below acts as 1, as with "H" from -5. A start past the end, or an empty
    // text, gives -1.
    const Case cases[] = {
        {"Hello", "l", 1, false, 3},  {"Hello", "l", 4, false, 4},  {"Hello", "L", 1, false, -1},
        {"Hello", "L", 1, true, 3},   {"Hello", "x", 1, false, -1}, {"Hello", "H", 0, false, 1},
        {"Hello", "H", -5, false, 1}, {"Hello", "o", 6, false, -1}, {"", "a", 1, false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findText(c.text, c.needle, c.start, c.ignoreCase), c.expected)
            << c.text << " / " << c.needle << " from " << c.start;
    }
}

TEST(Text, CaseFoldingLeavesTrailBytesAlone) {
    // 0xB0 0x41 is one character whose trail byte looks like "A".
    const Text text = "\xB0\x41";
    EXPECT_EQ(toLowerText(text), text);
    // Folding leaves the trail byte 0x41 alone, so the lower-case needle does not match even when
    // case is ignored.
    EXPECT_EQ(findText(text, "\xB0\x61", 1, true), -1);
    EXPECT_EQ(toLowerText("HeLLo"), "hello");
}

TEST(Text, TrimRemovesAsciiAndFullWidthSpacesOnly) {
    EXPECT_EQ(trimText("  a b  "), "a b");
    EXPECT_EQ(trimText("\xA1\xA1 x\xA1\xA1"), "x");
    // Tabs, CR and LF are not trimmed.
    EXPECT_EQ(trimText("\tx\r\n"), "\tx\r\n");
    EXPECT_EQ(trimText("   "), "");
    // B0 A1 A1 ...: the trailing A1 A1 is not a full-width space but a trail byte + one byte.
    EXPECT_EQ(trimText("\xB0\xA1\xA1"), "\xB0\xA1\xA1");
}

TEST(Text, SplitKeepsInnerEmptyPiecesAndDropsTheLast) {
    using V = std::vector<Text>;
    EXPECT_EQ(splitText("a;;b", ";"), (V{"a", "", "b"}));
    // A trailing separator adds no empty last piece, and a lone ";" gives one empty piece.
    EXPECT_EQ(splitText("a;b;", ";"), (V{"a", "b"}));
    EXPECT_EQ(splitText(";a", ";"), (V{"", "a"}));
    EXPECT_EQ(splitText("", ";"), V{});
    EXPECT_EQ(splitText("a\r\n\r\nb\r\n", "\r\n"), (V{"a", "", "b"}));
    EXPECT_EQ(splitText(";", ";"), (V{""}));
}

TEST(Text, ReplaceAllRespectsCase) {
    EXPECT_EQ(replaceText("a&amp;b&amp;c&AMP;", "&amp;", "&"), "a&b&c&AMP;");
    // Replacements are not rescanned, so each "a" becomes "aa" exactly once.
    EXPECT_EQ(replaceText("aaa", "a", "aa"), "aaaaaa");
    // An empty needle leaves the text unchanged.
    EXPECT_EQ(replaceText("abc", "", "x"), "abc");
}

}  // namespace
}  // namespace pindora
