#pragma once
// Reads a pattern in the script engine's dialect and writes the PCRE2 pattern that means the
// same, so that no PCRE2 syntax leaks into the dialect.
//
// The dialect is the ECMAScript one of its era, with the web's legacy rules and without the
// later additions:
// - groups: (...), (?:...), lookahead (?=...) and (?!...) (which may take a quantifier); any
//   other "(?" (lookbehind, named groups, atomic groups, inline flags, comments) is an error;
// - quantifiers *, +, ?, {n}, {n,}, {n,m}, each optionally lazy with "?"; a quantifier after a
//   quantifier (PCRE2's possessive forms among them) or with nothing before it is an error, and
//   a brace that does not open a valid quantifier ("a{", "{,5}", "{1,x}") is a literal;
// - escapes: \d \D \w \W (ASCII), \s \S (the set tab, line feed, vertical tab, form feed,
//   carriage return, space), \b \B, \f \n \r \t \v, \0, \cX for an ASCII letter X, \xHH with
//   exactly two hex digits, \uHHHH with exactly four; \N is a back-reference when N is at
//   most the number of groups in the pattern, else an octal escape (up to \377) followed by
//   literal digits, \8 and \9 being the digits themselves; any other escaped character is that
//   character (\h is "h", \Q is "Q", \p is "p"), and "\c" not followed by a letter is a
//   backslash followed by "c";
// - classes: [...] and [^...] with ranges; inside, \b is a backspace, \B is "B", "[" is a
//   literal (no POSIX classes), a range with a class escape at either end is the escape, a "-"
//   and the other end; [] matches nothing and [^] any character; a range whose ends are out of
//   order is an error;
// - line terminators are CR, LF, U+2028 and U+2029, each on its own: "." matches any character
//   but these; with multiline, "^" matches after any of them and "$" before any of them, so a
//   CR LF pair holds a line start (and a line end) between its CR and its LF; without
//   multiline "^" and "$" match only at the start and end of the subject.
// Texts are characters: a surrogate pair, written as such or as two \u escapes, is one
// character. A lone surrogate matches nothing (the engine's subjects hold none).
//
// Repetition keeps PCRE2's rules, which differ from ECMAScript's in two ways: a group keeps
// its text from an earlier pass of a repeat (as the script engine does; ECMAScript resets it at
// each pass), and a pass of a repeated group that matches the empty text ends the repeat where
// ECMAScript rejects that pass and backtracks into it for a longer one ("(a??)+" on "a").

#include <optional>
#include <string>
#include <string_view>

namespace pindora {

// The PCRE2 pattern (for a compile with PCRE2_UTF and PCRE2_MATCH_UNSET_BACKREF, plus
// PCRE2_CASELESS for ignored letter case, and no other option that changes the syntax), or
// nothing when the script engine rejects `pattern`. `multiline` decides "^" and "$".
std::optional<std::u16string> scriptPatternToPcre2(std::u16string_view pattern, bool multiline);

}  // namespace pindora
