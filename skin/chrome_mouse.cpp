// The mouse handlers of SkinFrame: hover and press of the title-bar buttons, navigation items
// and skin button, the clicks, the cursor at the edges, and moving and sizing by the frame.

#include <optional>
#include <vector>

#include "platform/window/painting.h"
#include "platform/window/window_control.h"
#include "skin/chrome_layout.h"
#include "skin/chrome_painting.h"
#include "skin/skin_frame.h"
#include "skin/skin_picker.h"
#include "skin/skin_state.h"

namespace pindora {

namespace {

constexpr int resizeBand = 10;  // presses this close to an edge size the window
constexpr int cursorBand = 5;   // the pointer this close to an edge shows a resize cursor

Rect windowRectOf(const ChromeRect& rect) {
    return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
}

void redraw(const ChromeRect& rect) { invalidate(skinState().skinWindow, windowRectOf(rect), true); }

// Hover rule: normal under the pointer becomes hover, hover elsewhere becomes normal; a pressed
// or selected state stays. True when the state changed.
bool updateHover(std::int32_t& state, const ChromeRect& rect, LParam position) {
    const bool under = pointInRect(rect, position);
    if (under && state == StateNormal) {
        state = StateHover;
        return true;
    }
    if (!under && state == StateHover) {
        state = StateNormal;
        return true;
    }
    return false;
}

CursorShape cursorAt(int x, int y, const Rect& window, bool maximised) {
    const int w = window.width(), h = window.height();
    if (maximised) return CursorShape::Default;
    if (x < w - cursorBand) return y < cursorBand || y > h - cursorBand ? CursorShape::SizeNS : CursorShape::Default;
    if (y < cursorBand) return CursorShape::SizeNESW;
    if (y > h - cursorBand) return CursorShape::SizeNWSE;
    return CursorShape::SizeWE;
}

void sizeFrom(WindowHandle window, ResizeEdge edge) { sendMessage(window, Message::SystemCommand, sizeCommand(edge)); }

// The skin button shown pressed, then the skin picker, returning once the picker has closed.
void pressSkinButton(ChromeButton& picker) {
    if (picker.state != StatePressed) {
        picker.state = StatePressed;
        redraw(skinButtonDrawnArea(picker.rect));
    }
    openSkinPicker();
}

// A press on the skin button opens the skin picker; a press elsewhere takes its hover away.
void pressSkinButtonAt(ChromeButton& picker, LParam position) {
    if (pointInRect(picker.rect, position)) {
        pressSkinButton(picker);
    } else if (picker.state == StateHover) {
        picker.state = StateNormal;
        redraw(skinButtonDrawnArea(picker.rect));
    }
}

// The item becomes the selected one, the one selected before goes back to normal.
void selectNavItem(std::vector<NavItem>& items, NavItem& item) {
    if (item.state == StateSelected) return;
    for (NavItem& other : items) {
        if (other.state == StateSelected) {
            other.state = StateNormal;
            redraw(other.rect);
        }
    }
    item.state = StateSelected;
    redraw(item.rect);
}

// The navigation item under the press becomes the selected one; its 0-based index, or nothing
// when the press is on no item.
std::optional<int> pressNavItem(std::vector<NavItem>& items, LParam position) {
    for (NavItem& item : items) {
        if (!pointInRect(item.rect, position)) continue;
        selectNavItem(items, item);
        return item.number - 1;
    }
    return std::nullopt;
}

// Presses the first title-bar button under the press that is not pressed yet. True when the press
// is on the frame: outside the buttons looked at before that one.
bool pressTitleBarButton(std::vector<ChromeButton>& buttons, LParam position) {
    bool onFrame = false;
    for (std::size_t i = 0; i < buttons.size() && i < drawnSystemButtons; ++i) {
        ChromeButton& button = buttons[i];
        if (!pointInRect(button.rect, position)) {
            onFrame = true;
        } else if (button.state != StatePressed) {
            button.state = StatePressed;
            redraw(button.rect);
            return false;
        }
    }
    return onFrame;
}

// Near the top, bottom or right edge the press sizes the window from that edge (the left edge
// does not size it); elsewhere it moves the window.
void moveOrSizeFrom(WindowHandle window, LParam position) {
    const Rect rect = windowRect(window);
    const int x = packedX(position), y = packedY(position), w = rect.width(), h = rect.height();
    if (x < w - resizeBand) {
        if (y > resizeBand && y < h - resizeBand) {
            sendMessage(window, Message::CaptionLeftDown);
            return;
        }
        if (y < resizeBand) sizeFrom(window, ResizeEdge::Top);
        if (y > h - resizeBand) sizeFrom(window, ResizeEdge::Bottom);
    } else if (y < resizeBand) {
        sizeFrom(window, ResizeEdge::TopRight);
    } else if (y > h - resizeBand) {
        sizeFrom(window, ResizeEdge::BottomRight);
    } else {
        sizeFrom(window, ResizeEdge::Right);
    }
}

}  // namespace

void SkinFrame::onMouseMove(LParam position) {
    SkinState& state = skinState();
    const WindowHandle window = state.skinWindow;
    for (std::size_t i = 0; i < state.systemButtons.size() && i < drawnSystemButtons; ++i) {
        ChromeButton& button = state.systemButtons[i];
        if (updateHover(button.state, button.rect, position)) {
            redraw(button.rect);
            updateNow(window);
        }
    }
    for (NavItem& item : state.navItems) {
        if (updateHover(item.state, item.rect, position)) redraw(item.rect);
    }
    if (updateHover(state.pickerButton.state, state.pickerButton.rect, position)) {
        redraw(skinButtonDrawnArea(state.pickerButton.rect));
        updateNow(window);
    }
    const bool maximised = windowState(window) == WindowState::Maximised;
    setWindowToolTip(window, chromeToolTipAt(state, position, maximised));
    const CursorShape cursor = cursorAt(packedX(position), packedY(position), windowRect(window), maximised);
    if (cursor != windowCursor(window)) setWindowCursor(window, cursor);
}

void SkinFrame::onLeftButtonDown(LParam position) {
    SkinState& state = skinState();
    const WindowHandle window = state.skinWindow;
    pressSkinButtonAt(state.pickerButton, position);
    if (const std::optional<int> item = pressNavItem(state.navItems, position); item && navHandler_) {
        navHandler_(*item);
    }
    // The press moves or sizes the window unless it pressed a title-bar button.
    const bool onFrame = pressTitleBarButton(state.systemButtons, position);
    if (!onFrame || windowState(window) == WindowState::Maximised || state.chromeInteractive != 1) return;
    moveOrSizeFrom(window, position);
}

void SkinFrame::onLeftButtonUp(LParam position) {
    auto& buttons = skinState().systemButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A button acts only for a release over it after a press on it: a press slid off one
        // button onto another (minimise onto close) does nothing.
        if (!pointInRect(buttons[i].rect, position) || buttons[i].state != StatePressed) {
            buttons[i].state = StateNormal;
            redraw(buttons[i].rect);
            continue;
        }
        clickTitleBarButton(static_cast<int>(i) + 1);
        return;
    }
}

void SkinFrame::clickTitleBarButton(int number) {
    switch (number) {
    case CloseButton: systemCommand(1); break;
    case MaximiseRestoreButton: systemCommand(2); break;
    case MinimiseButton: systemCommand(3); break;
    case TipButton:
        if (extraButtonHandler_) extraButtonHandler_(0);
        break;
    case HelpButton:
        if (extraButtonHandler_) extraButtonHandler_(1);
        break;
    default: break;
    }
    clearButtonStates();
}

void SkinFrame::chooseNavItem(int number) {
    auto& items = skinState().navItems;
    if (number < 1 || static_cast<std::size_t>(number) > items.size()) return;
    selectNavItem(items, items[static_cast<std::size_t>(number) - 1]);
    if (navHandler_) navHandler_(number - 1);
}

void SkinFrame::pressSkinButton() { pindora::pressSkinButton(skinState().pickerButton); }

}  // namespace pindora
