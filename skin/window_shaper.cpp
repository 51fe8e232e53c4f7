/*
 * Hands rounded window shapes to the platform region calls, packing the coordinate arguments into
 * Rect values.
 */
#include "skin/window_shaper.h"

#include "platform/window/window_control.h"

namespace pindora {

void WindowShaper::setRoundRegion(WindowHandle window, int left, int top, int right, int bottom, int ellipseWidth,
                                  int ellipseHeight) {
    setRoundRectRegion(window, Rect{left, top, right, bottom}, ellipseWidth, ellipseHeight);
}

void WindowShaper::setRoundTopRegion(WindowHandle window, int width, int height, int ellipseWidth, int ellipseHeight) {
    // The plain rectangle covers rows 10 down to height, so the bottom corners come out square and
    // the curve shows only above row 10.
    constexpr int squareFrom = 10;  // the row from which the rectangle squares the bottom corners
    setRoundRectUnionRegion(window, Rect{0, 0, width, height}, ellipseWidth, ellipseHeight,
                            Rect{0, squareFrom, width - 1, height});
}

}  // namespace pindora
