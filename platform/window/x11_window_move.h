#pragma once
// Moving a window by the window manager on X11. Kept apart because the X headers define names
// (None, Bool, CursorShape) that clash with Qt's and ours.

namespace pindora {

// Hands the left-button drag that began at (rootX, rootY) to the window manager as a move of
// `window` (_NET_WM_MOVERESIZE). The window manager moves the window by the pointer's way from
// that point, so the window stays under the pointer as it was at the press.
void startX11WindowMove(void* display, unsigned long window, int rootX, int rootY);

}  // namespace pindora
