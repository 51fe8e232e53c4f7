#pragma once
// What the skin tells screen readers about the items it draws: the main window's title-bar
// buttons, skin button, navigation items and notice line, with their names, roles, states and
// presses (platform/window/accessible.h).

#include <vector>

#include "platform/window/accessible.h"
#include "skin/skin_state.h"

namespace pindora {

class SkinFrame;

// The chrome's items as they are now. Their presses do what a click on them does.
std::vector<AccessibleItem> chromeAccessibleItems(SkinFrame& frame);

// A title-bar button's or navigation item's state as screen readers see it.
AccessibleState accessibleStateOf(std::int32_t chromeState, AccessibleRole role);

}  // namespace pindora
