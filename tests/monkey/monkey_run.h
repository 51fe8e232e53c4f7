#pragma once
// One monkey run: an Xvfb with openbox (and xcompmgr when it is switched on), the demo forum, the program, and the
// action stream of one seed played against them until the time is up, the actions are spent or something is found (or,
// asked to keep going, until the time is up). A finding leaves the run's files (log, stderr, screenshots) behind.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "tests/monkey/action_stream.h"
#include "tests/monkey/x_client.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_sandbox.h"
#include "tools/demo-forum/demo_forum.h"

namespace pindora::monkey {

struct MonkeyOptions {
    std::uint64_t seed = 0;
    std::chrono::seconds duration{60};
    long maxActions = -1;     // -1: as many as the time allows
    std::string program;      // the binary to drive
    int forumPort = 0;        // 0: any free port
    bool compositor = false;  // start with xcompmgr running
    bool underGdb = false;    // run the program under gdb, for a backtrace of a crash
    bool keepGoing = false;   // go on after a finding (the program restarted when needed)
    bool verbose = false;     // print every action
};

class MonkeyRun {
public:
    explicit MonkeyRun(MonkeyOptions options);
    ~MonkeyRun();
    // 0: nothing found; 1: something found (reported on stderr); 2: the run could not start.
    int run();

private:
    bool setUp();
    bool launch();
    bool waitForMainWindow(std::chrono::milliseconds timeout);
    void prepare();
    // Puts a platform dialog away in place of the action; true when there was one.
    bool dismissDialog(const Action& action, const ProgramWindows& windows);
    void perform(const Action& action);
    void performPointer(const Action& action, const ProgramWindows& windows);
    void performWindowAction(const Action& action, const ProgramWindows& windows);
    void performForum(const Action& action);
    // Closes the program the action's way and starts it again; false with a finding.
    bool closeAndRelaunch(const Action& action, const ProgramWindows& windows, bool relaunch = true);
    std::optional<QPoint> pointFor(const Action& action, const ProgramWindows& windows) const;
    // False with a finding when the program crashed, reported an error, stopped answering or
    // left the pointer grabbed.
    bool check();
    // False with a finding when a click in place or a drag on a control moved or sized the window.
    bool stayedInPlace(const Action& action, const ProgramWindows& before);
    std::optional<std::string> newSanitizerReport();
    // Records a finding; false.
    bool found(const std::string& what);
    // After a finding: lets the pointer go, starts the program again if it is gone or hangs.
    bool recover();
    // Logs the main window's place and size when they changed.
    void noteWindowChange();
    void note(const std::string& line);

    MonkeyOptions options_;
    std::optional<ProgramSandbox> sandbox_;
    std::filesystem::path stderrPath_;
    e2e::XDisplay display_;
    std::unique_ptr<demo::DemoForum> forum_;
    int forumPort_ = 0;
    std::chrono::milliseconds forumLatency_{0};
    std::unique_ptr<e2e::ChildProcess> program_;
    XClient x_;
    std::ofstream log_;
    std::deque<std::string> recent_;
    std::uintmax_t stderrRead_ = 0;
    long actionNumber_ = 0;
    int launches_ = 0;
    int saves_ = 0;
    QRect lastMain_;
    int findings_ = 0;
    bool keepScratch_ = false;
};

}  // namespace pindora::monkey
