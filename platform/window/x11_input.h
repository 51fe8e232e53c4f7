#pragma once
// Real pointer input on an X display through the XTest extension. Kept apart because the X
// headers define names (None, Bool, CursorShape) that clash with Qt's and ours.

namespace pindora {

// `display` is the X Display* of the application. False when the server lacks XTest.
bool injectX11LeftClick(void* display, int screenX, int screenY);

// Hands the left-button drag that began at (rootX, rootY) to the window manager as a move of
// `window` (_NET_WM_MOVERESIZE). The window manager moves the window by the pointer's way from
// that point, so the window stays under the pointer as it was at the press.
void startX11WindowMove(void* display, unsigned long window, int rootX, int rootY);

}  // namespace pindora
