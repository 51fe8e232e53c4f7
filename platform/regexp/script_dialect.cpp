#include "platform/regexp/script_dialect.h"

#include <algorithm>
#include <vector>

#include "platform/regexp/utf16_units.h"

namespace pindora {
namespace {

// PCRE2's own bounds: a repeat count above kMaxRepeat is rejected, and so is nesting of groups
// deeper than kMaxDepth (which also bounds the recursion of the reader below).
constexpr unsigned long kMaxRepeat = 65535;
constexpr int kMaxDepth = 250;

// A character class of the dialect, as PCRE2 writes it: the line terminators' complement for ".".
constexpr std::u16string_view kDot = u"[^\\n\\r\\x{2028}\\x{2029}]";
// Multi-line "^" and "$": no character but a line terminator before (after) the position.
constexpr std::u16string_view kLineStart = u"(?<![^\\n\\r\\x{2028}\\x{2029}])";
constexpr std::u16string_view kLineEnd = u"(?![^\\n\\r\\x{2028}\\x{2029}])";
constexpr std::u16string_view kNothing = u"(?:(?!))";
constexpr std::u16string_view kAnything = u"[\\s\\S]";

bool isOctal(char16_t c) { return c >= u'0' && c <= u'7'; }
bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// \d \D \w \W \s \S: PCRE2 without Unicode properties gives them the dialect's ASCII sets.
bool isClassEscape(char16_t c) { return c == u'd' || c == u'D' || c == u'w' || c == u'W' || c == u's' || c == u'S'; }

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The number of capturing groups: every "(" outside a class, not escaped and not followed by "?".
int countGroups(std::u16string_view pattern) {
    int groups = 0;
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char16_t c = pattern[i];
        if (c == u'\\') {
            ++i;
        } else if (inClass) {
            inClass = c != u']';
        } else if (c == u'[') {
            inClass = true;
        } else if (c == u'(' && (i + 1 == pattern.size() || pattern[i + 1] != u'?')) {
            ++groups;
        }
    }
    return groups;
}

// One character as PCRE2 reads it literally, in and out of classes: ASCII letters and digits
// as they are, everything else as \x{...}.
void appendLiteral(std::u16string& out, char32_t c) {
    if (c < 0x80 && (isAsciiLetter(static_cast<char16_t>(c)) || isDigit(c))) {
        out += static_cast<char16_t>(c);
        return;
    }
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    std::u16string digits;
    do {
        digits.insert(digits.begin(), hex[c & 0xF]);
        c >>= 4;
    } while (c != 0);
    out += u"\\x{" + digits + u"}";
}

// A member of a class: a range of characters, or one of the class escapes.
struct ClassItem {
    char32_t low = 0;
    char32_t high = 0;
    char16_t escape = 0;
};

class Translator {
public:
    Translator(std::u16string_view pattern, bool multiline)
        : pattern_(pattern), multiline_(multiline), groups_(countGroups(pattern)) {}

    std::optional<std::u16string> run() {
        disjunction(0);
        // Anything left is a ")" that no "(" opened.
        if (!ok_ || at_ < pattern_.size()) return std::nullopt;
        return out_;
    }

private:
    bool has(size_t ahead = 0) const { return at_ + ahead < pattern_.size(); }
    char16_t peek(size_t ahead = 0) const { return has(ahead) ? pattern_[at_ + ahead] : u'\0'; }
    void fail() { ok_ = false; }

    void disjunction(int depth) {
        alternative(depth);
        while (ok_ && has() && peek() == u'|') {
            out_ += u'|';
            ++at_;
            alternative(depth);
        }
    }

    void alternative(int depth) {
        while (ok_ && has() && peek() != u'|' && peek() != u')') term(depth);
    }

    void term(int depth) {
        bool quantifiable = atom(depth);
        if (!ok_ || !has()) return;
        char16_t c = peek();
        bool quantifier = c == u'*' || c == u'+' || c == u'?' || braceQuantifierLength() > 0;
        if (!quantifier) return;
        if (!quantifiable) return fail();
        if (c == u'{') {
            braceQuantifier();
        } else {
            out_ += c;
            ++at_;
        }
        if (ok_ && peek() == u'?' && has()) {
            out_ += u'?';
            ++at_;
        }
        // A second quantifier (PCRE2's possessive "+" among them) is left for the next term,
        // which rejects it as a quantifier with nothing to repeat.
    }

    // Writes one atom or assertion; true when it may take a quantifier.
    bool atom(int depth) {
        char16_t c = peek();
        switch (c) {
        case u'^':
            ++at_;
            out_ += multiline_ ? kLineStart : u"\\A";
            return false;
        case u'$':
            ++at_;
            out_ += multiline_ ? kLineEnd : u"\\z";
            return false;
        case u'.':
            ++at_;
            out_ += kDot;
            return true;
        case u'(': return group(depth);
        case u'[': characterClass(); return true;
        case u'*':
        case u'+':
        case u'?': fail(); return false;
        case u'{':
            if (braceQuantifierLength() > 0) {
                fail();
                return false;
            }
            ++at_;
            appendLiteral(out_, u'{');
            return true;
        case u'\\': return atomEscape();
        default: appendLiteral(out_, character()); return true;
        }
    }

    // One character of the pattern read as itself; a surrogate pair is one character, a lone
    // surrogate is written as a class that matches nothing.
    char32_t character() {
        char32_t c = pattern_[at_++];
        if (isHighSurrogate(c) && has() && isLowSurrogate(peek())) {
            c = combineSurrogates(c, pattern_[at_++]);
        }
        return c;
    }

    void appendCharacter(char32_t c) {
        if (isSurrogate(c)) {
            out_ += kNothing;
        } else {
            appendLiteral(out_, c);
        }
    }

    bool group(int depth) {
        if (depth >= kMaxDepth) {
            fail();
            return false;
        }
        ++at_;
        if (peek() == u'?') {
            char16_t kind = peek(1);
            if (kind != u':' && kind != u'=' && kind != u'!') {
                // Lookbehind, named groups, atomic groups, inline options, comments...: not
                // in the dialect.
                fail();
                return false;
            }
            out_ += u"(?";
            out_ += kind;
            at_ += 2;
        } else {
            out_ += u'(';
        }
        disjunction(depth + 1);
        if (!ok_) return false;
        if (peek() != u')' || !has()) {
            fail();
            return false;
        }
        ++at_;
        out_ += u')';
        // Lookaheads too may take a quantifier: PCRE2 skips one with a minimum of 0 and runs it
        // once otherwise, which is what the dialect's repetition of an empty match comes to.
        return true;
    }

    // The length of a valid {n}, {n,} or {n,m} at the current position, 0 when there is none.
    size_t braceQuantifierLength() const {
        if (peek() != u'{') return 0;
        size_t i = 1;
        size_t digits = 0;
        while (has(i) && isDigit(peek(i))) ++i, ++digits;
        if (digits == 0) return 0;
        if (has(i) && peek(i) == u',') {
            ++i;
            while (has(i) && isDigit(peek(i))) ++i;
        }
        return has(i) && peek(i) == u'}' ? i + 1 : 0;
    }

    unsigned long number() {
        unsigned long value = 0;
        while (has() && isDigit(peek())) {
            if (value < 1'000'000'000) value = value * 10 + (peek() - u'0');
            ++at_;
        }
        return value;
    }

    void braceQuantifier() {
        ++at_;  // {
        unsigned long low = number();
        bool bounded = true;
        unsigned long high = low;
        if (peek() == u',') {
            ++at_;
            bounded = isDigit(peek());
            if (bounded) high = number();
        }
        ++at_;  // }
        if (bounded && high < low) return fail();
        // PCRE2 takes counts up to kMaxRepeat; a larger maximum only matters for runs longer
        // than that and is written as no maximum, a larger minimum cannot be written.
        if (low > kMaxRepeat) return fail();
        if (high > kMaxRepeat) bounded = false;
        out_ += u'{';
        appendNumber(low);
        if (!bounded) {
            out_ += u',';
        } else if (high != low) {
            out_ += u',';
            appendNumber(high);
        }
        out_ += u'}';
    }

    void appendNumber(unsigned long value) {
        std::u16string digits;
        do {
            digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
            value /= 10;
        } while (value != 0);
        out_ += digits;
    }

    // An escape outside a class; true when it may take a quantifier.
    bool atomEscape() {
        if (!has(1)) {
            fail();  // a pattern ending in a backslash
            return false;
        }
        char16_t c = peek(1);
        if (c == u'b' || c == u'B') {
            at_ += 2;
            out_ += u'\\';
            out_ += c;
            return false;
        }
        if (isClassEscape(c)) {
            at_ += 2;
            out_ += u'\\';
            out_ += c;
            return true;
        }
        if (c >= u'1' && c <= u'9') {
            // A back-reference when the number names a group, else the legacy octal reading.
            size_t start = at_;
            ++at_;
            unsigned long group = number();
            if (group <= static_cast<unsigned long>(groups_)) {
                // In a group of its own: PCRE2 fails a repeated reference to a group that took no
                // part, where the dialect repeats the empty text.
                out_ += u"(?:\\g{";
                appendNumber(group);
                out_ += u"})";
                return true;
            }
            at_ = start;
        }
        std::optional<char32_t> escaped = characterEscape(false);
        if (escaped) {
            appendCharacter(*escaped);
        } else {
            appendLiteral(out_, u'\\');
        }
        return true;
    }

    // The character of an escape at the current backslash, in or out of a class (not the class
    // escapes, \b, \B or back-references); nothing for a "\c" without its letter, where only
    // the backslash is read and stands for itself.
    std::optional<char32_t> characterEscape(bool inClass) {
        char16_t c = peek(1);
        switch (c) {
        case u'f': at_ += 2; return 0x0C;
        case u'n': at_ += 2; return 0x0A;
        case u'r': at_ += 2; return 0x0D;
        case u't': at_ += 2; return 0x09;
        case u'v': at_ += 2; return 0x0B;
        case u'c': {
            char16_t letter = peek(2);
            bool control = has(2) && (isAsciiLetter(letter) || (inClass && (isDigit(letter) || letter == u'_')));
            if (!control) {
                ++at_;
                return std::nullopt;
            }
            at_ += 3;
            return letter % 32;
        }
        case u'x':
            if (has(3) && hexValue(peek(2)) >= 0 && hexValue(peek(3)) >= 0) {
                char32_t value = hexValue(peek(2)) * 16 + hexValue(peek(3));
                at_ += 4;
                return value;
            }
            at_ += 2;
            return u'x';
        case u'u': {
            std::optional<char32_t> unit = hexUnit(2);
            if (!unit) {
                at_ += 2;
                return u'u';
            }
            at_ += 6;
            // Two escapes that spell a surrogate pair are its character.
            if (isHighSurrogate(*unit) && peek() == u'\\' && peek(1) == u'u') {
                std::optional<char32_t> low = hexUnit(2);
                if (low && isLowSurrogate(*low)) {
                    at_ += 6;
                    return combineSurrogates(*unit, *low);
                }
            }
            return *unit;
        }
        default:
            if (isOctal(c)) return legacyOctal();
            // Any other escaped character (\8 and \9 among them) is the character itself.
            ++at_;
            return character();
        }
    }

    // Four hex digits from `ahead` on, as one UTF-16 unit.
    std::optional<char32_t> hexUnit(size_t ahead) const {
        char32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            int digit = has(ahead + i) ? hexValue(peek(ahead + i)) : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        return value;
    }

    // \0 to \377: up to three octal digits when the first is 0 to 3, up to two otherwise.
    char32_t legacyOctal() {
        ++at_;  // backslash
        size_t most = peek() <= u'3' ? 3 : 2;
        char32_t value = 0;
        for (size_t i = 0; i < most && has() && isOctal(peek()); ++i) value = value * 8 + (pattern_[at_++] - u'0');
        return value;
    }

    void characterClass() {
        ++at_;  // [
        bool negated = peek() == u'^' && has();
        if (negated) ++at_;
        std::vector<ClassItem> items;
        for (;;) {
            if (!has()) return fail();
            if (peek() == u']') {
                ++at_;
                break;
            }
            std::optional<ClassItem> first = classAtom();
            if (!ok_) return;
            if (peek() == u'-' && has(1) && peek(1) != u']') {
                ++at_;
                std::optional<ClassItem> last = classAtom();
                if (!ok_) return;
                if (first->escape || last->escape) {
                    // A range with a class escape at an end is its parts and a "-".
                    items.push_back(*first);
                    items.push_back({u'-', u'-', 0});
                    items.push_back(*last);
                } else if (last->low < first->low) {
                    return fail();
                } else {
                    items.push_back({first->low, last->low, 0});
                }
            } else {
                items.push_back(*first);
            }
        }
        appendClass(items, negated);
    }

    std::optional<ClassItem> classAtom() {
        if (peek() != u'\\') {
            char32_t c = character();
            return ClassItem{c, c, 0};
        }
        if (!has(1)) {
            fail();
            return std::nullopt;
        }
        char16_t c = peek(1);
        if (isClassEscape(c)) {
            at_ += 2;
            return ClassItem{0, 0, c};
        }
        if (c == u'b') {
            at_ += 2;
            return ClassItem{0x08, 0x08, 0};
        }
        // No back-references in a class: digits are octal escapes (or \8, \9 themselves).
        std::optional<char32_t> escaped = characterEscape(true);
        char32_t value = escaped.value_or(u'\\');
        return ClassItem{value, value, 0};
    }

    // Writes the class, leaving out the surrogate code points PCRE2 does not take (the
    // engine's subjects hold none).
    void appendClass(const std::vector<ClassItem>& items, bool negated) {
        std::u16string members;
        auto appendRange = [&members](char32_t low, char32_t high) {
            appendLiteral(members, low);
            if (high != low) {
                members += u'-';
                appendLiteral(members, high);
            }
        };
        for (const ClassItem& item : items) {
            if (item.escape) {
                members += u'\\';
                members += item.escape;
                continue;
            }
            if (item.low < 0xD800) appendRange(item.low, std::min<char32_t>(item.high, 0xD7FF));
            if (item.high > 0xDFFF) appendRange(std::max<char32_t>(item.low, 0xE000), item.high);
        }
        if (members.empty()) {
            out_ += negated ? kAnything : kNothing;
            return;
        }
        out_ += negated ? u"[^" : u"[";
        out_ += members;
        out_ += u']';
    }

    std::u16string_view pattern_;
    bool multiline_;
    int groups_;
    size_t at_ = 0;
    bool ok_ = true;
    std::u16string out_;
};

}  // namespace

std::optional<std::u16string> scriptPatternToPcre2(std::u16string_view pattern, bool multiline) {
    return Translator(pattern, multiline).run();
}

}  // namespace pindora
