/*
 * Helpers for following moves: read Location lines, fall back to the raw headers, detect a 301 and
 * build the next address.
 */
#include "net/redirects.h"

#include "net/url.h"

namespace pindora {

void captureLocation(std::string_view line, Text& location) {
    if (line.find("Location:") != std::string_view::npos) location = headerValue(line);
}

void locationFallback(Text& location, std::string_view rawHeaders) {
    if (location.empty()) location = Text(rawHeaders);
}

bool isMovedRedirect(std::string_view rawHeaders) { return textBetween(rawHeaders, "HTTP/1.1 ", " Moved") == "301"; }

Text nextAddress(std::string_view location, std::string_view currentUrl) {
    // Appends the current address's path and query to the location.
    return Text(location) + urlPath(currentUrl);
}

}  // namespace pindora
