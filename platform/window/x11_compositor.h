#pragma once
// The compositing manager of an X display: the client that owns the _NET_WM_CM_S<screen>
// selection. Kept apart because the X headers define names that clash with Qt's and ours.

#include <cstdint>

namespace pindora {

// `display` is the X Display* of the application; its default screen is asked about.
bool x11CompositorRunning(void* display);

// Asks the server to report every change of owner of that selection as an XFixes event;
// returns the first event number of XFixes, -1 when the server lacks XFixes.
int watchX11Compositor(void* display);

// True when the event (an xcb_generic_event_t as the toolkit reads it) is such a report.
bool isX11CompositorChange(const void* xcbEvent, int xfixesEventBase);

}  // namespace pindora
