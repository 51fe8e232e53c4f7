#include "app/forum_links.h"

#include <cctype>

#include "base/text.h"
#include "platform/shell/shell.h"

namespace pindora {
namespace {

constexpr std::string_view kThreadParameter = "tid=";

// The scheme of an absolute address ("http" of "http://..."), lowered; empty when the link is
// relative (no scheme before the first '/', '?' or '#').
Text schemeOf(std::string_view link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view scheme = link.substr(0, colon);
    if (scheme.find_first_of("/?#") != std::string_view::npos) return {};
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    for (const char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    }
    return toLowerText(scheme);
}

}  // namespace

Text resolveForumLink(std::string_view link, const Forum& forum) {
    Text trimmed = trimText(link);  // not const: it may be returned, and then moves
    if (trimmed.empty()) return {};
    if (trimmed.starts_with("//")) return forum.scheme + ":" + trimmed;
    if (trimmed.find(':') != Text::npos) {
        const Text scheme = schemeOf(trimmed);
        if (scheme == "http" || scheme == "https") return trimmed;
        if (!scheme.empty()) return {};
    }
    const std::string_view path = trimmed.starts_with("/") ? std::string_view(trimmed).substr(1) : trimmed;
    return forum.root() + "/" + Text(path);
}

Text threadFileName(std::string_view link) {
    const std::size_t query = link.find('?');
    if (query == std::string_view::npos) return {};
    // The "tid" parameter: at the query's start or after a '&', its value all digits.
    for (std::size_t at = query; at != std::string_view::npos; at = link.find('&', at + 1)) {
        const std::string_view parameter = link.substr(at + 1, link.find_first_of("&#", at + 1) - (at + 1));
        if (!parameter.starts_with(kThreadParameter)) continue;
        const std::string_view id = parameter.substr(kThreadParameter.size());
        const bool digits = !id.empty() && id.find_first_not_of("0123456789") == std::string_view::npos;
        return digits ? "thread-" + Text(id) : Text();
    }
    return {};
}

void openForumLink(std::string_view link) {
    const Text address = resolveForumLink(link, chosenForum());
    if (!address.empty()) openInBrowser(address);
}

}  // namespace pindora
