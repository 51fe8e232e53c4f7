#pragma once
// Decoding the skin's pictures: every picture drawn by the skin is decoded here. The paints of
// the chrome, the message box and the skin picker draw from one cache of decoded pictures, which
// lives until the skin changes.

#include <string>
#include <string_view>

#include "base/types.h"
#include "gfx/gx_graphics.h"
#include "gfx/gx_image.h"
#include "skin/skin_state.h"

namespace pindora {

class PictureCache;

// The picture decoded from its file bytes; an empty image (null handle) when it cannot be decoded.
GxImage decodePicture(const Bytes& bytes);

// Draws a decoded picture scaled into the rectangle; nothing for an empty image.
void drawPicture(GxGraphics& graphics, const GxImage& image, const ChromeRect& rect);
// Draws the picture of a caller's file bytes scaled into the rectangle, decoded through the
// cache; nothing when the bytes are no picture. When the bytes are one of the program's own
// pictures, its detailed version is chosen as drawAsset chooses it.
void drawPicture(GxGraphics& graphics, const Bytes& bytes, const ChromeRect& rect);
// Draws the embedded picture of that asset name scaled into the rectangle, decoded through the
// cache; nothing when there is no such picture. Where the graphics draws at a scale above 1 (a
// high-density screen) and the picture has a detailed version drawn at twice the size (the
// asset "name@2x.png" beside "name.png"), that one is drawn instead.
void drawAsset(GxGraphics& graphics, std::string_view name, const ChromeRect& rect);
// Draws the part `source` of the asset (in the pixels of its plain version) into `destination`,
// from its detailed version where drawAsset would choose it.
void drawAssetPart(GxGraphics& graphics, std::string_view name, const GxRectF& destination, const GxRectF& source);

// The name of the detailed version of an asset: "title/close_normal@2x.png" for
// "title/close_normal.png".
std::string detailedAssetName(std::string_view name);

// The decoded pictures of the skin's paints. It starts again empty whenever the skin's style,
// colour or picture differs from the last call.
PictureCache& chromePictures();

// Empties the paints' cache before the drawing session ends (every decoded picture is a
// drawing object).
void dropDecodedPictures();

}  // namespace pindora
