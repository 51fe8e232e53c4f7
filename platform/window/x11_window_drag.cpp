#include "platform/window/x11_window_drag.h"

#include <X11/Xlib.h>

namespace pindora {

long x11DragDirection(std::optional<ResizeEdge> edge) {
    if (!edge) return 8;  // _NET_WM_MOVERESIZE_MOVE
    switch (*edge) {
    case ResizeEdge::TopLeft: return 0;
    case ResizeEdge::Top: return 1;
    case ResizeEdge::TopRight: return 2;
    case ResizeEdge::Right: return 3;
    case ResizeEdge::BottomRight: return 4;
    case ResizeEdge::Bottom: return 5;
    case ResizeEdge::BottomLeft: return 6;
    case ResizeEdge::Left: return 7;
    }
    return 8;
}

void startX11WindowDrag(void* display, unsigned long window, int rootX, int rootY, long direction) {
    auto* x = static_cast<Display*>(display);
    if (!x) return;
    constexpr long normalApplication = 1;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "_NET_WM_MOVERESIZE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = rootX;
    event.xclient.data.l[1] = rootY;
    event.xclient.data.l[2] = direction;
    event.xclient.data.l[3] = Button1;
    event.xclient.data.l[4] = normalApplication;
    // The press's implicit grab would keep the window manager from taking the pointer.
    XUngrabPointer(x, CurrentTime);
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x);
}

}  // namespace pindora
