#pragma once
// Whether a compositing manager shows the translucency of windows. Without one, the X server
// shows a translucent window's transparent and half-transparent pixels dark or black.

#include <optional>

namespace pindora {

// True when translucent windows are shown over what lies below them: on X11 when a compositing
// manager runs (the owner of the _NET_WM_CM_S<screen> selection, followed through XFixes, or
// asked at every call where the server lacks it); on other
// platforms (Wayland, offscreen) always. Every translucent window (every popup) is repainted
// when the answer changes.
bool compositingActive();

// Tests: answers `active` from now on whatever the display says; nullopt asks the display again.
// A change of the answer repaints the translucent windows, as a real change does.
void overrideCompositing(std::optional<bool> active);

}  // namespace pindora
