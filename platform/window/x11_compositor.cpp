/*
 * Tells whether an X11 compositing manager owns the compositor selection of the default screen,
 * and asks XFixes to report changes of that owner as events. Call watchX11Compositor first:
 * isX11CompositorChange compares against the event base it returns, and its -1 makes every check
 * false.
 */
#include "platform/window/x11_compositor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <string>

namespace pindora {

namespace {

Atom compositorSelection(Display* display) {
    // The selection is named per screen, so screen 0 gives "_NET_WM_CM_S0".
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    return XInternAtom(display, name.c_str(), False);
}

}  // namespace

bool x11CompositorRunning(void* display) {
    auto* x = static_cast<Display*>(display);
    return x && XGetSelectionOwner(x, compositorSelection(x)) != None;
}

int watchX11Compositor(void* display) {
    auto* x = static_cast<Display*>(display);
    int eventBase = 0, errorBase = 0;
    int major = 0, minor = 0;
    if (!x || !XFixesQueryExtension(x, &eventBase, &errorBase) || !XFixesQueryVersion(x, &major, &minor)) return -1;
    // A new owner, the owner's window being destroyed and the owner's client closing all count as
    // changes.
    XFixesSelectSelectionInput(x, DefaultRootWindow(x), compositorSelection(x),
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(x);
    return eventBase;
}

bool isX11CompositorChange(const void* xcbEvent, int xfixesEventBase) {
    // Every X event starts with its type byte; the top bit marks one sent by a client.
    const auto type = static_cast<int>(*static_cast<const std::uint8_t*>(xcbEvent) & 0x7F);
    return xfixesEventBase >= 0 && type == xfixesEventBase + XFixesSelectionNotify;
}

}  // namespace pindora
