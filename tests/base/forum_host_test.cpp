/*
 * Tests how forum text becomes a Forum of scheme and host. parseForum either returns the forum or
 * leaves the reason for refusing it, and chosenForum and forumHost pick among the command line,
 * the PINDORA_FORUM_HOST variable, config.ini and a default.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "base/forum_host.h"

namespace pindora {
namespace {

// A missing scheme defaults to http, and the scheme is lowercased. One trailing slash is dropped,
// a port stays part of the host, and IPv6 brackets are kept.
TEST(ForumHost, ParsesAHostWithOptionalSchemeAndPort) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
    };
    const Case cases[] = {
        {"127.0.0.1:8380", "http", "127.0.0.1:8380"},
        {"forum.example", "http", "forum.example"},
        {"http://forum.example:81", "http", "forum.example:81"},
        {"HTTPS://forum.example/", "https", "forum.example"},
        {"https://bbs_1.forum-x.example:65535", "https", "bbs_1.forum-x.example:65535"},
        {"http://[::1]:8080", "http", "[::1]:8080"},
        {"[fe80::1]", "http", "[fe80::1]"},
    };
    for (const Case& c : cases) {
        Text reason;
        const std::optional<Forum> forum = parseForum(c.text, reason);
        ASSERT_TRUE(forum) << c.text << ": " << reason;
        EXPECT_EQ(*forum, (Forum{c.scheme, c.host})) << c.text;
    }
    EXPECT_EQ(Forum({"https", "h:8443"}).root(), "https://h:8443");
}

// Each text is refused, and its reason must contain the listed fragment.
TEST(ForumHost, RefusesWhatIsNoHostAndSaysWhy) {
    struct Case {
        const char* text;
        const char* reasonPart;
    };
    // "//" after the host counts as a path, unlike a single "/".
    const Case cases[] = {
        {"", "no host"},
        {"http://", "no host"},
        {"ftp://forum.example", "'ftp' is not http or https"},
        {"forum.example/forum.php", "no path"},
        {"forum.example?x=1", "no path"},
        {"user@forum.example", "user name"},
        {"http://forum.example//", "no path"},
        {"forum example", "character"},
        {"forum.example:0", "port"},
        {"forum.example:65536", "port"},
        {"forum.example:80a", "port"},
        {"forum.example:", "port"},
        {":8080", "no host name"},
        {"[::1", "IPv6"},
        {"[]:80", "IPv6"},
        {"[::1]x", "port"},
        {"forum.example\r\nX: y", "character"},
    };
    for (const Case& c : cases) {
        Text reason;
        EXPECT_FALSE(parseForum(c.text, reason)) << c.text;
        EXPECT_NE(reason.find(c.reasonPart), Text::npos) << c.text << ": " << reason;
    }
}

// The command line beats the environment, which beats config.ini, which beats the default; an
// environment value that is no forum counts as unset.
TEST(ForumHost, TheStrongestGivenSourceIsChosen) {
    const Forum commandLine{"https", "cli.example:8443"};
    const Forum configured{"http", "config.example"};
    const Forum fromEnvironment{"http", "env.example:81"};
    const Forum byDefault{"http", "127.0.0.1:8380"};
    struct Case {
        bool withCommandLine;
        const char* environment;  // nullptr: unset
        bool withConfig;
        Forum expected;
    };
    // An empty or unparsable environment value falls through to the config value, or to the
    // default when there is none.
    const Case cases[] = {
        {true, "env.example:81", true, commandLine},
        {true, nullptr, false, commandLine},
        {false, "env.example:81", true, fromEnvironment},
        {false, "", true, configured},
        {false, "bad host", true, configured},
        {false, nullptr, true, configured},
        {false, nullptr, false, byDefault},
        {false, "", false, byDefault},
    };
    for (const Case& c : cases) {
        setCommandLineForum(c.withCommandLine ? std::optional(commandLine) : std::nullopt);
        setConfiguredForum(c.withConfig ? std::optional(configured) : std::nullopt);
        // The last argument 1 overwrites any value left by the previous case.
        if (c.environment != nullptr)
            setenv("PINDORA_FORUM_HOST", c.environment, 1);
        else
            unsetenv("PINDORA_FORUM_HOST");
        EXPECT_EQ(chosenForum(), c.expected) << c.withCommandLine << " " << (c.environment ? c.environment : "-");
        // forumHost must return the host part of whichever forum was chosen.
        EXPECT_EQ(forumHost(), c.expected.host);
    }
    // Clears all three sources so no later test inherits them.
    setCommandLineForum(std::nullopt);
    setConfiguredForum(std::nullopt);
    unsetenv("PINDORA_FORUM_HOST");
}

}  // namespace
}  // namespace pindora
