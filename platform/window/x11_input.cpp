#include "platform/window/x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace pindora {

bool injectX11LeftClick(void* display, int screenX, int screenY) {
  auto* x = static_cast<Display*>(display);
  int eventBase, errorBase, major, minor;
  if (!x || !XTestQueryExtension(x, &eventBase, &errorBase, &major, &minor)) return false;
  XTestFakeMotionEvent(x, -1, screenX, screenY, CurrentTime);
  XTestFakeButtonEvent(x, 1, True, CurrentTime);
  XTestFakeButtonEvent(x, 1, False, CurrentTime);
  XFlush(x);
  return true;
}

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
