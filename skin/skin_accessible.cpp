/*
 * Builds the list of chrome items that screen readers see, rebuilt from the shared skin state on
 * each call. The items come in this order: the drawn title-bar buttons, the skin button, the
 * navigation items and the notice line. Each press callback captures the frame by reference and
 * the 1-based number by value, so it runs the same SkinFrame method that a click does. The frame
 * must therefore outlive the registered list, which its destructor clears.
 */
#include "skin/skin_accessible.h"

#include "platform/window/window_control.h"
#include "skin/chrome_geometry.h"
#include "skin/chrome_layout.h"
#include "skin/skin_frame.h"

namespace pindora {

namespace {

// The notice line, along the bottom edge as wide as the window.
Rect noticeRect(WindowHandle window) {
    const Rect area = windowRect(window);
    return {chrome::kNotice.x, area.height() - chrome::kNotice.y, area.width(), area.height()};
}

}  // namespace

AccessibleState accessibleStateOf(std::int32_t chromeState, AccessibleRole role) {
    AccessibleState state;
    // Hover counts for every role, tabs and buttons alike.
    state.hotTracked = chromeState == StateHover;
    // Pressed and selected share a number: a button is pressed, a navigation item selected.
    if (role == AccessibleRole::PageTab) {
        state.selected = chromeState == StateSelected;
    } else {
        state.pressed = chromeState == StatePressed;
    }
    return state;
}

std::vector<AccessibleItem> chromeAccessibleItems(SkinFrame& frame) {
    const SkinState& skin = skinState();
    const bool maximised = windowState(skin.skinWindow) == WindowState::Maximised;
    std::vector<AccessibleItem> items;
    constexpr auto button = AccessibleRole::PushButton;
    // The loop is bounded by both the vector size and drawnSystemButtons, so buttons kept in state
    // beyond those drawn are not listed.
    for (std::size_t i = 0; i < skin.systemButtons.size() && i < drawnSystemButtons; ++i) {
        const int number = static_cast<int>(i) + 1;
        const ChromeButton& drawn = skin.systemButtons[i];
        items.push_back({toRect(drawn.rect), titleBarButtonName(number, maximised), button,
                         accessibleStateOf(drawn.state, button),
                         [&frame, number] { frame.clickTitleBarButton(number); }});
    }
    items.push_back({toRect(skin.pickerButton.rect), skinButtonName(), button,
                     accessibleStateOf(skin.pickerButton.state, button), [&frame] { frame.pressSkinButton(); }});
    constexpr auto tab = AccessibleRole::PageTab;
    for (const NavItem& item : skin.navItems) {
        const int number = item.number;
        items.push_back({toRect(item.rect), item.text, tab, accessibleStateOf(item.state, tab),
                         [&frame, number] { frame.chooseNavItem(number); }});
    }
    // The notice line is plain text, with an empty state and no press.
    items.push_back({noticeRect(skin.skinWindow), frame.noticeText(), AccessibleRole::StaticText, {}, {}});
    return items;
}

}  // namespace pindora
