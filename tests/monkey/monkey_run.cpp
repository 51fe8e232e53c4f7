/*
 * Drives the program under a virtual display with a seeded action stream and records what goes
 * wrong. setUp builds the sandbox, display, XTest connection and demo forum, then launches the
 * program. run() draws each action and, after prepare() restores the window, closes, dismisses a
 * dialog or performs it. check() then looks for an exit, a report on stderr, an unanswered ping or
 * a stuck pointer grab. Every problem goes through found(), which keeps the sandbox, saves a
 * screenshot and prints the replay command. Each launch appends to one stderr.log, and
 * newSanitizerReport reads it from stderrRead_ onward, so output already seen is not reported
 * again.
 */
#include "tests/monkey/monkey_run.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>

namespace pindora::monkey {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void sleepMs(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// The main window's parts, in window pixels, for a window `width` wide (the title-bar buttons
// keep their distance from the right edge; everything else from the top left).
constexpr std::array<int, 5> kTitleButtonOffsets = {49, 76, 103, 130, 158};
// Paired with kTitleButtonOffsets by position; titleButton(n) uses entry n - 1 of each.
constexpr std::array<int, 5> kTitleButtonWidths = {39, 27, 27, 27, 28};
constexpr QPoint kPageOrigin(10, 121);
// Thumbnail and category corners are offsets from kPageOrigin; categories add a further (7, 426).
constexpr std::array<QPoint, 6> kThumbnails = {{{6, 9}, {213, 9}, {422, 9}, {6, 217}, {213, 218}, {422, 218}}};
constexpr std::array<QPoint, 6> kCategories = {{{7, 13}, {95, 13}, {191, 13}, {95, 38}, {7, 38}, {191, 38}}};
// Link rectangles are in page coordinates and are translated by kPageOrigin in pointFor.
const std::array<QRect, 5> kLinks = {{QRect(510, 471, 112, 32), QRect(94 + 95, 95 + 63, 98, 17),
                                      QRect(182, 343, 289, 55), QRect(54 + 213, 63 + 178, 80, 24),
                                      QRect(114, 362, 412, 45)}};

// check() treats a popup of this width as the message box, which holds no pointer grab.
constexpr int kMessageBoxWidth = 300;

// Buttons keep their distance from the right edge: button 1 on a 650-wide window spans x 601 to
// 639, y 1 to 19.
QRect titleButton(int number, int width) {
    return QRect(width - kTitleButtonOffsets[number - 1], 1, kTitleButtonWidths[number - 1], 19);
}

// Scales by width - 1 and height - 1 so a fraction below 1 stays inside: fx 0.5 on a 200-wide rect
// gives x + 99.
QPoint inside(const QRect& rect, double fx, double fy) {
    return rect.topLeft() +
           QPoint(static_cast<int>(fx * (rect.width() - 1)), static_cast<int>(fy * (rect.height() - 1)));
}

// Faults the forum can be given, and the requests they hit.
constexpr std::array<demo::Fault, 8> kFaults = {
    demo::Fault::ResetMidBody, demo::Fault::TruncatedBody, demo::Fault::MalformedStatus, demo::Fault::Stall,
    demo::Fault::HugeBody,     demo::Fault::NotImage,      demo::Fault::PngBomb,         demo::Fault::GifBomb};
// Indexed by Action::count: 0 hits the list requests, 1 the attachment (thumbnail) requests.
constexpr std::array<const char*, 2> kFaultPrefixes = {"/plugin.php?id=waterfall:threads", "/data/attachment"};

// What a sanitizer, the C++ runtime or gdb write when something went wrong.
constexpr std::array<const char*, 8> kReportMarks = {"ERROR: AddressSanitizer",
                                                     "ERROR: LeakSanitizer",
                                                     "runtime error:",
                                                     "WARNING: ThreadSanitizer",
                                                     "Program received signal",
                                                     "terminate called",
                                                     "SUMMARY: UndefinedBehaviorSanitizer",
                                                     "Segmentation fault"};

// Writes the X geometry form, width x height + x + y.
std::string rectText(const QRect& rect) {
    std::ostringstream text;
    text << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
    return text.str();
}

// The program's windows in one line: "main 650x667+50+50, popups 300x140+225+313, dialogs none".
std::string windowsText(const ProgramWindows& windows) {
    std::string text =
        "main " + (windows.main ? rectText(windows.main->rect) + (windows.mainIconic ? " minimised" : "") : "none");
    // Walks both lists through pointers, so the popups and dialogs are not copied.
    for (const auto& [name, list] :
         {std::pair{", popups", &windows.popups}, std::pair{", dialogs", &windows.dialogs}}) {
        text += name;
        if (list->empty()) text += " none";
        for (const ProgramWindow& window : *list) text += " " + rectText(window.rect);
    }
    return text;
}

}  // namespace

MonkeyRun::MonkeyRun(MonkeyOptions options) : options_(std::move(options)) {}

// The program and forum are stopped before their files are removed; the sandbox stays when a
// finding or a failed setUp set keepScratch_.
MonkeyRun::~MonkeyRun() {
    program_.reset();
    forum_.reset();
    if (!keepScratch_ && sandbox_) std::filesystem::remove_all(sandbox_->root());
}

// Flushes actions.log after every line so it survives a crash of the run, and keeps the last 40
// lines for found() to print.
void MonkeyRun::note(const std::string& line) {
    log_ << line << '\n';
    log_.flush();
    recent_.push_back(line);
    if (recent_.size() > 40) recent_.pop_front();
    if (options_.verbose) std::cout << line << std::endl;
}

// Each step depends on the one before, and any failure returns false, which run() turns into exit
// code 2.
bool MonkeyRun::setUp() {
    // The browser a left click opens is the sandbox's recording one: it only writes the address down.
    std::string error;
    sandbox_ = ProgramSandbox::create("pindora_monkey", options_.program, error);
    if (!sandbox_) {
        std::cerr << "pindora-monkey: " << error << "\n";
        return false;
    }
    stderrPath_ = sandbox_->root() / "stderr.log";
    log_.open(sandbox_->root() / "actions.log");

    if (!display_.start(options_.compositor)) {
        std::cerr << "pindora-monkey: Xvfb with openbox" << (options_.compositor ? " and xcompmgr" : "")
                  << " did not start\n";
        return false;
    }
    if (!x_.open(display_.name())) {
        std::cerr << "pindora-monkey: cannot open " << display_.name() << " with XTest\n";
        return false;
    }
    // One desktop: nothing the actions do can move the program's window out of sight that way.
    x_.useOneDesktop();
    demo::DemoForumOptions forumOptions;
    forum_ = std::make_unique<demo::DemoForum>(forumOptions);
    // start returns the port it listens on, or a negative number when it cannot listen.
    forumPort_ = forum_->start(options_.forumPort);
    if (forumPort_ < 0) {
        std::cerr << "pindora-monkey: the demo forum cannot listen on port " << options_.forumPort << "\n";
        return false;
    }
    note("display " + display_.name() + ", forum 127.0.0.1:" + std::to_string(forumPort_) + ", files in " +
         sandbox_->root().string());
    return launch();
}

// Each launch appends to the same stderr.log, starting with a marker line naming the launch and
// the next action number.
bool MonkeyRun::launch() {
    ++launches_;
    {
        // The stream is a temporary, so the marker is written and the file closed before the child
        // starts appending.
        std::ofstream(stderrPath_, std::ios::app)
            << "==== launch " << launches_ << " before action " << actionNumber_ + 1 << "\n";
    }
    const std::string program = sandbox_->program().string();
    // The shell takes the log path as $1, shifts it off and execs the rest with stdout and stderr
    // appended to the log.
    std::vector<std::string> argv = {"/bin/sh", "-c", "log=$1; shift; exec \"$@\" >>\"$log\" 2>&1", "sh",
                                     stderrPath_.string()};
    // Under gdb the program runs in batch mode, all threads' backtraces are printed after it
    // stops, and its own exit code is kept.
    if (options_.underGdb) {
        for (const char* part : {"gdb", "-q", "-batch", "-return-child-result", "-ex", "set pagination off", "-ex",
                                 "run", "-ex", "thread apply all bt 40", "--args"}) {
            argv.push_back(part);
        }
    }
    argv.push_back(program);
    // The request log is cleared so the wait below counts only this launch's requests.
    if (forum_) forum_->clearRequests();
    program_ = std::make_unique<e2e::ChildProcess>();
    const bool started =
        program_->start(argv, sandbox_->environment(display_.name(), "127.0.0.1:" + std::to_string(forumPort_)));
    // A window must appear within 20 s, or 60 s under gdb; otherwise the run cannot go on.
    if (!started || !waitForMainWindow(options_.underGdb ? 60s : 20s)) {
        std::cerr << "pindora-monkey: the program's window did not appear\n";
        return false;
    }
    // Replays go better when the first page has come in (the list and its six thumbnails)
    // before the first action, as it has for a user; a slow or broken forum is not waited for.
    const auto end = Clock::now() + 3s;
    while (forum_ && forum_->requests().size() < 7 && Clock::now() < end) sleepMs(50);
    // A short extra wait follows, with or without the first page, before the first action.
    sleepMs(300);
    note("launch " + std::to_string(launches_));
    return true;
}

// A main window counts as shown only once it is wider than 1 px; a program that has exited fails
// at once instead of waiting out the timeout.
bool MonkeyRun::waitForMainWindow(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        const ProgramWindows windows = x_.programWindows();
        if (windows.main && windows.main->rect.width() > 1) return true;
        if (program_ && !program_->running()) return false;
        sleepMs(50);
    }
    return false;
}

// The seed is printed before anything can fail, so every run can be replayed.
int MonkeyRun::run() {
    std::cout << "pindora-monkey: seed " << options_.seed << " (replay: --seed " << options_.seed << ")" << std::endl;
    if (!setUp()) {
        keepScratch_ = true;
        return 2;
    }
    ActionStream stream(options_.seed);
    const auto end = Clock::now() + options_.duration;
    // A negative maxActions means no limit, so only the duration ends the loop.
    while (Clock::now() < end && (options_.maxActions < 0 || actionNumber_ < options_.maxActions)) {
        const Action action = stream.next();
        ++actionNumber_;
        note(std::to_string(actionNumber_) + ": " + describe(action));
        // prepare() runs before the windows are read, so the snapshot shows the restored window.
        prepare();
        const ProgramWindows windows = x_.programWindows();
        bool healthy = true;
        if (action.kind == ActionKind::Close) {
            healthy = closeAndRelaunch(action, windows);
        } else if (dismissDialog(action, windows)) {
            healthy = check();
        } else {
            perform(action);
            // stayedInPlace runs only when check() passed, since && stops at the first failure.
            healthy = check() && stayedInPlace(action, windows);
        }
        // The first unhealthy action ends the run unless --keep-going is set and recover()
        // succeeds.
        if (!healthy && (!options_.keepGoing || !recover())) break;
        noteWindowChange();
    }
    // The closing check runs only on a clean run. Its result is not kept, but a failure goes
    // through found(), which raises findings_ and so the exit code.
    if (findings_ == 0) {
        // The end of the run is a close by the window manager, which must end the program cleanly.
        Action last;
        last.kind = ActionKind::Close;
        last.variant = 1;
        note("end: close by the window manager");
        closeAndRelaunch(last, x_.programWindows(), false);
    }
    std::cout << "pindora-monkey: seed " << options_.seed << ": " << actionNumber_ << " actions, " << launches_
              << " launches, " << findings_ << " findings" << std::endl;
    return findings_ == 0 ? 0 : 1;
}

// Returns true whenever the check does not apply; a moved window goes through found(), which
// returns false.
bool MonkeyRun::stayedInPlace(const Action& action, const ProgramWindows& before) {
    // A click in place never moves the window (the maximise and minimise buttons change it on
    // purpose), and neither does a drag that starts on a child control.
    const bool click = action.kind == ActionKind::Click &&
                       !(action.target == Target::TitleButton && (action.index == 2 || action.index == 3));
    const bool dragOnControl =
        action.kind == ActionKind::Drag &&
        (action.target == Target::Thumbnail || action.target == Target::Category || action.target == Target::Paging ||
         action.target == Target::Link || action.target == Target::Page);
    if (!click && !dragOnControl) return true;
    // No verdict is possible when the window was missing, minimised or behind a dialog before the
    // action.
    if (!before.main || before.mainIconic || !before.dialogs.empty()) return true;
    const ProgramWindows after = x_.programWindows();
    if (!after.main || after.mainIconic || after.main->rect == before.main->rect) return true;
    return found("the window went from " + rectText(before.main->rect) + " to " + rectText(after.main->rect) +
                 " on a " + (click ? "click in place" : "drag that started on a control"));
}

// Logs the main window only when its geometry changes; a missing or minimised window is an invalid
// QRect, logged as hidden.
void MonkeyRun::noteWindowChange() {
    const ProgramWindows windows = x_.programWindows();
    const QRect main = windows.main && !windows.mainIconic ? windows.main->rect : QRect();
    if (main != lastMain_) note("  main window " + (main.isValid() ? rectText(main) : std::string("hidden")));
    lastMain_ = main;
}

// Escape first, and a left click on the desktop only when the pointer is still grabbed. The
// program counts as recovered if it runs and its main window answers a ping within 1 s; otherwise
// it is restarted.
bool MonkeyRun::recover() {
    // The window manager ends a move or resize on Escape, or at the next click: one on the bare
    // desktop when there is some, so that it starts nothing new.
    x_.keys("Escape");
    sleepMs(100);
    if (x_.pointerGrabbed()) {
        Action outside;
        outside.target = Target::Outside;
        if (const std::optional<QPoint> point = pointFor(outside, x_.programWindows())) {
            x_.moveTo(*point);
            x_.press(1);
            x_.release(1);
            sleepMs(200);
        }
    }
    const ProgramWindows windows = x_.programWindows();
    if (program_->running() && windows.main && x_.answersPing(windows.main->id, 1s)) return true;
    program_.reset();
    note("  restart after the finding");
    return launch();
}

// A minimised main window is activated and given up to 2 s to come back before its geometry is
// checked.
void MonkeyRun::prepare() {
    ProgramWindows windows = x_.programWindows();
    if (!windows.main) return;
    if (windows.mainIconic) {
        x_.activate(windows.main->id);
        const auto end = Clock::now() + 2s;
        while (Clock::now() < end && x_.programWindows().mainIconic) sleepMs(50);
        windows = x_.programWindows();
    }
    // Keep most of the window on the screen, so that the actions land on it.
    const QRect main = windows.main ? windows.main->rect : QRect();
    const QRect visible = main.intersected(x_.screen());
    // Moved back to (50, 50) when less than half is on screen: a 650x667 window with 300x667
    // visible gives 400200 < 433550.
    if (main.isValid() && visible.width() * visible.height() * 2 < main.width() * main.height()) {
        x_.moveWindow(windows.main->id, QPoint(50, 50));
        sleepMs(200);
    }
}

// Returns true when a dialog was handled, so run() performs nothing else. action.fx picks the
// handling: below 0.4 Escape, below 0.7 a save into the sandbox desktop, otherwise a close by the
// window manager.
bool MonkeyRun::dismissDialog(const Action& action, const ProgramWindows& windows) {
    if (windows.dialogs.empty()) return false;
    // A platform dialog (the save dialog) is put away, not clicked at random: its folder view
    // could delete or move files.
    const ProgramWindow& dialog = windows.dialogs.front();
    x_.activate(dialog.id);
    sleepMs(200);
    if (action.fx < 0.4) {
        note("  dialog " + rectText(dialog.rect) + ": Escape");
        x_.keys("Escape");
    } else if (action.fx < 0.7) {
        // saves_ numbers each save, so every saved file gets its own name.
        const std::string target = (sandbox_->desktop() / ("saved_" + std::to_string(++saves_) + ".jpg")).string();
        note("  dialog " + rectText(dialog.rect) + ": save as " + target);
        x_.moveTo(dialog.rect.center());
        x_.keys("Control_L+a");
        display_.type(target);
        x_.keys("Return");
    } else {
        note("  dialog " + rectText(dialog.rect) + ": closed by the window manager");
        x_.closeWindow(dialog.id);
    }
    sleepMs(300);
    return true;
}

// Parts are laid out in window pixels and shifted by the main window's corner at the end. Popup
// and Outside points are returned as they are, in the same coordinates as the window rectangles.
std::optional<QPoint> MonkeyRun::pointFor(const Action& action, const ProgramWindows& windows) const {
    if (!windows.main) return std::nullopt;
    const QRect main = windows.main->rect;
    const int width = main.width();
    QRect part;  // in window pixels
    switch (action.target) {
    case Target::Anywhere: part = QRect(0, 0, width, main.height()); break;
    case Target::TitleBar: part = QRect(4, 2, std::max(10, width - 170), 24); break;
    case Target::TitleButton: part = titleButton(action.index, width); break;
    case Target::NavItem: part = QRect((action.index - 1) * 78 + 8, 30, 76, 71); break;
    case Target::SkinButton: part = QRect(width - 30, 70, 28, 22); break;
    case Target::Page: part = QRect(kPageOrigin, QSize(630, 511)); break;
    case Target::Thumbnail: part = QRect(kPageOrigin + kThumbnails[action.index - 1], QSize(200, 200)); break;
    case Target::Category:
        part = QRect(kPageOrigin + QPoint(7, 426) + kCategories[action.index - 1], QSize(80, 24));
        break;
    case Target::Paging: part = QRect(kPageOrigin + QPoint(action.index == 1 ? 307 : 403, 443), QSize(80, 32)); break;
    case Target::Link: part = kLinks[action.index - 1].translated(kPageOrigin); break;
    case Target::Popup:
        // With no popup open, a popup action falls back to the whole main window.
        if (windows.popups.empty()) {
            part = QRect(0, 0, width, main.height());
            break;
        }
        return inside(windows.popups[action.index % windows.popups.size()].rect, action.fx, action.fy);
    case Target::Outside: {
        // The widest free strip of the screen beside the window.
        const QRect screen = x_.screen();
        // Three strips are tried: left of, right of and below the window; none above it.
        const QRect strips[] = {QRect(0, 0, main.left(), screen.height()),
                                QRect(main.right() + 1, 0, screen.width() - main.right() - 1, screen.height()),
                                QRect(0, main.bottom() + 1, screen.width(), screen.height() - main.bottom() - 1)};
        const QRect* widest = &strips[0];
        for (const QRect& strip : strips) {
            if (strip.width() * strip.height() > widest->width() * widest->height()) widest = &strip;
        }
        // No point is returned when even the widest strip is under 2 px in either direction.
        if (widest->width() < 2 || widest->height() < 2) return std::nullopt;
        return inside(*widest, action.fx, action.fy);
    }
    }
    QPoint point = inside(part, action.fx, action.fy);
    // The close button is the Close action's alone.
    if (titleButton(1, width).adjusted(-2, -2, 2, 3).contains(point)) point.ry() += 26;
    return main.topLeft() + point;
}

// Every action is followed by 60 ms, so its effects can settle before check().
void MonkeyRun::perform(const Action& action) {
    const ProgramWindows windows = x_.programWindows();
    switch (action.kind) {
    case ActionKind::Click:
    case ActionKind::DoubleClick:
    case ActionKind::Drag:
    case ActionKind::Wheel: performPointer(action, windows); break;
    case ActionKind::Key: x_.keys(action.key); break;
    case ActionKind::Minimise:
    case ActionKind::Maximise:
    case ActionKind::WmMove:
    case ActionKind::WmResize: performWindowAction(action, windows); break;
    case ActionKind::Forum: performForum(action); break;
    case ActionKind::Compositor:
        if (display_.hasCompositor()) {
            display_.stopCompositor();
        } else {
            display_.startCompositor();
        }
        note(std::string("  compositor ") + (display_.hasCompositor() ? "on" : "off"));
        break;
    case ActionKind::Pause: sleepMs(action.delayMs); break;
    case ActionKind::Close: break;  // run() closes
    }
    sleepMs(60);
}

void MonkeyRun::performPointer(const Action& action, const ProgramWindows& windows) {
    const std::optional<QPoint> point = pointFor(action, windows);
    if (!point) return;
    // On the bare desktop openbox opens its own menus at the right and middle buttons (which
    // can end openbox) and turns the wheel into a change of desktop: only the left button there.
    const bool desktop = action.target == Target::Outside;
    // A wheel turn over the desktop is dropped, and any other button there becomes the left one.
    if (desktop && action.kind == ActionKind::Wheel) return;
    const int button = desktop ? 1 : action.button;
    x_.moveTo(*point);
    sleepMs(30);
    switch (action.kind) {
    case ActionKind::Click:
        x_.press(button);
        sleepMs(action.delayMs);
        x_.release(button);
        break;
    case ActionKind::DoubleClick:
        // A double click always uses the left button, whatever button was drawn.
        x_.press(1);
        x_.release(1);
        sleepMs(action.delayMs);
        x_.press(1);
        x_.release(1);
        break;
    case ActionKind::Drag:
        x_.press(button);
        for (int step = 1; step <= action.steps; ++step) {
            sleepMs(25);
            // Integer steps reach the full offset on the last one: dx 100 in 3 steps moves by 33,
            // 66, then 100.
            x_.moveTo(*point + QPoint(action.dx * step / action.steps, action.dy * step / action.steps));
        }
        sleepMs(action.delayMs);
        x_.release(button);
        break;
    case ActionKind::Wheel:
        for (int turn = 0; turn < action.count; ++turn) {
            // Uses action.button (4 or 5) directly, since wheel turns on the desktop returned
            // above.
            x_.press(action.button);
            x_.release(action.button);
            sleepMs(30);
        }
        break;
    default: break;
    }
}

// Minimise is always undone by activating the window after the drawn delay. Maximise variant 2
// double-clicks the same free title-bar part that TitleBar aims at.
void MonkeyRun::performWindowAction(const Action& action, const ProgramWindows& windows) {
    if (!windows.main) return;
    const ProgramWindow& main = *windows.main;
    const auto clickAt = [this](QPoint point, int clicks) {
        x_.moveTo(point);
        sleepMs(30);
        for (int click = 0; click < clicks; ++click) {
            x_.press(1);
            x_.release(1);
            sleepMs(40);
        }
    };
    switch (action.kind) {
    case ActionKind::Minimise:
        if (action.variant == 0) {
            clickAt(main.rect.topLeft() + titleButton(3, main.rect.width()).center(), 1);
        } else {
            x_.minimise(main.id);
        }
        sleepMs(action.delayMs);
        x_.activate(main.id);
        break;
    case ActionKind::Maximise:
        if (action.variant == 0) {
            clickAt(main.rect.topLeft() + titleButton(2, main.rect.width()).center(), 1);
        } else if (action.variant == 1) {
            x_.toggleMaximised(main.id);
        } else {
            clickAt(main.rect.topLeft() +
                        inside(QRect(4, 2, std::max(10, main.rect.width() - 170), 24), action.fx, action.fy),
                    2);
        }
        break;
    case ActionKind::WmMove:
    case ActionKind::WmResize: {
        const bool move = action.kind == ActionKind::WmMove;
        if (action.variant == 0) {
            const QRect screen = x_.screen();
            if (move) {
                // The fractions place the window within the free space, so a move request never
                // puts it partly off screen.
                x_.moveWindow(main.id,
                              QPoint(static_cast<int>(action.fx * std::max(0, screen.width() - main.rect.width())),
                                     static_cast<int>(action.fy * std::max(0, screen.height() - main.rect.height()))));
            } else {
                // A resize request adds (dx, dy) to the current size, which may shrink the window.
                x_.resizeWindow(main.id, main.rect.size() + QSize(action.dx, action.dy));
            }
            break;
        }
        // Openbox's bindings: Alt + left drag moves, Alt + right drag resizes.
        const int button = move ? 1 : 3;
        const QPoint start = main.rect.topLeft() + inside(QRect(QPoint(0, 0), main.rect.size()), action.fx, action.fy);
        x_.moveTo(start);
        // Alt goes down before the button and up after it, so the window manager sees the whole
        // drag as an Alt binding.
        x_.keyDown("Alt_L");
        sleepMs(30);
        x_.press(button);
        for (int step = 1; step <= action.steps; ++step) {
            sleepMs(25);
            x_.moveTo(start + QPoint(action.dx * step / action.steps, action.dy * step / action.steps));
        }
        x_.release(button);
        x_.keyUp("Alt_L");
        break;
    }
    default: break;
    }
    sleepMs(150);
}

// The six variants set latency, add a fault, clear all faults, stop the forum, or start it again
// (5 also drops latency). forumLatency_ outlives the forum, so a restarted one gets the latency
// back.
void MonkeyRun::performForum(const Action& action) {
    switch (action.variant) {
    case 0:
        forumLatency_ = std::chrono::milliseconds(action.delayMs);
        if (forum_) forum_->setLatency(forumLatency_);
        break;
    case 1:
        // count picks which requests fail and index which fault, both drawn in ActionStream::next.
        if (forum_) forum_->addFault(kFaultPrefixes[action.count], kFaults[action.index]);
        break;
    case 2:
        if (forum_) forum_->clearFaults();
        break;
    case 3:
        forum_.reset();  // connections are refused until it is back
        break;
    case 4:
    case 5:
        if (!forum_) {
            auto forum = std::make_unique<demo::DemoForum>();
            // A restarted forum is kept only if it gets the same port, since the program was
            // launched with that address.
            if (forum->start(forumPort_) == forumPort_) forum_ = std::move(forum);
        }
        if (forum_) {
            if (action.variant == 5) forumLatency_ = 0ms;
            forum_->clearFaults();
            forum_->setLatency(forumLatency_);
        }
        break;
    default: break;
    }
    note(std::string("  forum ") + (forum_ ? "up" : "down") + ", latency " + std::to_string(forumLatency_.count()) +
         " ms");
}

// Closes the program by the drawn route and waits up to 10 s for it to exit; with relaunch false,
// as at the end of run(), it is not started again.
bool MonkeyRun::closeAndRelaunch(const Action& action, const ProgramWindows& windows, bool relaunch) {
    note("  windows: " + windowsText(windows));
    if (windows.main) {
        const ProgramWindow& main = *windows.main;
        if (action.variant == 0) {
            x_.moveTo(main.rect.topLeft() + titleButton(1, main.rect.width()).center());
            sleepMs(30);
            x_.press(1);
            sleepMs(40);
            x_.release(1);
        } else if (action.variant == 1) {
            x_.closeWindow(main.id);
        } else {
            x_.activate(main.id);
            sleepMs(100);
            x_.keys("Alt_L+F4");
        }
    }
    // If it has not exited and its main window is gone, that is a finding; if the window is still
    // there, the close counts as refused and check() decides.
    const std::optional<int> code = program_->waitForExit(10s);
    if (!code) {
        // The close may be refused while a modal dialog is up; a program whose windows are gone
        // but which does not end is stuck in its exit.
        if (!x_.programWindows().main) return found("the program's windows are gone but it did not end within 10 s");
        note("  the close did not end the program (windows: " + std::to_string(x_.programWindows().popups.size()) +
             " popups, " + std::to_string(x_.programWindows().dialogs.size()) + " dialogs)");
        return check();
    }
    // stderr is read even on a clean exit, since a sanitizer can report at exit while still
    // returning 0.
    const std::optional<std::string> report = newSanitizerReport();
    if (*code != 0) {
        // Codes 129 to 159 are read as 128 plus a signal number, so 134 is shown as signal 6.
        // Under gdb the code is the child's own result as gdb returns it, so it is not read that
        // way.
        const bool signal = *code > 128 && *code < 160 && !options_.underGdb;
        return found("closing ended the program with exit code " + std::to_string(*code) +
                     (signal ? " (signal " + std::to_string(*code - 128) + ")" : "") + (report ? "\n" + *report : ""));
    }
    if (report) return found("report at close:\n" + *report);
    note("  closed with exit code 0");
    if (relaunch && !launch()) return found("the program did not start again");
    return true;
}

// Reads stderr.log from stderrRead_ onward. On the first report mark found it moves past
// everything read and returns the text from the line start at or before 200 bytes ahead of the
// mark, up to 6000 characters.
std::optional<std::string> MonkeyRun::newSanitizerReport() {
    std::ifstream in(stderrPath_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(stderrRead_));
    const std::string added((std::istreambuf_iterator<char>(in)), {});
    for (const char* mark : kReportMarks) {
        const std::size_t at = added.find(mark);
        if (at != std::string::npos) {
            stderrRead_ += added.size();
            const std::size_t from = added.rfind('\n', at > 200 ? at - 200 : 0);
            return added.substr(from == std::string::npos ? 0 : from, 6000);
        }
    }
    // Keep an unfinished last line for the next look.
    const std::size_t lastLine = added.rfind('\n');
    // Moves only past the last complete line, so a mark split over two writes is seen whole next
    // time.
    if (lastLine != std::string::npos) stderrRead_ += lastLine + 1;
    return std::nullopt;
}

// The order matters: an exit is reported before stderr reports, and both before the ping and
// pointer checks, which need a running program.
bool MonkeyRun::check() {
    if (!program_->running()) {
        // Let the sanitizer or gdb finish writing.
        sleepMs(500);
        const std::optional<int> code = program_->waitForExit(100ms);
        const std::optional<std::string> report = newSanitizerReport();
        return found("the program ended without being closed, exit code " + std::to_string(code.value_or(-1)) +
                     (report ? "\n" + *report : ""));
    }
    if (const std::optional<std::string> report = newSanitizerReport()) return found("report on stderr:\n" + *report);

    // The harness releases every button and key first, so nothing it still holds can explain a
    // grab.
    x_.releaseAll();
    ProgramWindows windows = x_.programWindows();
    if (windows.main && !x_.answersPing(windows.main->id, 5s)) {
        // If the program died while the ping went unanswered, check() is run again to report it as
        // an exit.
        if (!program_->running()) return check();
        return found("the window did not answer _NET_WM_PING for 5 s");
    }
    // Every button is up: only an open popup of the program may hold the pointer, and the
    // window manager's moves end with the button.
    if (x_.pointerGrabbed()) {
        const auto end = Clock::now() + 2s;
        bool grabbed = true;
        while (grabbed && Clock::now() < end) {
            windows = x_.programWindows();
            // A menu or the skin picker holds it while open (the message box does not).
            if (std::any_of(windows.popups.begin(), windows.popups.end(),
                            [](const ProgramWindow& popup) { return popup.rect.width() != kMessageBoxWidth; })) {
                return true;
            }
            sleepMs(100);
            grabbed = x_.pointerGrabbed();
        }
        if (grabbed) {
            // Does the window follow the pointer?
            const QRect before = windows.main ? windows.main->rect : QRect();
            // The pointer moves (37, 23) from the window's centre; a window that moves with it
            // shows a window-manager move that never ended.
            const QPoint pointer = before.center();
            x_.moveTo(pointer + QPoint(37, 23));
            sleepMs(300);
            const ProgramWindows after = x_.programWindows();
            const bool follows = after.main && before.isValid() && after.main->rect != before;
            return found(std::string("the pointer stays grabbed with every button up") +
                         (follows ? ": the window follows the pointer (" + rectText(before) + " -> " +
                                        rectText(after.main->rect) + ")"
                                  : ", with no menu or picker open; the window does not follow the pointer"));
        }
    }
    return true;
}

// Always returns false, so callers can return it as their unhealthy result. The screenshot is
// numbered by findings_, and the replay line limits --actions to the current action.
bool MonkeyRun::found(const std::string& what) {
    keepScratch_ = true;
    ++findings_;
    const std::string screenshot = "screen" + std::to_string(findings_) + ".png";
    display_.screenshot().save(QString::fromStdString((sandbox_->root() / screenshot).string()));
    note("FOUND: " + what);
    note("  windows: " + windowsText(x_.programWindows()));
    std::cerr << "pindora-monkey: seed " << options_.seed << ", action " << actionNumber_ << ": " << what << "\n"
              << "last actions:\n";
    for (const std::string& line : recent_) std::cerr << "  " << line << "\n";
    std::cerr << "files: " << sandbox_->root().string() << " (actions.log, stderr.log, " << screenshot << ")\n"
              << "replay: --seed " << options_.seed << " --actions " << actionNumber_ << std::endl;
    return false;
}

}  // namespace pindora::monkey
