#pragma once
// Popup windows: borderless top-level windows made from a registered popup class, which
// gives them their window procedure.

#include <functional>

#include "base/types.h"
#include "platform/window/window.h"

namespace pindora {

// False when a class of that name is registered already (the name stays with the first).
bool registerPopupClass(const Text& className, WindowProcedure procedure);
bool unregisterPopupClass(const Text& className);

// Makes a hidden, translucent, borderless popup of the class at the screen rectangle, above
// `owner` when one is given; sends it Create; 0 when the class is not registered. Show it
// with showWindow. Popups take no double clicks: a quick second press is a LeftDown.
WindowHandle createPopupWindow(const Text& className, const Rect& screenRect, WindowHandle owner = 0);

// A modal popup: its class, procedure and place.
struct ModalPopup {
    Text className;
    WindowProcedure procedure;
    Rect screenRect;
    WindowHandle owner = 0;
};

enum class ModalPopupEnd {
    Closed,              // the popup was shown and its loop has ended
    ClassNotRegistered,  // the class name is taken: nothing was made
    NotCreated,          // the popup could not be made or died while being made: no loop ran
};

// Registers the popup's class, makes the popup, hands it to `made`, shows it and serves
// messages until a quit is posted (the popup's procedure posts one when it is destroyed),
// then unregisters the class. Every way out leaves the class unregistered.
ModalPopupEnd runModalPopup(const ModalPopup& popup, const std::function<void(WindowHandle)>& made);

}  // namespace pindora
