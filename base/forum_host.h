#pragma once
// The forum the program talks to: its scheme and its host ("host" or "host:port").
//
// Where it comes from, the strongest first: the command line (--forum), PINDORA_FORUM_HOST, the
// key "host" of the section "Forum" in config.ini, and the local demo forum, 127.0.0.1:8380.
// Each takes the form parseForum reads.

#include <optional>
#include <string_view>

#include "base/types.h"

namespace pindora {

struct Forum {
    Text scheme = "http";  // "http" or "https"
    Text host;             // "name", "name:port", "[v6 address]:port"; no slash
    // scheme + "://" + host, without a closing '/': relative forum paths go after it.
    Text root() const { return scheme + "://" + host; }
    friend bool operator==(const Forum&, const Forum&) = default;
};

inline constexpr std::string_view kDefaultForumHost = "127.0.0.1:8380";

// A forum as a person writes it: "host" or "host:port", with "http://" or "https://" before it
// or neither (then http), and at most a '/' after it. The host is a name or IPv4 address of
// letters, digits, '-', '.' and '_', or an IPv6 address in brackets; the port is 1 to 65535.
// Nothing when the text is no such forum, and then `reason` says why.
std::optional<Forum> parseForum(std::string_view text, Text& reason);

// The forum given on the command line, and the one config.ini names; nothing for none.
// Set once at start-up, before any load runs.
void setCommandLineForum(std::optional<Forum> forum);
void setConfiguredForum(std::optional<Forum> forum);

// The forum chosen by the order above. PINDORA_FORUM_HOST is read on every call, so tests can
// point the program at their own server; a value parseForum refuses counts as unset.
Forum chosenForum();

// The chosen forum's host, as the information pages and the notice show it.
Text forumHost();

}  // namespace pindora
