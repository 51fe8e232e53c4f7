#pragma once
// Painting the whole skinned window: background, outline, icon and title, title-bar buttons,
// navigation items, skin button, content panel, notice line and grip. Every drawing object
// is made for one paint and released before it returns, except the decoded pictures, which
// are kept in the skin's picture cache (skin_pictures.h).

#include <string>

#include "base/types.h"
#include "gfx/gx_graphics.h"
#include "gfx/gx_image.h"
#include "skin/picture_cache.h"
#include "skin/skin_state.h"

namespace pindora {

struct ChromeText {
    Text title;   // the window's title
    Text notice;  // the notice line
};

// Paints a window `width` x `height` from the skin's module state onto the graphics.
void paintChrome(GxGraphics& graphics, int width, int height, const ChromeText& texts);

// Everything the paint may draw for the skin button at `buttonRect`: the rect and the hover or
// pressed frame, which lies 7 pixels left of it and 4 pixels above. Repaint all of it when the
// button's state changes.
ChromeRect skinButtonDrawnArea(const ChromeRect& buttonRect);

// The font family of every text of the program, the skin's and the form's, "宋体", as program text.
const Text& chromeFontFamily();

// Whether the skin's background is its picture (a picture style with a picture number other
// than 1) rather than its colour.
bool showsSkinPicture(const SkinState& state);

// The skin's picture with the colour of its sampled pixel; no pixel when there is no picture.
PictureCache::Sampled sampleSkinPicture(const SkinState& state);

// Draws the strip of the skin's picture (its asset name) at the top, its right edge at `right`.
void drawPictureStrip(GxGraphics& graphics, const std::string& picture, float right);

}  // namespace pindora
