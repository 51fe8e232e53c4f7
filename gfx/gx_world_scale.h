#pragma once
// The scale of a graphics' world transform: how many device pixels one unit of the drawing's
// coordinates covers. A paint on a surface made in device pixels of a high-density screen draws
// in the window's coordinates through such a transform; pictures drawn into it choose their
// detailed versions by it.

#include "gfx/gx_graphics.h"

namespace pindora {

// Device pixels per unit along x of the graphics' world transform; 1 when it cannot be read.
float worldScale(GxGraphics& graphics);

}  // namespace pindora
