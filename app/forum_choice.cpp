/*
 * Checks the forum named by --forum, by PINDORA_FORUM_HOST and by the key host of [Forum] in
 * config.ini, then hands the command-line and config values to the forum choice. A bad --forum or
 * environment value stops the choice with `error`, while a bad config value only fills `warning`.
 * The environment value is checked here but not passed on.
 */
#include "app/forum_choice.h"

#include <cstdlib>

#include "base/forum_host.h"
#include "platform/profile/profile.h"
#include "platform/profile/program_paths.h"

namespace pindora {
namespace {

// The forum `text` names, or nothing with "<source> '<text>': <reason>" in `complaint`.
std::optional<Forum> checkedForum(std::string_view source, std::string_view text, Text& complaint) {
    Text reason;
    std::optional<Forum> forum = parseForum(text, reason);
    if (!forum) complaint = Text(source) + " '" + Text(text) + "': " + reason;
    return forum;
}

}  // namespace

bool chooseForum(const std::optional<Text>& commandLine, Text& error, Text& warning) {
    std::optional<Forum> given;
    if (commandLine) {
        given = checkedForum("--forum", *commandLine, error);
        if (!given) return false;
    }
    const char* environment = std::getenv("PINDORA_FORUM_HOST");
    // An empty variable counts as unset, and --forum, when given, makes the variable go unchecked.
    const bool environmentCounts = !commandLine && environment != nullptr && *environment != '\0';
    if (environmentCounts && !checkedForum("PINDORA_FORUM_HOST", environment, error)) return false;
    const std::string configPath = configFilePath();
    const Text configured = readProfileString(configPath, "Forum", "host");
    std::optional<Forum> fromConfig;
    if (!configured.empty()) {
        fromConfig = checkedForum(configPath + " [Forum] host", configured, warning);
        // `fromConfig` stays empty, so the choice goes on as if the key were missing.
        if (!fromConfig) warning += " (passed over)";
    }
    // Reached only when every check passed, so a refused start sets nothing.
    setCommandLineForum(std::move(given));
    setConfiguredForum(std::move(fromConfig));
    return true;
}

}  // namespace pindora
