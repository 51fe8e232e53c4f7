/*
 * Collects the cookies a response sets and merges them into the caller's cookie string.
 * captureCookie runs on each header line and appends each Set-Cookie entry plus "; " to
 * responseCookies. tidyCookies then drops the trailing separator and merges when the caller gave
 * cookies. Positions from findText and indexOfText count from 1, with a negative value when the
 * text is missing.
 */
#include "net/cookies.h"

#include "base/text.h"
#include "net/url.h"
#include "platform/codepage/codepage.h"

namespace pindora {
namespace {

// Both bytes of the code page's full-width blank (U+3000).
constexpr unsigned char kWideBlankByte = 0xA1;

// Takes a lead byte together with the next byte, so a second byte is never mistaken for a blank;
// full-width blank pairs and ASCII blanks are dropped.
Text withoutBlanks(std::string_view text) {
    Text out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (isLeadByte(c) && i + 1 < text.size()) {
            const bool wideBlank = c == kWideBlankByte && static_cast<unsigned char>(text[i + 1]) == kWideBlankByte;
            if (!wideBlank) out.append(text.substr(i, 2));
            i += 2;
        } else {
            if (c != ' ') out += text[i];
            ++i;
        }
    }
    return out;
}

void dropLast(Text& text, std::size_t n) { text.resize(text.size() > n ? text.size() - n : 0); }

}  // namespace

void captureCookie(std::string_view line, Text& responseCookies) {
    if (line.find("Set-Cookie") == std::string_view::npos) return;
    constexpr std::string_view kMarker = "Set-Cookie:";
    const int marker = findText(line, kMarker, 1, true);
    // Turns the 1-based marker into a 0-based index past the colon: "Set-Cookie: sid=abc" has
    // marker 1, so valueAt is 11.
    const std::size_t valueAt = marker > 0 ? static_cast<std::size_t>(marker - 1) + kMarker.size() : line.size();
    // The entry ends at the first ";" after the marker, or with the line when none follows
    // ("Set-Cookie: sid=abc" keeps its cookie).
    if (marker > 0 && line.find(';', valueAt) == std::string_view::npos)
        responseCookies += trimText(line.substr(valueAt));
    else
        responseCookies += trimText(textBetween(line, kMarker, ";"));
    responseCookies += "; ";
}

void tidyCookies(Text& responseCookies, Text* cookies) {
    dropLast(responseCookies, 2);
    if (cookies) mergeCookies(*cookies, responseCookies);
}

Text mergeCookies(Text& cookies, Text& responseCookies) {
    cookies = withoutBlanks(cookies);
    responseCookies = withoutBlanks(responseCookies);
    std::vector<Text> oldList = splitText(cookies, ";");
    std::vector<Text> newList = splitText(responseCookies, ";");
    // Old entries go after the new ones, and only when no new entry has their name, so a response
    // "sid=deleted" hides the old sid and is then dropped itself.
    for (const Text& entry : oldList)
        if (!hasCookieNamed(newList, cookieName(entry))) newList.push_back(entry);
    Text result;
    for (const Text& entry : newList) {
        if (std::string_view(entry).ends_with("=deleted")) continue;
        result += entry;
        result += "; ";
    }
    dropLast(result, 2);
    result = joinDistinct(result, "; ");
    cookies = result;
    return result;
}

Text cookieName(std::string_view entry) {
    int equals = findText(entry, "=");
    if (equals < 0) return trimText(entry);
    // equals is 1-based, so equals - 1 characters come before the "=": "sid=abc" gives 4 and keeps
    // "sid".
    return trimText(entry.substr(0, static_cast<std::size_t>(equals - 1)));
}

bool hasCookieNamed(const std::vector<Text>& entries, std::string_view name) {
    for (const Text& entry : entries)
        if (cookieName(entry) == name) return true;
    return false;
}

Text joinDistinct(std::string_view text, std::string_view separator) {
    std::vector<Text> kept;
    Text out;
    for (const Text& piece : splitText(text, separator)) {
        if (indexOfText(kept, piece) > 0) continue;
        kept.push_back(piece);
        out += piece;
        out += separator;
    }
    dropLast(out, separator.size());
    return out;
}

int indexOfText(const std::vector<Text>& list, std::string_view text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return static_cast<int>(i + 1);
    return -1;
}

}  // namespace pindora
