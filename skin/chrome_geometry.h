#pragma once
// Where the skin's parts lie in the window, in window pixels from its top-left corner: the
// title-bar buttons, the skin button, the navigation items, the double-click band, the title,
// the content panel, the notice line, the grip and the strip of the skin's picture. The layout,
// the paint, the mouse handlers and the tests all read these.

#include <array>

#include "platform/window/window.h"
#include "skin/skin_state.h"

namespace pindora::chrome {

// A part anchored to the window's right edge: its left edge lies `fromRight` pixels left of it.
struct RightAnchored {
    int fromRight;
    int width;
};

// The title-bar buttons, in systemButtons order: close, maximise/restore as shown, minimise,
// tip, help, then the maximise and restore templates (which take the place of button 2).
inline constexpr int kButtonTop = 1;
inline constexpr int kButtonHeight = 19;
inline constexpr std::array<RightAnchored, 7> kSystemButtons = {
    {{49, 39}, {76, 27}, {103, 27}, {130, 27}, {158, 28}, {76, 27}, {76, 27}}};

// Button `number` (1-based, as in systemButtons) of a window `windowWidth` wide.
constexpr ChromeRect systemButtonRect(int number, int windowWidth) {
    const RightAnchored place = kSystemButtons[static_cast<std::size_t>(number - 1)];
    return {windowWidth - place.fromRight, kButtonTop, place.width, kButtonHeight};
}

// The skin button: the rect that takes the mouse, its 14-pixel icon at the rect's top left, and
// the hover or pressed frame, drawn the rect's size but 7 pixels further left and 4 higher.
inline constexpr RightAnchored kSkinButton{30, 28};
inline constexpr int kSkinButtonTop = 70;
inline constexpr int kSkinButtonHeight = 22;
inline constexpr int kSkinIconSize = 14;
inline constexpr Point kSkinFrameShift{7, 4};

constexpr ChromeRect skinButtonRect(int windowWidth) {
    return {windowWidth - kSkinButton.fromRight, kSkinButtonTop, kSkinButton.width, kSkinButtonHeight};
}

// The navigation items: a row below the title bar from the first item's rect, one every 78
// pixels. An item shows its 36-pixel icon and, under it, its text.
inline constexpr ChromeRect kFirstNavItem{8, 30, 76, 71};
inline constexpr int kNavPitch = 78;
inline constexpr ChromeRect kNavIcon{20, 10, 36, 36};  // from the item's top left
inline constexpr Point kNavText{12, 52};               // from the item's top left

// Item `number` (1-based).
constexpr ChromeRect navItemRect(int number) {
    ChromeRect rect = kFirstNavItem;
    rect.left += (number - 1) * kNavPitch;
    return rect;
}

// A double click maximises or restores the window in the band along the top, left of the buttons.
inline constexpr int kTitleBandHeight = 30;
inline constexpr int kTitleBandButtonsWidth = 149;  // the band ends this far from the right edge

constexpr bool inTitleBand(int x, int y, int windowWidth) {
    return y < kTitleBandHeight && x < windowWidth - kTitleBandButtonsWidth;
}

// The title bar's icon and title; the title is set in 13 pixels, bold, the other texts in 12.
inline constexpr ChromeRect kIcon{7, 6, 16, 16};
inline constexpr Point kTitle{25, 8};
inline constexpr int kTitleFontSize = 13;
inline constexpr int kTextFontSize = 12;

// Distances from a window's edges.
struct Insets {
    int left;
    int top;
    int right;
    int bottom;
};

// The white content panel, and under it the notice line, whose text starts at its top left.
inline constexpr Insets kPanel{2, 105, 4, 25};
inline constexpr Point kNotice{4, 19};  // from the left and bottom edges

// The resize grip: its top left lies 13 pixels from the right and bottom edges.
inline constexpr ChromeRect kGrip{13, 13, 9, 8};

// The window's corners are quarters of an ellipse this size.
inline constexpr int kCornerEllipse = 5;

// The skin's picture: its strip of rows 5 to 204 is drawn right-aligned at the top of the window
// (and of the message box); the pixel (1, 204) colours the ground around it and decides whether
// the texts are black or white. A window wider than the strip repeats 50-column tiles at its left.
struct PictureStrip {
    int top;  // the strip's first row in the picture
    int width;
    int height;
    int tileWidth;
};
inline constexpr PictureStrip kStrip{5, 840, 200, 50};
inline constexpr Point kSampledPixel{1, 204};

// The middle of a rect, rounded down: where a test clicks on a part.
constexpr Point centre(const ChromeRect& rect) { return {rect.left + rect.width / 2, rect.top + rect.height / 2}; }

}  // namespace pindora::chrome
