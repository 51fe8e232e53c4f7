/*
 * Starts and watches child processes with fork and exec, runs X command-line tools to their end
 * while collecting their output, and builds a private X display from them. XDisplay::start
 * launches Xvfb, then openbox, then xcompmgr when asked, and waits for each by polling selection
 * owners through short Xlib connections. Every helper that acts on the display runs a tool through
 * runCommand with DISPLAY set to name_, so startServer must have set name_ before any of them is
 * used. ChildProcess keeps the decoded exit status once waitpid has reaped the child, and kill
 * goes from SIGTERM to SIGKILL.
 */
#include "tests/support/desktop_session.h"

#include <QRegularExpression>
#include <QString>

#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/support/sleep_until.h"

// After the Qt headers: Xlib's macros (Bool, None, Status) would clash with them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace pindora::e2e {
namespace {

// Copies this process's environment into a sorted map, then applies the changes: an empty value
// erases the name, any other value adds or replaces it. Entries with no '=' are dropped. For
// example {"DISPLAY": ":205"} gives every inherited variable plus DISPLAY=:205, in name order.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> all;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) all[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value.empty()) {
            all.erase(name);
        } else {
            all[name] = value;
        }
    }
    std::vector<std::string> merged;
    for (const auto& [name, value] : all) merged.push_back(name + "=" + value);
    return merged;
}

// Polls the X server (every 50 ms, at most `timeout`) until `done` holds.
bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return sleepUntil(done, timeout, std::chrono::milliseconds(50));
}

// Whether the selection `name` (WM_S0, _NET_WM_CM_S0) has an owner on the display; a short
// connection of its own for each question, so that nothing stays open when the server goes.
bool selectionOwned(const std::string& display, const std::string& name) {
    // Returns false when the display cannot be opened, so a caller's poll simply asks again on its
    // next round.
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return false;
    const Atom selection = XInternAtom(connection, name.c_str(), False);
    const bool owned = XGetSelectionOwner(connection, selection) != None;
    XCloseDisplay(connection);
    return owned;
}

// Whether the root window carries `_NET_SUPPORTING_WM_CHECK`: the window manager has set up its
// hints and manages windows from now on.
bool supportingWindowManagerSet(const std::string& display) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return false;
    const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Asks for one 32-bit item of the root window's property; only a window-typed value with
    // exactly one item counts, and the returned data is freed whatever the outcome.
    const int result = XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &remaining, &data);
    const bool set = result == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    XCloseDisplay(connection);
    return set;
}

// A normal exit gives its code and death by a signal gives 128 plus the signal number, so SIGKILL
// (9) gives 137; anything else gives -1.
int decodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

bool ChildProcess::start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                         int stdoutFd) {
    // The argument and environment strings are built before fork, so the child only follows
    // pointers into them; args casts away const because execvpe takes char* const*.
    std::vector<std::string> envText = mergedEnvironment(environment);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : envText) envp.push_back(entry.data());
    envp.push_back(nullptr);

    // fork and exec rather than posix_spawn: the child asks to be ended with the test, so that
    // no X server or program outlives a test binary that crashed. Only async-signal-safe calls
    // run between fork and exec.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The child is killed when its parent dies; the getppid check covers a parent that died
        // before prctl ran, after which the child would have a new parent and must not run on.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        if (stdoutFd >= 0) dup2(stdoutFd, STDOUT_FILENO);
        // Standard input comes from /dev/null, so a child that reads gets end of file rather than
        // the test's own input.
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        execvpe(args[0], args.data(), envp.data());
        // Reached only when execvpe failed; 127 becomes the exit code that waitForExit reports.
        _exit(127);
    }
    pid_ = pid;
    // Clears a status left by an earlier child, so running() asks waitpid about the new pid.
    status_.reset();
    return true;
}

bool ChildProcess::running() {
    // A child never started, or already reaped and its status stored, reports not running without
    // a second waitpid on a pid that is gone.
    if (pid_ < 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = decodeStatus(status);
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    // Polls running() every 20 ms; running() stores status_ when it reaps the child, so the value
    // returned is the one it decoded.
    if (!sleepUntil([this] { return !running(); }, timeout, std::chrono::milliseconds(20))) return std::nullopt;
    return status_;
}

void ChildProcess::kill() {
    // SIGTERM first with two seconds to end, then SIGKILL and another two seconds.
    if (!running()) return;
    ::kill(pid_, SIGTERM);
    if (!waitForExit(std::chrono::milliseconds(2000))) {
        ::kill(pid_, SIGKILL);
        waitForExit(std::chrono::milliseconds(2000));
    }
}

std::optional<std::string> runCommand(const std::vector<std::string>& argv,
                                      const std::map<std::string, std::string>& environment) {
    int pipeFds[2];
    // Both ends close on exec; dup2 gives the child a stdout that does not, so the child keeps
    // only that one writer. Closing the parent's write end below lets read return 0 once the child
    // is gone.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    ChildProcess child;
    const bool started = child.start(argv, environment, pipeFds[1]);
    close(pipeFds[1]);
    std::string output;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Reads until end of file, a read error, a poll timeout with the child already ended, or 20
    // seconds.
    while (started && std::chrono::steady_clock::now() < end) {
        pollfd ready{pipeFds[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            if (!child.running()) break;
            continue;
        }
        char buffer[65536];
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count <= 0) break;
        output.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeFds[0]);
    // Output is returned only for exit code 0; a failed start, a child still running after five
    // more seconds, or any other code gives nothing. A child left running is killed by
    // ChildProcess's destructor.
    const std::optional<int> code = started ? child.waitForExit(std::chrono::seconds(5)) : std::nullopt;
    if (!code || *code != 0) return std::nullopt;
    return output;
}

bool XDisplay::start(bool withCompositor) {
    // The window manager and compositor are started with env(), which needs the name_ that
    // startServer sets.
    if (!startServer() || !startWindowManager()) return false;
    return !withCompositor || startCompositor();
}

bool XDisplay::startWindowManager() {
    // openbox with the configuration it ships with, so that a user's own one changes nothing.
    std::vector<std::string> argv = {"openbox", "--sm-disable"};
    const std::string shipped = "/etc/xdg/openbox/rc.xml";
    if (std::filesystem::exists(shipped)) argv.insert(argv.end(), {"--config-file", shipped});
    if (!windowManager_.start(argv, env())) return false;
    // The wait ends early when openbox exits; success needs it still running once its selection
    // and hint are in place.
    return pollUntil([this] { return hasWindowManager() || !windowManager_.running(); }, std::chrono::seconds(10)) &&
           windowManager_.running();
}

bool XDisplay::hasWindowManager() const { return selectionOwned(name_, "WM_S0") && supportingWindowManagerSet(name_); }

bool XDisplay::startCompositor() {
    // A compositor that is already running is not started twice; the answer then rests on the
    // selection alone.
    if (compositor_.running()) return hasCompositor();
    if (!compositor_.start({"xcompmgr"}, env())) return false;
    return pollUntil([this] { return hasCompositor() || !compositor_.running(); }, std::chrono::seconds(10)) &&
           compositor_.running();
}

bool XDisplay::stopCompositor() {
    compositor_.kill();
    return pollUntil([this] { return !hasCompositor(); }, std::chrono::seconds(5));
}

bool XDisplay::hasCompositor() const { return selectionOwned(name_, "_NET_WM_CM_S0"); }

bool XDisplay::startServer() {
    // A display number far from the usual ones (other programs on the machine may ask for :0 or
    // :99 by number); the server reports through -displayfd when it is ready. -noreset: by
    // default the server resets when its last client leaves, and a program started during that
    // reset (the relaunch after a close) cannot connect.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Spreads numbers over 200 to 899 by pid and attempt: pid 1000 gives 200 + 7000 % 700 =
        // 200 on attempt 0 and 200 + 7037 % 700 = 237 on attempt 1.
        const int number = 200 + static_cast<int>((getpid() * 7 + attempt * 37) % 700);
        // A lock file means another server holds that number, so the next attempt is tried.
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
        int pipeFds[2];
        // A plain pipe, not close-on-exec: Xvfb must inherit the write end under the number it is
        // given in -displayfd.
        if (pipe(pipeFds) != 0) return false;
        const std::string screenGeometry =
            std::to_string(screen_.width()) + "x" + std::to_string(screen_.height()) + "x24";
        const bool started =
            server_.start({"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(pipeFds[1]), "-screen",
                           "0", screenGeometry, "-nolisten", "tcp", "-noreset"});
        // With the parent's write end closed, read returns 0 if Xvfb exits, ending the loop early.
        close(pipeFds[1]);
        std::string reported;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (started && std::chrono::steady_clock::now() < end && reported.find('\n') == std::string::npos) {
            pollfd ready{pipeFds[0], POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[32];
            const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
            if (count <= 0) break;
            reported.append(buffer, static_cast<std::size_t>(count));
        }
        close(pipeFds[0]);
        // Xvfb writes the display number and a newline to the displayfd once it accepts
        // connections; without the newline the server is killed and another number tried, up to 20
        // times.
        if (reported.find('\n') != std::string::npos) {
            name_ = ":" + std::to_string(number);
            return true;
        }
        server_.kill();
    }
    return false;
}

QImage XDisplay::screenshot() const {
    // import writes the root window as PNG to standard output; a failed run gives a null image.
    const std::optional<std::string> png = runCommand({"import", "-window", "root", "png:-"}, env());
    if (!png) return {};
    return QImage::fromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

void XDisplay::moveMouse(int x, int y) const {
    // Without --sync: it would wait for a motion that never comes when the pointer is there already.
    runCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, env());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void XDisplay::click(int x, int y, int button) const {
    moveMouse(x, y);
    runCommand({"xdotool", "click", std::to_string(button)}, env());
}

void XDisplay::key(const std::string& keys) const {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "80"};
    // Each space-separated name becomes its own argument, so "Down Return" presses Down and then
    // Return, 80 ms apart.
    const QStringList names = QString::fromStdString(keys).split(' ', Qt::SkipEmptyParts);
    for (const QString& name : names) argv.push_back(name.toStdString());
    runCommand(argv, env());
}

void XDisplay::type(const std::string& text) const { runCommand({"xdotool", "type", "--delay", "20", text}, env()); }

void XDisplay::press(int button) const { runCommand({"xdotool", "mousedown", std::to_string(button)}, env()); }

void XDisplay::release(int button) const { runCommand({"xdotool", "mouseup", std::to_string(button)}, env()); }

std::vector<XDisplay::Window> XDisplay::programWindowList() const {
    std::vector<Window> windows;
    const std::optional<std::string> ids =
        runCommand({"xdotool", "search", "--onlyvisible", "--class", "pindora"}, env());
    if (!ids) return windows;
    for (const QString& id : QString::fromStdString(*ids).split('\n', Qt::SkipEmptyParts)) {
        if (const std::optional<QRect> rect = windowRect(id.toStdString()))
            windows.push_back({id.toStdString(), *rect});
    }
    return windows;
}

std::vector<QRect> XDisplay::programWindows() const {
    std::vector<QRect> rects;
    for (const Window& window : programWindowList()) rects.push_back(window.rect);
    return rects;
}

std::optional<QRect> XDisplay::windowRect(const std::string& id) const {
    const std::optional<std::string> shell = runCommand({"xdotool", "getwindowgeometry", "--shell", id}, env());
    if (!shell) return std::nullopt;
    std::map<QString, int> values;
    for (const QString& line : QString::fromStdString(*shell).split('\n', Qt::SkipEmptyParts)) {
        const QStringList pair = line.split('=');
        if (pair.size() == 2) values[pair[0]] = pair[1].toInt();
    }
    // getwindowgeometry --shell prints KEY=value lines; a key that is missing reads as 0 through
    // the map's operator[].
    return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

std::string XDisplay::windowTitle(const std::string& id) const {
    // A failed run gives an empty title; trailing newlines from xdotool's output are removed.
    std::string title = runCommand({"xdotool", "getwindowname", id}, env()).value_or("");
    while (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
}

void XDisplay::closeThroughWindowManager(const std::string& id) const {
    // wmctrl asks the window manager (_NET_CLOSE_WINDOW), which sends the window WM_DELETE_WINDOW;
    // xdotool's windowclose would destroy the window behind the program's back instead.
    runCommand({"wmctrl", "-i", "-c", id}, env());
}

void XDisplay::activate(const std::string& id) const {
    runCommand({"wmctrl", "-i", "-a", id}, env());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

QImage XDisplay::clipboardImage() const {
    const std::optional<std::string> png =
        runCommand({"xclip", "-selection", "clipboard", "-t", "image/png", "-o"}, env());
    if (!png) return {};
    // Unlike screenshot, the image keeps the format it was decoded in; a failed xclip run gives a
    // null image.
    return QImage::fromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()), "PNG");
}

}  // namespace pindora::e2e
