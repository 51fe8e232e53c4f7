#include "platform/window/x11_window_move.h"

#include <X11/Xlib.h>

namespace pindora {

void startX11WindowMove(void* display, unsigned long window, int rootX, int rootY) {
  auto* x = static_cast<Display*>(display);
  if (!x) return;
  constexpr long moveDirection = 8;  // _NET_WM_MOVERESIZE_MOVE
  constexpr long normalApplication = 1;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "_NET_WM_MOVERESIZE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = rootX;
  event.xclient.data.l[1] = rootY;
  event.xclient.data.l[2] = moveDirection;
  event.xclient.data.l[3] = Button1;
  event.xclient.data.l[4] = normalApplication;
  // The press's implicit grab would keep the window manager from taking the pointer.
  XUngrabPointer(x, CurrentTime);
  XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x);
}

}  // namespace pindora
