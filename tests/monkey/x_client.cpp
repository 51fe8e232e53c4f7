/*
 * Drives and inspects the test's X display through Xlib: fake pointer and key input through the
 * XTest extension, EWMH client messages to the window manager, and queries that sort the program's
 * windows into a main window, dialogs and popups. Every method uses the connection that open
 * stores, so open has to succeed first. It also installs a process-wide handler that ignores X
 * errors, and selects root events so that answersPing can see replies. The destructor closes the
 * connection whenever one was opened, including after open failed on the XTest check.
 */
#include "tests/monkey/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <algorithm>
#include <cctype>
#include <sstream>
#include <thread>

namespace pindora::monkey {
namespace {

// Windows vanish between a query and its use all the time here: an error is no reason to end.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Splits a combination such as "Control_L+Shift_L+s" into key names; empty pieces are dropped, so
// "a++b" gives a and b, and '+' itself can never be named.
std::vector<std::string> splitKeys(const std::string& combination) {
    std::vector<std::string> names;
    std::stringstream in(combination);
    for (std::string name; std::getline(in, name, '+');) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// A window property of 32-bit items (Xlib hands them over as longs).
std::vector<unsigned long> longProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // Asks for up to 4096 items of the given type; anything that does not come back as 32-bit data
    // yields an empty vector, which callers read as an absent property.
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib delivers format-32 items as long-sized values even where long is 64 bits, so they
        // are read as unsigned long and not as 32-bit integers.
        const auto* items = reinterpret_cast<unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

}  // namespace

XClient::~XClient() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool XClient::open(const std::string& displayName) {
    XSetErrorHandler(ignoreErrors);
    display_ = XOpenDisplay(displayName.c_str());
    if (display_ == nullptr) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    // Without XTest no input can be faked, so open fails here while the display stays open.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) return false;
    root_ = DefaultRootWindow(display_);
    // The answers to _NET_WM_PING come back to the root window with this mask.
    XSelectInput(display_, root_, SubstructureNotifyMask | StructureNotifyMask);
    return true;
}

QRect XClient::screen() const {
    const int number = DefaultScreen(display_);
    return QRect(0, 0, DisplayWidth(display_, number), DisplayHeight(display_, number));
}

unsigned long XClient::atom(const char* name) { return XInternAtom(display_, name, False); }

void XClient::moveTo(QPoint point) {
    // Screen -1 means the screen the pointer is on, and the point is in root coordinates; the
    // flush sends the event now instead of leaving it in Xlib's buffer.
    XTestFakeMotionEvent(display_, -1, point.x(), point.y(), CurrentTime);
    XFlush(display_);
}

void XClient::press(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
    XFlush(display_);
}

void XClient::release(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    XFlush(display_);
}

void XClient::keyDown(const std::string& name) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name.c_str()));
    // A name with no keysym, or a keysym with no key in the current map, gives code 0 and is
    // skipped without any sign.
    if (code == 0) return;
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XFlush(display_);
}

void XClient::keyUp(const std::string& name) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name.c_str()));
    if (code == 0) return;
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

void XClient::keys(const std::string& combination) {
    const std::vector<std::string> names = splitKeys(combination);
    for (const std::string& name : names) keyDown(name);
    // The keys are held 30 ms so that they register as one chord, then released in reverse order
    // so that modifiers go up last.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    for (auto name = names.rbegin(); name != names.rend(); ++name) keyUp(*name);
}

void XClient::releaseAll() {
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // Only the buttons the server reports as held are released; the three left modifiers get a
    // release event whether they are down or not.
    XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    const unsigned int buttonMasks[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    for (int button = 1; button <= 5; ++button) {
        if ((mask & buttonMasks[button - 1]) != 0) release(button);
    }
    for (const char* modifier : {"Alt_L", "Shift_L", "Control_L"}) keyUp(modifier);
}

std::string XClient::windowClass(unsigned long window) {
    XClassHint hint{};
    std::string text;
    if (XGetClassHint(display_, window, &hint) != 0) {
        if (hint.res_name != nullptr) text += hint.res_name;
        text += '/';
        if (hint.res_class != nullptr) text += hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    // Lower-casing "name/class" lets callers search for "pindora" in any case; a window without a
    // class hint gives an empty string.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool XClient::viewable(unsigned long window, bool* overrideRedirect) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return false;
    if (overrideRedirect != nullptr) *overrideRedirect = attributes.override_redirect != 0;
    return attributes.map_state == IsViewable;
}

QRect XClient::screenRect(unsigned long window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's origin to the root gives its place on screen even when the window
    // manager has reparented it into a frame.
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

ProgramWindows XClient::programWindows() {
    ProgramWindows windows;
    // Managed windows, in the order the window manager first mapped them.
    for (unsigned long client : longProperty(display_, root_, atom("_NET_CLIENT_LIST"), XA_WINDOW)) {
        if (windowClass(client).find("pindora") == std::string::npos) continue;
        Window owner = 0;
        const bool transient = XGetTransientForHint(display_, client, &owner) != 0 && owner != 0;
        // The first pindora client that is not transient becomes the main window even when it is
        // not viewable, so a minimised main window is still found; its iconic state comes from the
        // first WM_STATE item.
        if (!windows.main && !transient) {
            const std::vector<unsigned long> state = longProperty(display_, client, atom("WM_STATE"), atom("WM_STATE"));
            windows.mainIconic = !state.empty() && state[0] == IconicState;
            windows.main = ProgramWindow{client, screenRect(client), false};
            continue;
        }
        // Every later managed window counts only while viewable.
        if (!viewable(client)) continue;
        ProgramWindow found{client, screenRect(client), false};
        // The skin's popups (picker, message box) are tool windows; the platform's dialogs
        // (the save dialog) say they are dialogs.
        const std::vector<unsigned long> types = longProperty(display_, client, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM);
        // Only the first, most preferred window type is compared, so a window that lists dialog
        // second lands among the popups.
        if (!types.empty() && types.front() == atom("_NET_WM_WINDOW_TYPE_DIALOG")) {
            windows.dialogs.push_back(found);
        } else {
            windows.popups.push_back(found);
        }
    }
    // Popups and menus sit straight on the root, outside the window manager's list.
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count) != 0) {
        const unsigned long tooltip = atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
        for (unsigned int i = 0; i < count; ++i) {
            bool overrideRedirect = false;
            // Only viewable override-redirect children of the root qualify; managed windows were
            // already taken from the client list above.
            if (!viewable(children[i], &overrideRedirect) || !overrideRedirect) continue;
            if (windowClass(children[i]).find("pindora") == std::string::npos) continue;
            const std::vector<unsigned long> types =
                longProperty(display_, children[i], atom("_NET_WM_WINDOW_TYPE"), XA_ATOM);
            if (std::find(types.begin(), types.end(), tooltip) != types.end()) continue;
            const QRect rect = screenRect(children[i]);
            // Tooltips and windows of 1 pixel or less in either direction are left out; the true
            // flag marks these popups as unmanaged.
            if (rect.width() > 1 && rect.height() > 1) windows.popups.push_back(ProgramWindow{children[i], rect, true});
        }
        if (children != nullptr) XFree(children);
    }
    return windows;
}

bool XClient::windowManagerRunning() {
    // A running EWMH window manager points this root property at its check window; an empty or
    // zero value means none is running.
    const std::vector<unsigned long> check = longProperty(display_, root_, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    return !check.empty() && check[0] != 0;
}

void XClient::sendToRoot(unsigned long window, const char* type, long d0, long d1, long d2, long d3) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = d0;
    event.xclient.data.l[1] = d1;
    event.xclient.data.l[2] = d2;
    event.xclient.data.l[3] = d3;
    // The window manager selects SubstructureRedirect on the root, so sending there with these
    // masks reaches it; data item 4 stays zero.
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
}

void XClient::minimise(unsigned long window) {
    XIconifyWindow(display_, window, DefaultScreen(display_));
    XFlush(display_);
}

// Source 2: a pager, which window managers obey without focus-stealing rules.
void XClient::activate(unsigned long window) { sendToRoot(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime); }

void XClient::toggleMaximised(unsigned long window) {
    // Action 2 toggles both maximised states together, and the trailing 2 marks the request as
    // coming from a pager.
    sendToRoot(window, "_NET_WM_STATE", 2, static_cast<long>(atom("_NET_WM_STATE_MAXIMIZED_VERT")),
               static_cast<long>(atom("_NET_WM_STATE_MAXIMIZED_HORZ")), 2);
}

void XClient::moveWindow(unsigned long window, QPoint topLeft) {
    XMoveWindow(display_, window, topLeft.x(), topLeft.y());
    XFlush(display_);
}

void XClient::resizeWindow(unsigned long window, QSize size) {
    // Sizes are raised to at least 1, because X refuses a zero width or height.
    XResizeWindow(display_, window, static_cast<unsigned>(std::max(1, size.width())),
                  static_cast<unsigned>(std::max(1, size.height())));
    XFlush(display_);
}

// The 2 after the timestamp is again the pager source indication.
void XClient::closeWindow(unsigned long window) { sendToRoot(window, "_NET_CLOSE_WINDOW", CurrentTime, 2); }

void XClient::useOneDesktop() { sendToRoot(root_, "_NET_NUMBER_OF_DESKTOPS", 1); }

bool XClient::answersPing(unsigned long window, std::chrono::milliseconds timeout) {
    const long serial = ++pingSerial_ + 0x4d4b0000;  // a timestamp no window manager sends
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = atom("WM_PROTOCOLS");
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = static_cast<long>(atom("_NET_WM_PING"));
    ping.xclient.data.l[1] = serial;
    ping.xclient.data.l[2] = static_cast<long>(window);
    // The ping goes straight to the window; a client that supports _NET_WM_PING sends it back to
    // the root, where the mask set in open lets this connection see it. Every other event read
    // while waiting is discarded.
    XSendEvent(display_, window, False, NoEventMask, &ping);
    XFlush(display_);
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(display_) > 0) {
            XEvent event{};
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.window == root_ &&
                static_cast<unsigned long>(event.xclient.data.l[0]) == atom("_NET_WM_PING") &&
                event.xclient.data.l[1] == serial) {
                return true;
            }
        }
        // Blocks at most 20 ms for new data before checking the deadline again, so a missing
        // answer costs about the timeout plus one poll.
        pollfd ready{ConnectionNumber(display_), POLLIN, 0};
        poll(&ready, 1, 20);
    }
    return false;
}

bool XClient::pointerGrabbed() {
    // Tries to take the pointer itself: success shows that nobody else holds it, and the grab is
    // dropped at once. AlreadyGrabbed or GrabFrozen means another client holds or froze it, while
    // any other failure counts as not grabbed.
    const int result =
        XGrabPointer(display_, root_, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess) {
        XUngrabPointer(display_, CurrentTime);
        XFlush(display_);
        return false;
    }
    return result == AlreadyGrabbed || result == GrabFrozen;
}

}  // namespace pindora::monkey
