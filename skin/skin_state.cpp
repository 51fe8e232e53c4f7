/*
 * Keeps the skin's single module state behind skinState and adds helpers that turn a ChromeRect
 * (left, top, width, height) into hit tests, an edge rectangle, a packed middle point and a
 * partial repaint.
 */
#include "skin/skin_state.h"

#include <memory>

#include "platform/window/painting.h"

namespace pindora {

namespace {
std::unique_ptr<SkinState> instance;
}

bool pointInRectXY(const ChromeRect& rect, int x, int y) {
    return rect.left <= x && x <= rect.left + rect.width && rect.top <= y && y <= rect.top + rect.height;
}

bool pointInRect(const ChromeRect& rect, LParam packed) {
    return pointInRectXY(rect, packedX(packed), packedY(packed));
}

// Example: left 10, top 20, width 76, height 30 gives right 86 and bottom 50.
Rect toRect(const ChromeRect& rect) { return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height}; }

LParam middleOf(const ChromeRect& rect) { return packPosition(rect.left + rect.width / 2, rect.top + rect.height / 2); }

void repaintPart(WindowHandle window, const ChromeRect& part, bool now) {
    invalidate(window, toRect(part), false);
    if (now) updateNow(window);
}

void createSkinState() { instance = std::make_unique<SkinState>(); }

void freeSkinState() { instance.reset(); }

SkinState& skinState() {
    // A caller that runs before createSkinState, or after freeSkinState, gets a fresh
    // default-valued state here.
    if (!instance) createSkinState();
    return *instance;
}

}  // namespace pindora
