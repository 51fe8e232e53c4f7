#pragma once
// Child processes and a private X display for the end-to-end tests: an Xvfb on a display
// number it picks itself with openbox managing it (and, on demand, the xcompmgr compositor), and
// the X tools that act as the user (xdotool), read the screen (import) and read the clipboard
// (xclip). Every wait is bounded; every child is killed when its owner goes away.

#include <QImage>
#include <QRect>
#include <QSize>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pindora::e2e {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { kill(); }

    // Starts `argv` with the environment of this process changed by `environment` (an empty
    // value removes the variable). stdout goes to `stdoutFd` when it is not -1.
    bool start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment = {},
               int stdoutFd = -1);
    bool running();
    // The exit code once it has ended within the time, or nothing (signals give 128 + number).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    void kill();
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    std::optional<int> status_;
};

// Runs a command to its end (at most 20 seconds) and returns its standard output; nothing when
// it failed.
std::optional<std::string> runCommand(const std::vector<std::string>& argv,
                                      const std::map<std::string, std::string>& environment = {});

class XDisplay {
public:
    // A display whose screen is `screen` pixels large (a 2x screen needs room for a window
    // twice the size).
    explicit XDisplay(QSize screen = QSize(1024, 768)) : screen_(screen) {}

    // Starts the server and the window manager, and the compositor when asked; true once each
    // has taken its selection on the screen.
    bool start(bool withCompositor = false);
    std::string name() const { return name_; }  // ":N"

    // The compositor comes and goes while the display runs; each returns once the screen's
    // compositing selection has (or no longer has) an owner, false when that did not happen in time.
    bool startCompositor();
    bool stopCompositor();
    bool hasCompositor() const;
    bool hasWindowManager() const;

    QImage screenshot() const;
    void click(int x, int y, int button = 1) const;
    void moveMouse(int x, int y) const;
    // A press and a release apart, for drags: the pointer moves in between with moveMouse.
    void press(int button = 1) const;
    void release(int button = 1) const;
    void key(const std::string& keys) const;  // xdotool key names, e.g. "Down Return"
    void type(const std::string& text) const;
    // Visible top-level windows of the program (by its WM class), with their screen rectangles.
    struct Window {
        std::string id;
        QRect rect;
    };
    std::vector<Window> programWindowList() const;
    std::vector<QRect> programWindows() const;
    std::optional<QRect> windowRect(const std::string& id) const;
    std::string windowTitle(const std::string& id) const;
    // What a user does through the window manager: its close (the title bar's x, a task bar's
    // "close": WM_DELETE_WINDOW to the window) and making a window the active one.
    void closeThroughWindowManager(const std::string& id) const;
    void activate(const std::string& id) const;
    // The clipboard's picture, if it holds one.
    QImage clipboardImage() const;

private:
    std::map<std::string, std::string> env() const { return {{"DISPLAY", name_}}; }
    bool startServer();
    bool startWindowManager();
    // Declared in start order: destroyed in reverse, the server last.
    ChildProcess server_;
    ChildProcess windowManager_;
    ChildProcess compositor_;
    std::string name_;
    QSize screen_;
};

}  // namespace pindora::e2e
