/*
 * Turns a forum address as a person writes it into a scheme and a host, and decides which forum
 * the program uses. parseForum takes an optional http or https scheme off the front, drops one
 * trailing slash, then checks what is left as a host name or bracketed IPv6 address with an
 * optional port, setting `reason` on refusal. The command-line and configured forums live in one
 * shared record behind a mutex. chosenForum tries the command-line forum first, then
 * PINDORA_FORUM_HOST parsed afresh on each call, then the configured forum, then the local
 * default, and it holds the lock only while it reads the record.
 */
#include "base/forum_host.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "base/text.h"

namespace pindora {
namespace {

constexpr int kLargestPort = 65535;
constexpr int kDecimalBase = 10;
constexpr std::string_view kSchemeSeparator = "://";

// The mutex guards both optionals; every read and write of them takes it.
struct ForumSources {
    std::mutex lock;
    std::optional<Forum> commandLine;
    std::optional<Forum> configured;
};

ForumSources& sources() {
    // A function-local static, built on first use, so the record is ready whichever setter or
    // getter runs first.
    static ForumSources instance;
    return instance;
}

bool isHostNameCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '-' || c == '.' ||
           c == '_';
}

// Takes "http://" or "https://" off the front of `text` and returns the scheme: "http" when
// there is none, empty when another scheme is named (then `reason` says which).
Text takeScheme(std::string_view& text, Text& reason) {
    const std::size_t separator = text.find(kSchemeSeparator);
    if (separator == std::string_view::npos) return "http";
    Text scheme = toLowerText(text.substr(0, separator));
    if (scheme != "http" && scheme != "https") {
        reason = "the scheme '" + scheme + "' is not http or https";
        return {};
    }
    // The view is shortened only on success; with no separator the whole text stays for the host
    // check.
    text.remove_prefix(separator + kSchemeSeparator.size());
    return scheme;
}

// The port after ':' in decimal; false when it is not a number from 1 to 65535.
bool isPort(std::string_view digits) {
    // At most five digits, so the running value stays at or below 99999 and cannot overflow an
    // int. Leading zeros pass: "08080" reads as 8080.
    if (digits.empty() || digits.size() > std::to_string(kLargestPort).size()) return false;
    int port = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        port = port * kDecimalBase + (c - '0');
    }
    // "0" and "70000" are refused here.
    return port >= 1 && port <= kLargestPort;
}

// The end of the name part of "name:port" or "[v6]:port"; npos with `reason` when it is bad.
std::size_t nameEnd(std::string_view host, Text& reason) {
    // Precondition: `host` is not empty, which isHost checks first.
    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        // With no ']' the address is left empty, so the test below reports the bracket form as
        // invalid.
        const std::string_view address = host.substr(1, close == std::string_view::npos ? 0 : close - 1);
        if (close == std::string_view::npos || address.empty() ||
            address.find_first_not_of(":.0123456789abcdefABCDEF") != std::string_view::npos) {
            reason = "the IPv6 address in brackets is not valid";
            return std::string_view::npos;
        }
        // The index just past ']': for "[::1]:8080" it is 5, the ':' before the port.
        return close + 1;
    }
    // std::min turns npos into the size, so "name" gives 4 and "name:80" gives 4 too.
    const std::size_t end = std::min(host.find(':'), host.size());
    for (const char c : host.substr(0, end)) {
        if (!isHostNameCharacter(c)) {
            reason = "the host name has a character a host name cannot have";
            return std::string_view::npos;
        }
    }
    // ":80" reaches here with an empty name.
    if (end == 0) reason = "no host name is given";
    return end == 0 ? std::string_view::npos : end;
}

bool isHost(std::string_view host, Text& reason) {
    if (host.empty()) {
        reason = "no host is given";
        return false;
    }
    if (host.find_first_of("/?#@") != std::string_view::npos) {
        reason = "only a host and a port are taken, no path, query or user name";
        return false;
    }
    const std::size_t end = nameEnd(host, reason);
    if (end == std::string_view::npos) return false;
    // After the name only ':' and a valid port may follow, so "[::1]x" and "host:" both fail with
    // the port reason.
    if (end == host.size()) return true;
    if (host[end] != ':' || !isPort(host.substr(end + 1))) {
        reason = "the port is not a number from 1 to " + std::to_string(kLargestPort);
        return false;
    }
    return true;
}

}  // namespace

std::optional<Forum> parseForum(std::string_view text, Text& reason) {
    std::string_view rest = text;
    Forum forum;
    forum.scheme = takeScheme(rest, reason);
    // An empty scheme means takeScheme refused it and has already set `reason`.
    if (forum.scheme.empty()) return std::nullopt;
    // Only one slash goes, so "host//" keeps a '/' and isHost refuses it.
    if (rest.ends_with('/')) rest.remove_suffix(1);
    if (!isHost(rest, reason)) return std::nullopt;
    // `rest` views the caller's text; the host is copied here so the Forum outlives it.
    forum.host = Text(rest);
    return forum;
}

void setCommandLineForum(std::optional<Forum> forum) {
    const std::scoped_lock guard(sources().lock);
    sources().commandLine = std::move(forum);
}

void setConfiguredForum(std::optional<Forum> forum) {
    const std::scoped_lock guard(sources().lock);
    sources().configured = std::move(forum);
}

Forum chosenForum() {
    {
        const std::scoped_lock guard(sources().lock);
        // The command-line forum wins outright; the lock is released at the block's end, before
        // the environment is read.
        if (sources().commandLine) return *sources().commandLine;
    }
    const char* fromEnvironment = std::getenv("PINDORA_FORUM_HOST");
    Text reason;
    // An empty value counts as unset, and a value parseForum refuses falls through to the next
    // source, its reason discarded.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        if (std::optional<Forum> forum = parseForum(fromEnvironment, reason)) return *forum;
    }
    // The lock is taken again, so the configured forum read is the one set at this moment.
    const std::scoped_lock guard(sources().lock);
    if (sources().configured) return *sources().configured;
    return Forum{.scheme = "http", .host = Text(kDefaultForumHost)};
}

Text forumHost() { return chosenForum().host; }

}  // namespace pindora
