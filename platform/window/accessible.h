#pragma once
// Drawn items for assistive technology. A window that paints its own controls (the skin's
// title-bar buttons, navigation items, popups) names them here: where each one is, what it is
// called, what kind of control it is, its state, and what pressing it does. Screen readers then
// find them as children of the window, before its real child controls, and can press them.

#include <functional>
#include <vector>

#include "base/types.h"
#include "platform/window/window.h"

namespace pindora {

enum class AccessibleRole {
    PushButton,
    PageTab,
    ListItem,
    StaticText,
};

struct AccessibleState {
    bool pressed = false;
    bool selected = false;
    bool focused = false;
    bool hotTracked = false;  // under the pointer
    bool defaultButton = false;
};

struct AccessibleItem {
    Rect rect;  // in window pixels from the window's top left
    Text name;  // code page 936
    AccessibleRole role = AccessibleRole::StaticText;
    AccessibleState state;
    // What pressing the item does; empty for items that cannot be pressed.
    std::function<void()> press;
};

// Describes the window's drawn items as they are at the moment of the call.
using AccessibleItemSource = std::function<std::vector<AccessibleItem>()>;

// Gives the window its drawn items; an empty source takes them away. The source is asked
// afresh whenever a screen reader looks, so it always tells the current state. A press asked
// for by a screen reader runs from the message loop once the request has returned, as a click
// does: a press that opens a popup runs the popup's own loop there.
void setAccessibleItems(WindowHandle window, AccessibleItemSource source);

// The name and kind screen readers give the window itself, for a popup that has no title of its
// own; a dialog is announced as one when it opens.
enum class AccessibleWindowKind { Window, Dialog };
void setAccessibleWindow(WindowHandle window, const Text& name, AccessibleWindowKind kind);

// Tells screen readers that the drawn items of the window changed state or name (a hover, a
// selection), so that they read them again.
void notifyAccessibleItemsChanged(WindowHandle window);

}  // namespace pindora
