#include "net/url.h"

#include "base/text.h"
#include "platform/codepage/codepage.h"

namespace pindora {
namespace {

constexpr std::string_view kHttpsName = "https";
constexpr std::string_view kHttpsScheme = "https://";
constexpr std::string_view kHttpScheme = "http://";
constexpr int kHttpsPort = 443;
constexpr int kHttpPort = 80;
constexpr int kDecimalBase = 10;
// Reading a port's digits stops past this value: any larger one is out of range alike.
constexpr long kPortReadCap = 1000000;

// Where ":port" starts in "host:port", "[v6]:port" or a bare host (npos when there is none): the
// colons inside a bracketed IPv6 address are part of the host.
std::size_t portColon(std::string_view hostAndPort) {
    std::size_t from = 0;
    if (hostAndPort.starts_with('[')) {
        from = hostAndPort.find(']');
        if (from == std::string_view::npos) return std::string_view::npos;
    }
    return hostAndPort.find(':', from);
}

}  // namespace

bool isHttpsAddress(std::string_view url) { return toLowerText(url.substr(0, kHttpsName.size())) == kHttpsName; }

Text textBetween(std::string_view text, std::string_view front, std::string_view back, int start, bool caseSensitive) {
    static const Text quoteMark = utf8ToCp936("#引号");
    Text f = replaceText(front, quoteMark, "\"");
    Text b = replaceText(back, quoteMark, "\"");
    int found = findText(text, f, start, !caseSensitive);
    if (found < 0) return {};
    int p = found + static_cast<int>(f.size());
    int end = findText(text, b, p, !caseSensitive);
    if (end < 0) return {};
    return Text(text.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(end - p)));
}

Text headerValue(std::string_view line) {
    int colon = findText(line, ":");
    if (colon < 0) return {};
    return trimText(line.substr(static_cast<std::size_t>(colon)));
}

Text urlHost(std::string_view url, bool domainOnly, bool keepPort) {
    Text s = toLowerText(url);
    if (s.empty() || s.back() != '/') s += '/';
    Text host;
    if (s.starts_with(kHttpsScheme)) {
        host = textBetween(s, kHttpsScheme, "/");
    } else {
        if (!containsText(s, kHttpScheme)) s = Text(kHttpScheme) + s;
        host = textBetween(s, kHttpScheme, "/");
    }
    if (domainOnly) {
        auto pieces = splitText(host, ".");
        if (pieces.size() > 1) host = pieces[pieces.size() - 2] + "." + pieces.back();
    }
    if (keepPort) return host;
    host = host.substr(0, portColon(host));
    // A bracketed IPv6 address is the host without its brackets.
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    return host;
}

int urlPort(std::string_view url) {
    Text host = urlHost(url, false, true);
    const std::size_t colon = host.starts_with('[') ? portColon(host) : host.rfind(':');
    if (colon == Text::npos) return isHttpsAddress(url) ? kHttpsPort : kHttpPort;
    // The integer value of the text after the last ":": its leading digits, 0 when none.
    long value = 0;
    for (std::size_t i = colon + 1; i < host.size() && host[i] >= '0' && host[i] <= '9'; ++i) {
        value = value * kDecimalBase + (host[i] - '0');
        if (value > kPortReadCap) break;
    }
    return static_cast<int>(value);
}

Text urlPath(std::string_view url) {
    Text host = urlHost(url);
    // Mended: the search starts after the scheme that urlHost skipped, so that a host whose
    // name occurs in the scheme ("h", "tp") is not found inside "http://". Positions count from 1.
    int from = 1;
    if (toLowerText(url.substr(0, kHttpsScheme.size())) == kHttpsScheme) {
        from = static_cast<int>(kHttpsScheme.size()) + 1;
    } else if (int scheme = findText(url, kHttpScheme, 1, true); scheme > 0) {
        from = scheme + static_cast<int>(kHttpScheme.size());
    }
    int at = findText(url, host, from, true);
    int slash = findText(url, "/", at > 0 ? at : 1);
    if (slash < 0) return "/";
    return Text(url.substr(static_cast<std::size_t>(slash - 1)));
}

}  // namespace pindora
