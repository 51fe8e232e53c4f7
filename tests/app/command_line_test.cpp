// The program as a person starts it: its options, exit codes, the forum it chooses and the lines
// --verbose prints. Each test runs the built program in a scratch folder of its own, drawing
// offscreen, and reads what it prints.
#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_sandbox.h"
#include "tests/support/sleep_until.h"
#include "tools/demo-forum/demo_forum.h"

namespace pindora {
namespace {

constexpr int kExitWait = 10000;  // ms

// The program, started from a sandbox with the given arguments and environment changes (an empty
// value removes the variable).
class ProgramRun {
public:
    ProgramRun(const ProgramSandbox& sandbox, const QStringList& arguments,
               const std::map<std::string, std::string>& changes) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        std::map<std::string, std::string> all = sandbox.environment("", "");
        all["QT_QPA_PLATFORM"] = "offscreen";
        for (const auto& [name, value] : changes) all[name] = value;
        for (const auto& [name, value] : all) {
            if (value.empty())
                environment.remove(QString::fromStdString(name));
            else
                environment.insert(QString::fromStdString(name), QString::fromStdString(value));
        }
        process_.setProcessEnvironment(environment);
        process_.start(QString::fromStdString(sandbox.program().string()), arguments);
    }
    ~ProgramRun() {
        process_.kill();
        process_.waitForFinished();
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The exit code; -1 when it did not end in time or crashed.
    int exitCode() {
        if (!process_.waitForFinished(kExitWait) || process_.exitStatus() != QProcess::NormalExit) return -1;
        return process_.exitCode();
    }
    std::string standardOutput() { return process_.readAllStandardOutput().toStdString(); }
    std::string standardError() {
        errors_ += process_.readAllStandardError().toStdString();
        return errors_;
    }
    // The whole lines of stderr so far that start with `prefix`.
    std::vector<std::string> linesStartingWith(const std::string& prefix) {
        std::vector<std::string> lines;
        const std::string text = standardError();
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            if (end == std::string::npos) break;
            if (text.compare(at, prefix.size(), prefix) == 0) lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }
    // Waits for a stderr line starting with `prefix`; the first such line, or "".
    std::string waitForLine(const std::string& prefix, std::chrono::milliseconds limit = kTestWaitLimit) {
        std::string found;
        sleepUntil(
            [&] {
                process_.waitForReadyRead(50);
                const std::vector<std::string> lines = linesStartingWith(prefix);
                if (!lines.empty()) found = lines.front();
                return !found.empty();
            },
            limit, std::chrono::milliseconds(0));
        return found;
    }

private:
    QProcess process_;
    std::string errors_;
};

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        sandbox = ProgramSandbox::create("pindora_command_line", PINDORA_PROGRAM, error);
        ASSERT_TRUE(sandbox) << error;
    }
    void TearDown() override {
        if (sandbox) std::filesystem::remove_all(sandbox->root());
    }

    void writeConfig(const std::filesystem::path& path, const std::string& text) const {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::filesystem::path userConfig() const { return sandbox->home() / ".config" / "pindora" / "config.ini"; }
    std::filesystem::path portableConfig() const { return sandbox->program().parent_path() / "config.ini"; }

    // A port of 127.0.0.1 where nothing listens any more.
    static std::string closedHost() {
        demo::DemoForum gone;
        const std::string host = "127.0.0.1:" + std::to_string(gone.start());
        gone.stop();
        return host;
    }

    std::optional<ProgramSandbox> sandbox;
};

// Without a display: help, version and refusals end before any window would need one.
TEST_F(CommandLineTest, OptionsThatEndTheProgramAndTheirExitCodes) {
    struct Case {
        QStringList arguments;
        const char* forumVariable;
        int exitCode;
        const char* printed;  // on stdout for 0, on stderr otherwise
    };
    const Case cases[] = {
        {{"--help"}, "", 0, "--forum <url>"},
        {{"--version"}, "", 0, "pindora "},
        {{"--no-such-option"}, "", 2, "no-such-option"},
        {{"stray-argument"}, "", 2, "takes no arguments"},
        {{"--forum", "ftp://forum.example"}, "", 2, "--forum 'ftp://forum.example': the scheme 'ftp'"},
        {{"--forum", "forum.example/path"}, "", 2, "no path"},
        {{"--forum", "forum.example:99999"}, "", 2, "port"},
        {{"--forum", ""}, "", 2, "no host"},
        {{"--forum"}, "", 2, "Missing value"},
        {{}, "forum example", 2, "PINDORA_FORUM_HOST 'forum example'"},
    };
    for (const Case& c : cases) {
        ProgramRun run(*sandbox, c.arguments,
                       {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", "xcb"}, {"PINDORA_FORUM_HOST", c.forumVariable}});
        const std::string name = c.arguments.join(' ').toStdString();
        ASSERT_EQ(run.exitCode(), c.exitCode) << name << "\n" << run.standardError();
        const std::string printed = c.exitCode == 0 ? run.standardOutput() : run.standardError();
        EXPECT_NE(printed.find(c.printed), std::string::npos) << name << ":\n" << printed;
    }
}

// The forum is the command line's, else the variable's, else config.ini's [Forum] host, else the
// default; the program's first request shows which it chose, and its scheme.
TEST_F(CommandLineTest, TheForumComesFromTheStrongestSource) {
    const std::string listPath = "/plugin.php?id=waterfall:threads&fid=83&typeid=132&";
    const std::string commandLine = closedHost();
    const std::string variable = closedHost();
    const std::string configured = closedHost();
    struct Case {
        QStringList arguments;
        std::string variable;
        std::string config;  // the [Forum] section's host in the user's config.ini
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"--forum", QString::fromStdString("https://" + commandLine)},
         variable,
         configured,
         "https://" + commandLine + listPath},
        {{"--forum", QString::fromStdString(commandLine)}, variable, "", "http://" + commandLine + listPath},
        {{}, variable, configured, "http://" + variable + listPath},
        {{}, "", "https://" + configured, "https://" + configured + listPath},
        {{}, "", "", "http://127.0.0.1:8380" + listPath},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(userConfig());
        const std::string config = "[Skin]\r\npicid=2\r\n[Forum]\r\nhost=" + c.config + "\r\n";
        if (!c.config.empty()) writeConfig(userConfig(), config);
        {
            ProgramRun run(*sandbox, c.arguments + QStringList{"--verbose"}, {{"PINDORA_FORUM_HOST", c.variable}});
            EXPECT_NE(run.waitForLine("pindora.net: GET " + c.expected), "") << c.expected << "\n"
                                                                             << run.standardError();
        }
        // The forum's key is only read, and the skin's section is left as it was.
        if (!c.config.empty()) {
            std::ifstream file(userConfig(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), config);
        }
    }
}

// A config.ini beside the program (a portable copy) is the one read; the user's is not.
TEST_F(CommandLineTest, AConfigBesideTheProgramIsReadInPlaceOfTheUsersOne) {
    const std::string portable = closedHost();
    writeConfig(userConfig(), "[Forum]\r\nhost=127.0.0.1:1\r\n");
    writeConfig(portableConfig(), "[Forum]\r\nhost=" + portable + "\r\n");
    ProgramRun run(*sandbox, {"--verbose"}, {{"PINDORA_FORUM_HOST", ""}});
    EXPECT_NE(run.waitForLine("pindora.net: GET http://" + portable + "/"), "") << run.standardError();
}

TEST_F(CommandLineTest, AConfiguredHostThatIsNoForumIsPassedOverWithAWarning) {
    writeConfig(userConfig(), "[Forum]\r\nhost=not a host\r\n");
    ProgramRun run(*sandbox, {"--verbose"}, {{"PINDORA_FORUM_HOST", ""}});
    EXPECT_NE(run.waitForLine("pindora.net: GET http://127.0.0.1:8380/"), "");
    EXPECT_NE(run.standardError().find("[Forum] host 'not a host': the host name has a character"), std::string::npos)
        << run.standardError();
}

// With the logging on, every request prints one line: method, address, status, bytes,
// milliseconds and the transport's reason for a failure; each load prints its page and outcome.
TEST_F(CommandLineTest, VerboseLinesOfAFailedAndAGoodLoad) {
    const std::string closed = closedHost();
    {
        ProgramRun run(*sandbox, {"--verbose", "--forum", QString::fromStdString(closed)}, {});
        const std::string line = run.waitForLine("pindora.net: GET http://" + closed + "/plugin.php");
        EXPECT_NE(line.find(" status=0 bytes=0 ms="), std::string::npos) << line;
        EXPECT_NE(line.find(" reason=Failed to connect to 127.0.0.1 port"), std::string::npos) << line;
        const std::string load = run.waitForLine("pindora.feed: ");
        EXPECT_EQ(load.find("pindora.feed: page=1 outcome=no-answer status=0 avatars=0 list=http://" + closed), 0u)
            << load;
    }
    demo::DemoForum forum;
    ASSERT_GT(forum.start(), 0);
    ProgramRun run(*sandbox, {"--forum", QString::fromStdString(forum.hostAndPort())},
                   {{"QT_LOGGING_RULES", "pindora.*=true"}});
    const std::string line = run.waitForLine("pindora.net: GET http://" + forum.hostAndPort() + "/plugin.php");
    EXPECT_NE(line.find(" status=200 bytes="), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(" reason=")) << line;
    EXPECT_EQ(run.waitForLine("pindora.feed: ").find("pindora.feed: page=1 outcome=loaded status=200 avatars=6"), 0u);
}

TEST_F(CommandLineTest, TheLogIsOffByDefault) {
    demo::DemoForum forum;
    ASSERT_GT(forum.start(), 0);
    ProgramRun run(*sandbox, {"--forum", QString::fromStdString(forum.hostAndPort())}, {});
    // The thumbnails are the load's last requests: once the forum has served them, their lines
    // would have been written.
    ASSERT_TRUE(sleepUntil([&] { return forum.requests().size() >= 7; }));
    // A bounded wait for lines that must not come.
    run.waitForLine("pindora.", std::chrono::milliseconds(500));
    EXPECT_TRUE(run.linesStartingWith("pindora.").empty()) << run.standardError();
}

}  // namespace
}  // namespace pindora
