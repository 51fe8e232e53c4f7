#include "skin/skin_pictures.h"

#include <cstdint>

#include "assets/assets.h"
#include "gfx/gx_world_scale.h"
#include "skin/picture_cache.h"
#include "skin/skin_state.h"

namespace pindora {

namespace {

// What of the skin's state the pictures in the cache belong to.
struct SkinLook {
    std::int32_t style = 0;
    std::uint32_t color = 0;
    std::int32_t pictureId = 0;
    friend bool operator==(const SkinLook&, const SkinLook&) = default;
};

SkinLook currentLook() {
    const SkinState& state = skinState();
    return {state.skinStyle, state.skinColor, state.skinPictureId};
}

PictureCache cache;
SkinLook cachedLook;

// Pixels of a detailed picture per pixel of its plain version.
constexpr float detailedScale = 2.0F;

// The picture to draw for an asset, and its pixels per window pixel.
struct ChosenPicture {
    const GxImage& image;
    float scale;
};

ChosenPicture chooseAsset(GxGraphics& graphics, std::string_view name) {
    if (worldScale(graphics) > 1.0F) {
        const GxImage& detailed = chromePictures().asset(detailedAssetName(name));
        if (detailed.GetHandle()) return {detailed, detailedScale};
    }
    return {chromePictures().asset(name), 1.0F};
}

}  // namespace

std::string detailedAssetName(std::string_view name) {
    constexpr std::string_view suffix = "@2x";
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    const std::size_t at = hasExtension ? dot : name.size();
    std::string detailed(name.substr(0, at));
    detailed += suffix;
    detailed += name.substr(at);
    return detailed;
}

GxImage decodePicture(const Bytes& bytes) {
    GxImage image;
    if (!bytes.empty()) image.LoadImageFromStream(bytes);
    return image;
}

void drawPicture(GxGraphics& graphics, const GxImage& image, const ChromeRect& rect) {
    if (!image.GetHandle()) return;
    graphics.DrawImageRect(image, static_cast<float>(rect.left), static_cast<float>(rect.top),
                           static_cast<float>(rect.width), static_cast<float>(rect.height));
}

void drawPicture(GxGraphics& graphics, const Bytes& bytes, const ChromeRect& rect) {
    // A caller's picture that is one of the program's own (a navigation icon, the window's icon)
    // can have a detailed version, which drawAsset chooses where the graphics draws at a scale.
    if (worldScale(graphics) > 1.0F) {
        const std::string_view name = assetNameOf(bytes);
        if (!name.empty()) {
            drawAsset(graphics, name, rect);
            return;
        }
    }
    drawPicture(graphics, chromePictures().picture(bytes), rect);
}

void drawAsset(GxGraphics& graphics, std::string_view name, const ChromeRect& rect) {
    drawPicture(graphics, chooseAsset(graphics, name).image, rect);
}

void drawAssetPart(GxGraphics& graphics, std::string_view name, const GxRectF& destination, const GxRectF& source) {
    const ChosenPicture chosen = chooseAsset(graphics, name);
    if (!chosen.image.GetHandle()) return;
    graphics.DrawImageRectRect(chosen.image, destination.x, destination.y, destination.width, destination.height,
                               source.x * chosen.scale, source.y * chosen.scale, source.width * chosen.scale,
                               source.height * chosen.scale, gdiplus::UnitPixel);
}

PictureCache& chromePictures() {
    const SkinLook look = currentLook();
    if (look != cachedLook) {
        cache.clear();
        cachedLook = look;
    }
    return cache;
}

void dropDecodedPictures() { cache.clear(); }

}  // namespace pindora
