/*
 * Byte-string helpers for code page 936 text, all built on findText. findText steps through the
 * text a whole character at a time, so a lead byte's trail byte is never the start of a match.
 * replaceText and splitText call findText in a loop, starting each search just past the previous
 * match and converting its 1-based result back to byte offsets.
 */
#include "base/text.h"

namespace pindora {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Precondition: at + needle.size() <= text.size(), which findText's loop keeps.
bool matchesAt(std::string_view text, size_t at, std::string_view needle, bool ignoreCase) {
    for (size_t i = 0; i < needle.size();) {
        size_t length = characterLength(needle, i);
        for (size_t k = 0; k < length; ++k) {
            char a = text[at + i + k];
            char b = needle[i + k];
            // Folding only single-byte characters keeps a trail byte that falls in 'A' to 'Z' from
            // being lowered and matching a different character.
            if (ignoreCase && length == 1) {
                a = lowerAscii(a);
                b = lowerAscii(b);
            }
            if (a != b) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

int findText(std::string_view text, std::string_view needle, int start, bool ignoreCase) {
    // Converts the 1-based start to an offset; any start of 1 or less searches from offset 0.
    size_t at = start > 1 ? static_cast<size_t>(start - 1) : 0;
    // An offset equal to the size is allowed, so an empty needle at the end returns size + 1.
    if (at > text.size()) return -1;
    if (needle.empty()) return static_cast<int>(at + 1);
    while (at + needle.size() <= text.size()) {
        if (matchesAt(text, at, needle, ignoreCase)) return static_cast<int>(at + 1);
        // Steps over the whole character, so a trail byte never starts a match.
        at += characterLength(text, at);
    }
    return -1;
}

bool containsText(std::string_view text, std::string_view needle, bool ignoreCase) {
    return findText(text, needle, 1, ignoreCase) > 0;
}

Text toLowerText(std::string_view text) {
    Text out(text);
    for (size_t i = 0; i < out.size();) {
        size_t length = characterLength(out, i);
        // A trail byte inside a two-byte character is skipped, not lowered.
        if (length == 1) out[i] = lowerAscii(out[i]);
        i += length;
    }
    return out;
}

Text trimText(std::string_view text) {
    auto blankAtFront = [&] { return !text.empty() && (text.front() == ' ' || text.substr(0, 2) == "\xA1\xA1"); };
    while (blankAtFront()) text.remove_prefix(text.front() == ' ' ? 1 : 2);
    // At the end a full-width space counts only when its first byte starts a character.
    for (;;) {
        if (!text.empty() && text.back() == ' ') {
            text.remove_suffix(1);
            continue;
        }
        if (text.size() >= 2 && text.substr(text.size() - 2) == "\xA1\xA1") {
            // Walks character by character from the front to see whether the last two bytes start
            // on a boundary: in "\xB0\xA1\xA1" the walk goes from 0 to 2, not 1, so the trailing
            // pair is not a full-width space.
            size_t at = 0;
            while (at < text.size() - 2) at += characterLength(text, at);
            if (at == text.size() - 2) {
                text.remove_suffix(2);
                continue;
            }
        }
        break;
    }
    return Text(text);
}

Text replaceText(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would be found again and again at the same spot, so the text comes back
    // unchanged.
    if (from.empty()) return Text(text);
    Text out;
    size_t copied = 0;
    // Each search resumes after the replaced text, so replacements are never rescanned: "aaa" with
    // "aa" to "X" gives "Xa".
    for (int at = findText(text, from); at > 0; at = findText(text, from, static_cast<int>(copied) + 1)) {
        out.append(text.substr(copied, at - 1 - copied));
        out.append(to);
        copied = at - 1 + from.size();
    }
    out.append(text.substr(copied));
    return out;
}

std::vector<Text> splitText(std::string_view text, std::string_view separator) {
    std::vector<Text> pieces;
    if (text.empty()) return pieces;
    // Splitting a non-empty text on an empty separator returns the whole text as one piece.
    if (separator.empty()) return {Text(text)};
    size_t from = 0;
    for (int at = findText(text, separator); at > 0; at = findText(text, separator, static_cast<int>(from) + 1)) {
        pieces.emplace_back(text.substr(from, at - 1 - from));
        from = at - 1 + separator.size();
    }
    // A trailing empty piece is dropped: "a,b," gives "a" and "b", while ",a" gives "" and "a".
    if (from < text.size()) pieces.emplace_back(text.substr(from));
    return pieces;
}

}  // namespace pindora
