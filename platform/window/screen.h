#pragma once
// The screen, the taskbar and the pointer.

#include "platform/window/window.h"

namespace pindora {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

Size screenSize();

// The taskbar's rectangle on the screen: the strip of the screen outside the work area (the
// part the desktop leaves to windows). With no such strip, a strip of height 0 at the bottom.
Rect taskbarRect();
Rect taskbarFromWorkArea(const Rect& screen, const Rect& workArea);

// The window at a screen point, a child control counting as itself; 0 when none of the
// program's windows is there.
WindowHandle windowAtPoint(Point screenPoint);

Point cursorPosition();
void setCursorPosition(Point screenPoint);

}  // namespace pindora
