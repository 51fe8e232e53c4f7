#pragma once
// The monkey's own X connection: input through XTest, the program's windows as the window
// manager sees them, requests to the window manager, and the two probes of a healthy program:
// it answers _NET_WM_PING, and nobody holds the pointer once every button is up.

#include <QPoint>
#include <QRect>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace pindora::monkey {

struct ProgramWindow {
    unsigned long id = 0;
    QRect rect;                     // on the screen
    bool overrideRedirect = false;  // a popup or menu the window manager does not manage
};

struct ProgramWindows {
    std::optional<ProgramWindow> main;  // the first managed window that is no one's transient
    bool mainIconic = false;
    std::vector<ProgramWindow> popups;   // mapped popups, menus, the skin picker and message boxes (tooltips left out)
    std::vector<ProgramWindow> dialogs;  // mapped dialogs of the platform, such as the save dialog
};

class XClient {
public:
    XClient() = default;
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    ~XClient();

    bool open(const std::string& displayName);
    QRect screen() const;

    // Input.
    void moveTo(QPoint point);
    void press(int button);
    void release(int button);
    // Keys joined by "+" ("Alt_L+F4"): pressed in order, released in reverse.
    void keys(const std::string& combination);
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);
    // Releases every button still down and the modifier keys the monkey uses.
    void releaseAll();

    // The windows of the program (WM_CLASS "pindora").
    ProgramWindows programWindows();
    bool windowManagerRunning();

    // Requests to the window manager, as pagers and xdotool make them.
    void minimise(unsigned long window);
    void activate(unsigned long window);
    void toggleMaximised(unsigned long window);
    void moveWindow(unsigned long window, QPoint topLeft);
    void resizeWindow(unsigned long window, QSize size);
    void closeWindow(unsigned long window);
    void useOneDesktop();

    // True when the window's client answers a _NET_WM_PING within the time.
    bool answersPing(unsigned long window, std::chrono::milliseconds timeout);
    // True when another client holds the pointer grabbed.
    bool pointerGrabbed();

private:
    unsigned long atom(const char* name);
    std::string windowClass(unsigned long window);
    bool viewable(unsigned long window, bool* overrideRedirect = nullptr);
    QRect screenRect(unsigned long window);
    void sendToRoot(unsigned long window, const char* type, long d0, long d1 = 0, long d2 = 0, long d3 = 0);

    _XDisplay* display_ = nullptr;
    unsigned long root_ = 0;
    long pingSerial_ = 0;
};

}  // namespace pindora::monkey
