// The request routine's text helpers, as tables.
#include <gtest/gtest.h>

#include "net/charset.h"
#include "net/url.h"
#include "net/web_request.h"
#include "platform/codepage/codepage.h"

namespace pindora {
namespace {

// Each row is textBetween(text, front, back, start, caseSensitive). The result is what lies
// between the first front found from the 1-based start and the next back. Start 0 acts like 1.
// Start 4 in "a[1]b[2]" skips the first "[" and gives "2". Without case sensitivity, both markers
// match any case. A missing marker or nothing between them gives "". In the last row "#引号" matches
// the double quote, so x="v" yields v.
TEST(TextBetween, Table) {
    struct Row {
        const char* text;
        const char* front;
        const char* back;
        int start;
        bool caseSensitive;
        const char* expected;
    } rows[] = {
        {"HTTP/1.1 301 Moved Permanently", "HTTP/1.1 ", " Moved", 1, false, "301"},
        {"http/1.1 301 MOVED", "HTTP/1.1 ", " moved", 1, false, "301"},
        {"http/1.1 301 MOVED", "HTTP/1.1 ", " moved", 1, true, ""},
        {"a[1]b[2]", "[", "]", 1, false, "1"},
        {"a[1]b[2]", "[", "]", 4, false, "2"},
        {"a[1]b[2]", "[", "]", 0, false, "1"},
        {"a[]b", "[", "]", 1, false, ""},
        {"no front", "[", "]", 1, false, ""},
        {"[no back", "[", "]", 1, false, ""},
        {"x=\"v\" y", "x=#引号", "#引号", 1, false, "v"},
    };
    // All three strings go through utf8ToCp936 first, so the helper sees code-page text, including
    // the Chinese marker.
    for (const Row& r : rows)
        EXPECT_EQ(textBetween(utf8ToCp936(r.text), utf8ToCp936(r.front), utf8ToCp936(r.back), r.start, r.caseSensitive),
                  r.expected)
            << r.text << " / " << r.front;
}

TEST(TextBetween, StepsOverDoubleByteCharacters) {
    // "\xB0\x5B" is one character whose trail byte is "[": no marker starts inside it.
    EXPECT_EQ(textBetween("\xB0[x]", "[", "]"), "");
    // Here the second "[" stands outside the double-byte character, so it opens the marker and y
    // is found.
    EXPECT_EQ(textBetween("\xB0[[y]", "[", "]"), "y");
}

// The value is what follows the first colon, with spaces trimmed at both ends. A tab is kept,
// later colons stay in the value, and no colon gives "".
TEST(HeaderValue, Table) {
    EXPECT_EQ(headerValue("Location: http://a/b"), "http://a/b");
    EXPECT_EQ(headerValue("X:  spaced  "), "spaced");
    EXPECT_EQ(headerValue("X: a:b"), "a:b");
    EXPECT_EQ(headerValue("no colon"), "");
    EXPECT_EQ(headerValue("Empty:"), "");
    EXPECT_EQ(headerValue("Tab:\tv"), "\tv");
}

// Hosts come back lower-cased, while the path keeps its case. The port defaults to 80, or 443 when
// the scheme is https in any case. An address without a scheme counts as http, and without a path
// it gets "/". A port that is not a number gives 0. IPv6 brackets are removed.
TEST(UrlHelpers, Table) {
    struct Row {
        const char* url;
        const char* host;
        int port;
        const char* path;
    } rows[] = {
        {"HTTP://WWW.Example.COM:8080/Some/Path?Q=Mixed", "www.example.com", 8080, "/Some/Path?Q=Mixed"},
        {"www.example.com/a/b?c=d", "www.example.com", 80, "/a/b?c=d"},
        {"HTTPS://secure.example.com/x", "secure.example.com", 443, "/x"},
        {"hTtPs://secure.example.com:8443/x", "secure.example.com", 8443, "/x"},
        {"http://example.com", "example.com", 80, "/"},
        {"http://example.com/", "example.com", 80, "/"},
        {"example.com", "example.com", 80, "/"},
        {"http://127.0.0.1:8380/plugin.php?id=waterfall:threads&loads=1", "127.0.0.1", 8380,
         "/plugin.php?id=waterfall:threads&loads=1"},
        {"http://h:abc/", "h", 0, "/"},
        {"http://t/x?y", "t", 80, "/x?y"},  // mended: "t" is not looked for inside "http"
        {"HTTPS://tp:81/Q", "tp", 81, "/Q"},
        // A bracketed IPv6 host: its colons are not the port's.
        {"http://[::1]:8080/x", "::1", 8080, "/x"},
        {"https://[::1]/x?y", "::1", 443, "/x?y"},
        {"http://[2001:DB8::7]", "2001:db8::7", 80, "/"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(urlHost(r.url), r.host) << r.url;
        EXPECT_EQ(urlPort(r.url), r.port) << r.url;
        EXPECT_EQ(urlPath(r.url), r.path) << r.url;
    }
    // The second flag cuts the host to its last two labels, leaving a single label as it is. The
    // third flag keeps ":81".
    EXPECT_EQ(urlHost("http://www.example.com:81/", false, true), "www.example.com:81");
    EXPECT_EQ(urlHost("http://bbs.www.example.com/", true), "example.com");
    EXPECT_EQ(urlHost("http://localhost/", true), "localhost");
}

TEST(Charset, Utf8ToWideAndGbk) {
    Bytes utf8 = toBytes("A\xE4\xB8\xAD");  // "A中"
    // The wide form is little-endian UTF-16, two bytes per character.
    EXPECT_EQ(utf8ToWide(utf8), (Bytes{0x41, 0x00, 0x2D, 0x4E}));
    EXPECT_EQ(utf8ToGbk(utf8), (Bytes{0x41, 0xD6, 0xD0}));
    EXPECT_TRUE(utf8ToWide({}).empty());
    EXPECT_TRUE(utf8ToGbk({}).empty());
    // Invalid UTF-8 does not cut the rest off; a character cp936 lacks becomes "?".
    EXPECT_EQ(toText(utf8ToGbk(toBytes("a\xFF"
                                       "b"))),
              "a?b");
    // The four-byte sequence becomes a single "?", not one per byte.
    EXPECT_EQ(toText(utf8ToGbk(toBytes("\xF0\x9F\x98\x80z"))), "?z");
}

// The word depends only on the scheme, matched in any case (none counts as http), and the two
// flags. Each flag adds the same bits whatever the scheme: 0x80800010 plus both gives 0x80A80010.
TEST(RequestPieces, FlagWord) {
    EXPECT_EQ(requestFlags("http://a/", false, false), 0x80004010u);
    EXPECT_EQ(requestFlags("https://a/", false, false), 0x80800010u);
    EXPECT_EQ(requestFlags("HTTPS://a/", false, false), 0x80800010u);
    EXPECT_EQ(requestFlags("a/", false, false), 0x80004010u);
    EXPECT_EQ(requestFlags("http://a/", true, false), 0x80084010u);
    EXPECT_EQ(requestFlags("http://a/", false, true), 0x80204010u);
    EXPECT_EQ(requestFlags("https://a/", true, true), 0x80A80010u);
}

TEST(RequestPieces, Agent) {
    EXPECT_EQ(requestAgent(""), kDefaultAgent);
    EXPECT_EQ(requestAgent("Accept: x"), kDefaultAgent);
    // The line is found whatever the case of its name, and its value is trimmed.
    EXPECT_EQ(requestAgent("user-agent:  Mine/1.0 "), "Mine/1.0");
    EXPECT_EQ(requestAgent("Accept: x\r\nUSER-AGENT: Other\r\nX: y"), "Other");
    // A User-Agent on the last line has no CR LF to end it: the first line's value is taken, whole.
    EXPECT_EQ(requestAgent("X: y\r\nUser-Agent: Last"), "y\r\nUser-Agent: Last");
}

// The block gains Referer, then Accept (only when no exact "Accept:" line exists),
// Accept-Language, Content-Type, and Cookie when cookies are non-empty. Lines are joined by CR LF
// with none at the end.
TEST(RequestPieces, HeaderBlock) {
    Text block;
    composeHeaderBlock(block, "http://h/p", "");
    EXPECT_EQ(block,
              "Referer: http://h/p\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n"
              "Content-Type: application/x-www-form-urlencoded");
    block = "Accept: text/html";
    composeHeaderBlock(block, "http://h/p", "a=1");
    EXPECT_EQ(block,
              "Accept: text/html\r\nReferer: http://h/p\r\nAccept-Language: zh-cn\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nCookie: a=1");
    block = "accept: text/html";
    composeHeaderBlock(block, "u", "");
    EXPECT_EQ(block,
              "accept: text/html\r\nReferer: u\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n"
              "Content-Type: application/x-www-form-urlencoded");
    composeHeaderBlock(block, "u", "b=2");  // a follow-up: only one more cookie line
    EXPECT_EQ(block,
              "accept: text/html\r\nReferer: u\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nCookie: b=2");
}

// body(at, mark) places the mark at 1-based position at, after at-1 dots. A lower-case "utf-8"
// counts only if it starts before position 500; "UTF-8" in the body does not count. A charset in
// the headers decides whatever the body holds.
TEST(RequestPieces, CharsetTest) {
    auto body = [](int at, const char* mark) {
        return toBytes(std::string(static_cast<std::size_t>(at - 1), '.') + mark);
    };
    EXPECT_TRUE(bodyIsUtf8(body(1, "utf-8"), ""));
    EXPECT_TRUE(bodyIsUtf8(body(499, "utf-8"), ""));
    EXPECT_FALSE(bodyIsUtf8(body(500, "utf-8"), ""));
    EXPECT_FALSE(bodyIsUtf8(body(10, "UTF-8"), "HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(bodyIsUtf8(body(600, "x"), "Content-Type: text/html; charset=UTF-8"));
}

// Refused: control characters, spaces, DEL, an empty host or address, user info with "@", port 0
// or above 65535, an IPv6 zone and non-hex brackets.
TEST(RequestPieces, SafeAddresses) {
    EXPECT_TRUE(isSafeAddress("http://127.0.0.1:8380/plugin.php?id=a&b=c"));
    EXPECT_TRUE(isSafeAddress("www.example.com"));
    EXPECT_FALSE(isSafeAddress("http://h/p\r\nX-Injected: 1"));
    EXPECT_FALSE(isSafeAddress("http://h/p\nX: 1"));
    EXPECT_FALSE(isSafeAddress("http://h/a b"));
    EXPECT_FALSE(isSafeAddress("http://h/\x7F"));
    EXPECT_FALSE(isSafeAddress("http:///path"));
    EXPECT_FALSE(isSafeAddress(""));
    EXPECT_FALSE(isSafeAddress("http://us@er:pw@h/"));
    EXPECT_FALSE(isSafeAddress("http://h:0/"));
    EXPECT_FALSE(isSafeAddress("http://h:70000/"));
    EXPECT_TRUE(isSafeAddress("http://[::1]:8080/x"));
    EXPECT_FALSE(isSafeAddress("http://[::1%25lo]/x"));
    EXPECT_FALSE(isSafeAddress("http://[g::1]/x"));
    EXPECT_TRUE(isSafeHeaderValue("a=1; b=2"));
    EXPECT_FALSE(isSafeHeaderValue("a=1\r\nX: 1"));
    // Header blocks allow tabs and CR LF pairs only, so a lone LF, a lone CR or a NUL fails.
    EXPECT_TRUE(isSafeHeaderBlock("A: 1\r\nB: 2\twith tab"));
    EXPECT_FALSE(isSafeHeaderBlock("A: 1\nB: 2"));
    EXPECT_FALSE(isSafeHeaderBlock("A: 1\rB: 2"));
    EXPECT_FALSE(isSafeHeaderBlock(std::string("A: \0", 4)));
}

}  // namespace
}  // namespace pindora
