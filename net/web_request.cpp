#include "net/web_request.h"

#include <array>
#include <charconv>
#include <optional>

#include "base/text.h"
#include "net/charset.h"
#include "net/cookies.h"
#include "net/redirects.h"
#include "net/url.h"

namespace pindora {
namespace {

constexpr std::size_t kReadPiece = 1024;
constexpr std::size_t kHeaderBuffer = 5000;
constexpr std::string_view kStatusLineStart = "HTTP/";
// The body's "utf-8" mark counts when it starts within this many bytes.
constexpr std::size_t kUtf8MarkWindow = 499;
// Bytes that never go into an address or a header line: the controls up to the blank, and DEL.
constexpr unsigned char kBlank = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr int kHighestPort = 65535;

// The routine's variables: one set shared by a request and its follow-ups. `*Given` are the
// given-flags received from the caller.
struct Vars {
    int method = 0;
    Text postText;
    Text cookies;
    bool cookiesGiven = false;
    Text responseCookies;
    Text headers;
    Text location;
    bool noRedirect = false;
    Bytes postBytes;
    Text proxy;
    bool proxyGiven = false;
    Text rawHeaders;
    RequestFailure failure;  // of the latest request of the chain
};

// Keeps why the request failed; the empty value is what the caller gets.
RequestFailure failed(RequestFailure::Kind kind, Text text, int code = 0, int status = 0) {
    return {.kind = kind, .code = code, .status = status, .text = std::move(text)};
}

// The outcome of a request that got a response: an error status counts as a failure.
RequestFailure answered(std::string_view rawHeaders) {
    constexpr int kFirstErrorStatus = 400;
    const int status = responseStatus(rawHeaders);
    if (status < kFirstErrorStatus)
        return {.kind = RequestFailure::Kind::None, .code = 0, .status = status, .text = {}};
    return failed(RequestFailure::Kind::HttpStatus, Text(rawHeaders.substr(0, rawHeaders.find("\r\n"))), 0, status);
}

Vars takeVars(const RequestArgs& a) {
    Vars v;
    v.method = a.method.value_or(0);
    v.postText = a.postText.value_or(Text{});
    v.cookies = a.cookies.value_or(Text{});
    v.cookiesGiven = a.cookies.has_value();
    v.responseCookies = a.responseCookies.value_or(Text{});
    v.headers = a.headers.value_or(Text{});
    v.location = a.location.value_or(Text{});
    v.noRedirect = a.noRedirect.value_or(false);
    v.postBytes = a.postBytes.value_or(Bytes{});
    v.proxy = a.proxy.value_or(Text{});
    v.proxyGiven = a.proxy.has_value();
    v.rawHeaders = a.rawHeaders.value_or(Text{});
    return v;
}

void giveBack(const Vars& v, RequestArgs& a) {
    if (a.cookies) a.cookies = v.cookies;
    if (a.responseCookies) a.responseCookies = v.responseCookies;
    if (a.headers) a.headers = v.headers;
    if (a.location) a.location = v.location;
    if (a.postBytes) a.postBytes = v.postBytes;
    if (a.rawHeaders) a.rawHeaders = v.rawHeaders;
}

// The body as the variant returns it: the bytes as they came, or the text (converted from UTF-8
// when the body says so, cut at its first zero byte).
template <typename Result>
Result finish(Bytes& body, const Vars& v);

template <>
Bytes finish<Bytes>(Bytes& body, const Vars&) {
    return std::move(body);
}

template <>
Text finish<Text>(Bytes& body, const Vars& v) {
    Text text = bodyIsUtf8(body, v.rawHeaders) ? toText(utf8ToGbk(body)) : toText(body);
    auto zero = text.find('\0');
    if (zero != Text::npos) text.resize(zero);
    return text;
}

// The transport's handles for one request, closed in the right order when they go (the request
// first, then the connection, then the session).
struct Handles {
    inet::SessionHandle session;
    inet::ConnectionHandle connection;
    inet::RequestHandle request;
};

// Opens the handles for `url`; false when the transport refuses the address or the request.
bool openHandles(Handles& h, std::string_view url, const Vars& v, const Text& agent) {
    h.session = inet::openSession(agent, v.proxyGiven ? "http=" + v.proxy : Text{});
    h.connection = inet::connect(*h.session, urlHost(url), urlPort(url));
    if (!h.connection) return false;
    const char* verb = v.method == 1 ? "POST" : "GET";
    h.request = inet::openRequest(*h.connection, verb, urlPath(url), "HTTP/1.1",
                                  requestFlags(url, v.cookiesGiven, v.noRedirect));
    return h.request != nullptr;
}

// Sends the request with v.headers; false when the transfer failed (no body, no headers then).
bool sendRequest(inet::Request& request, Vars& v) {
    if (v.method == 0) return inet::send(request, v.headers, nullptr);
    if (v.postBytes.empty()) v.postBytes = toBytes(v.postText);
    const std::string body = toText(v.postBytes);
    return inet::send(request, v.headers, &body);
}

// The body, read in pieces.
Bytes readWholeBody(inet::Request& request) {
    Bytes body;
    for (;;) {
        std::array<char, kReadPiece> piece{};
        const std::size_t n = inet::readBody(request, piece.data(), piece.size());
        if (n == 0) return body;
        body.insert(body.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

// The raw headers read into a blank-filled buffer; the text ends at the zero the query writes
// (a failed query leaves the blanks).
Text readRawHeaders(const inet::Request& request) {
    std::string buffer(kHeaderBuffer, ' ');
    inet::rawHeaders(request, buffer.data(), buffer.size());
    return buffer.substr(0, buffer.find('\0'));
}

// Sends the composed block to `url` and gives the body, the raw headers going into v.rawHeaders.
// Nothing, with nothing written, when the transport refuses the address; otherwise the block is
// the caller's `headers` from now on and `wrote` is set.
std::optional<Bytes> exchange(std::string_view url, Vars& v, const Text& agent, Text block, bool& wrote) {
    Handles handles;
    if (!openHandles(handles, url, v, agent)) {
        v.failure = failed(RequestFailure::Kind::Unsafe, "the transport refused the address " + Text(url));
        return std::nullopt;
    }
    v.headers = std::move(block);
    wrote = true;
    const bool sent = sendRequest(*handles.request, v);
    Bytes body = readWholeBody(*handles.request);
    v.rawHeaders = readRawHeaders(*handles.request);
    if (sent) {
        v.failure = answered(v.rawHeaders);
    } else {
        const inet::SendFailure& why = inet::sendFailure(*handles.request);
        v.failure = failed(RequestFailure::Kind::Transport, why.text, why.code);
    }
    return body;
}

// Each header line gives its location and cookie; then the cookie merge and the location's
// fallback.
void takeHeaderLines(Vars& v) {
    v.responseCookies.clear();
    for (const Text& line : splitText(v.rawHeaders, "\r\n")) {
        captureLocation(line, v.location);
        captureCookie(line, v.responseCookies);
    }
    tidyCookies(v.responseCookies, v.cookiesGiven ? &v.cookies : nullptr);
    locationFallback(v.location, v.rawHeaders);
}

template <typename Result>
Result refuse(Vars& v, Text why) {
    v.failure = failed(RequestFailure::Kind::Unsafe, std::move(why));
    return {};
}

// One request of the chain, and the 301 follow-up it leads to. Gives the empty value with
// nothing written when the address or the headers cannot be sent safely; `wrote` tells when
// the arguments hold this request's results.
template <typename Result>
Result request(std::string_view url, Vars& v, int followUps, bool& wrote) {
    if (!isSafeAddress(url)) return refuse<Result>(v, "the address cannot be sent safely: " + Text(url));
    if (!isSafeHeaderValue(v.cookies)) return refuse<Result>(v, "the cookies hold a control character");
    const Text agent = requestAgent(v.headers);
    // The header block is composed first, so that an unsafe one is refused before anything is
    // written.
    Text block = v.headers;
    composeHeaderBlock(block, url, v.cookies);
    if (!isSafeHeaderBlock(block)) return refuse<Result>(v, "the header block holds a control character");
    std::optional<Bytes> body = exchange(url, v, agent, std::move(block), wrote);
    if (!body) return {};
    takeHeaderLines(v);
    // A 301 Moved is followed with the same arguments.
    if (isMovedRedirect(v.rawHeaders)) {
        Text next = nextAddress(v.location, url);
        v.location.clear();
        if (followUps >= kMaxFollowUps) {
            v.failure = failed(RequestFailure::Kind::RedirectChain,
                               "more than " + std::to_string(kMaxFollowUps) + " moves (301 Moved) in a row", 0,
                               v.failure.status);
            return {};
        }
        return request<Result>(next, v, followUps + 1, wrote);
    }
    return finish<Result>(*body, v);
}

template <typename Result>
Result run(RequestArgs& args) {
    Vars v = takeVars(args);
    bool wrote = false;
    Result result = request<Result>(args.url, v, 0, wrote);
    if (wrote) giveBack(v, args);
    if (args.failure) args.failure = std::move(v.failure);
    return result;
}

bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool isIpv6Character(char c) { return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9') || c == ':' || c == '.'; }

}  // namespace

Text webRequestText(RequestArgs& args) { return run<Text>(args); }
Bytes webRequestBytes(RequestArgs& args) { return run<Bytes>(args); }

Text webRequestText(std::string_view url) {
    RequestArgs args{.url = Text(url)};
    return webRequestText(args);
}
Bytes webRequestBytes(std::string_view url) {
    RequestArgs args{.url = Text(url)};
    return webRequestBytes(args);
}

int responseStatus(std::string_view rawHeaders) {
    if (!rawHeaders.starts_with(kStatusLineStart)) return 0;
    const auto blank = rawHeaders.find(' ');
    if (blank == std::string_view::npos) return 0;
    int status = 0;
    const char* digits = rawHeaders.data() + blank + 1;
    const bool read = std::from_chars(digits, rawHeaders.data() + rawHeaders.size(), status).ec == std::errc();
    return read ? status : 0;
}

std::uint32_t requestFlags(std::string_view url, bool cookiesGiven, bool noRedirect) {
    std::uint32_t flags = inet::kReload | inet::kNeedFile;
    if (cookiesGiven) flags |= inet::kNoCookies;
    if (noRedirect) flags |= inet::kNoAutoRedirect;
    flags |= isHttpsAddress(url) ? inet::kSecure : inet::kIgnoreRedirectToHttps;
    return flags;
}

Text requestAgent(std::string_view headers) {
    if (!containsText(headers, "User-Agent:", true)) return Text(kDefaultAgent);
    Text agent = trimText(textBetween(headers, "User-Agent:", "\r\n"));
    if (agent.empty()) agent = headerValue(headers);
    return agent;
}

void composeHeaderBlock(Text& headers, std::string_view url, std::string_view cookies) {
    if (!containsText(headers, "Referer:")) {
        if (headers.empty())
            headers = "Referer: " + Text(url);
        else
            headers += "\r\nReferer: " + Text(url);
    }
    if (!containsText(headers, "Accept:")) headers += "\r\nAccept: */*";
    if (!containsText(headers, "Accept-Language:")) headers += "\r\nAccept-Language: zh-cn";
    if (!containsText(headers, "Content-Type:")) headers += "\r\nContent-Type: application/x-www-form-urlencoded";
    if (!cookies.empty()) headers += "\r\nCookie: " + Text(cookies);
}

bool bodyIsUtf8(const Bytes& body, std::string_view rawHeaders) {
    std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
    constexpr std::string_view kMark = "utf-8";
    if (bytes.substr(0, kUtf8MarkWindow - 1 + kMark.size()).find(kMark) != std::string_view::npos) return true;
    return containsText(rawHeaders, "utf-8", true);
}

bool isSafeAddress(std::string_view url) {
    for (char c : url) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b <= kBlank || b == kDelete) return false;
    }
    const Text host = urlHost(url);
    if (host.empty()) return false;
    // A bracketed host is an IPv6 address: hex digits, colons and dots only.
    const bool bracketed = urlHost(url, false, true).starts_with('[');
    for (char c : host)
        if (bracketed ? !isIpv6Character(c) : !isHostCharacter(c)) return false;
    int port = urlPort(url);
    return port >= 1 && port <= kHighestPort;
}

bool isSafeHeaderValue(std::string_view value) {
    for (char c : value) {
        unsigned char b = static_cast<unsigned char>(c);
        if ((b < kBlank && b != '\t') || b == kDelete) return false;
    }
    return true;
}

bool isSafeHeaderBlock(std::string_view block) {
    for (const Text& line : splitText(block, "\r\n")) {
        if (!isSafeHeaderValue(line)) return false;
    }
    return true;
}

}  // namespace pindora
