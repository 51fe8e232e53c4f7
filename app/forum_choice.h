#pragma once
// Choosing the forum at start-up, from the command line, the environment and config.ini.

#include <optional>
#include <string_view>

#include "base/types.h"

namespace pindora {

// Takes the --forum value (nothing when the option was not given), checks PINDORA_FORUM_HOST and
// reads the key "host" of the section "Forum" in config.ini, and hands them to the forum choice
// (base/forum_host.h). False when the --forum value or the variable is no forum: `error` then
// says which and why, and the program should not start. A config.ini value that is no forum is
// passed over: `warning` says so, and the forum is chosen as if the key were missing.
bool chooseForum(const std::optional<Text>& commandLine, Text& error, Text& warning);

}  // namespace pindora
