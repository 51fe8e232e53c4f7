#pragma once
// Moving and sizing a window by the window manager on X11. Kept apart because the X headers define names
// (None, Bool, CursorShape) that clash with Qt's and ours.

#include <optional>

#include "platform/window/window.h"

namespace pindora {

// The _NET_WM_MOVERESIZE direction of a move (no edge) or of sizing from an edge.
long x11DragDirection(std::optional<ResizeEdge> edge);

// Hands the left-button drag that began at (rootX, rootY) to the window manager as a move or
// resize of `window` in `direction` (_NET_WM_MOVERESIZE). The window manager follows the
// pointer's way from that point, so the window stays under the pointer as it was at the press.
void startX11WindowDrag(void* display, unsigned long window, int rootX, int rootY, long direction);

}  // namespace pindora
