#include "skin/chrome_painting.h"

#include "gfx/gx_brush.h"
#include "gfx/gx_color.h"
#include "gfx/gx_font.h"
#include "gfx/gx_image.h"
#include "gfx/gx_pen.h"
#include "platform/codepage/codepage.h"
#include "platform/window/window_control.h"
#include "skin/chrome_geometry.h"
#include "skin/chrome_layout.h"
#include "skin/picture_cache.h"
#include "skin/skin_pictures.h"
#include "skin/skin_settings.h"
#include "skin/skin_state.h"

namespace pindora {

namespace {

constexpr int opaqueAlpha = 255;
constexpr int outlineAlpha = 120;       // the dark outer outline
constexpr int innerOutlineAlpha = 100;  // the light inner one, and the panel's border
constexpr int outlineCorner = 3;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;

// A window wider than the strip repeats 50-column tiles from its left edge: the first column of
// the picture stretched for the plain pictures (numbers 2 to 6), the first 50 columns for the others.
void paintStripTiles(GxGraphics& graphics, const std::string& picture, int width, int pictureId) {
    constexpr int lastStretchedPicture = 6;
    const int tiles = (width - chrome::kStrip.width) / chrome::kStrip.tileWidth + 1;
    const float sourceWidth = pictureId <= lastStretchedPicture ? 1.0F : static_cast<float>(chrome::kStrip.tileWidth);
    const auto tileWidth = static_cast<float>(chrome::kStrip.tileWidth);
    const auto stripHeight = static_cast<float>(chrome::kStrip.height);
    for (int i = 1; i <= tiles; ++i) {
        drawAssetPart(graphics, picture, {static_cast<float>(i - 1) * tileWidth, 0, tileWidth, stripHeight},
                      {0, static_cast<float>(chrome::kStrip.top), sourceWidth, stripHeight});
    }
}

// Paints the background and returns its tone: the colour (COLORREF) or the sampled pixel (ARGB).
std::uint32_t paintBackground(GxGraphics& graphics, int width, int height) {
    const SkinState& state = skinState();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (showsSkinPicture(state)) {
        const PictureCache::Sampled background = sampleSkinPicture(state);
        if (background.pixel) {
            const GxArgb sample = *background.pixel;
            GxBrush fill;
            fill.CreateSolidFill(sample);
            graphics.FillRectangle(fill, -1, -1, w, h);
            const std::string picture = skinPictureName(state);
            drawPictureStrip(graphics, picture, w);
            if (width > chrome::kStrip.width) paintStripTiles(graphics, picture, width, state.skinPictureId);
            return sample;
        }
        // No picture to show (a picture number without a picture): the colour background.
    }
    GxBrush fill;
    fill.CreateSolidFill(GxColor::ToArgb(state.skinColor, opaqueAlpha));
    graphics.FillRectangle(fill, -1, -1, w, h);
    return state.skinColor;
}

// Two rounded outlines: a dark one at the window's edge and a light one a pixel inside it.
void paintOutline(GxGraphics& graphics, int width, int height) {
    GxPen pen;
    pen.CreatePen1(GxColor::ToArgb(black, outlineAlpha), 1);
    graphics.DrawRoundRect(pen, 0, 0, width - 2, height - 2, outlineCorner);
    pen.SetPenColor(GxColor::ToArgb(white, innerOutlineAlpha));
    graphics.DrawRoundRect(pen, 1, 1, width - 4, height - 4, outlineCorner);
}

void paintButton(GxGraphics& graphics, const ChromeButton& button) {
    const std::string& picture = button.state == StateNormal  ? button.normalImage
                                 : button.state == StateHover ? button.hoverImage
                                                              : button.pressedImage;
    drawAsset(graphics, picture, button.rect);
}

void paintNavItem(GxGraphics& graphics, const NavItem& item, const GxFont& font, const GxBrush& brush) {
    if (item.state == StateHover) drawAsset(graphics, item.hoverBackground, item.rect);
    if (item.state == StateSelected) drawAsset(graphics, item.selectedBackground, item.rect);
    const ChromeRect& icon = chrome::kNavIcon;
    drawPicture(graphics, item.icon, {item.rect.left + icon.left, item.rect.top + icon.top, icon.width, icon.height});
    graphics.DrawString(item.text, static_cast<float>(item.rect.left + chrome::kNavText.x),
                        static_cast<float>(item.rect.top + chrome::kNavText.y), font, brush);
}

void paintSkinButton(GxGraphics& graphics, const ChromeButton& button) {
    const ChromeRect& r = button.rect;
    const ChromeRect frame{r.left - chrome::kSkinFrameShift.x, r.top - chrome::kSkinFrameShift.y, r.width, r.height};
    if (button.state == StateHover) drawAsset(graphics, button.hoverImage, frame);
    if (button.state == StatePressed) drawAsset(graphics, button.pressedImage, frame);
    drawAsset(graphics, button.normalImage, {r.left, r.top, chrome::kSkinIconSize, chrome::kSkinIconSize});
}

// The white content panel with its thin dark border.
void paintPanel(GxGraphics& graphics, int width, int height) {
    const chrome::Insets& insets = chrome::kPanel;
    const auto left = static_cast<float>(insets.left), top = static_cast<float>(insets.top);
    const auto panelWidth = static_cast<float>(width - insets.left - insets.right);
    const auto panelHeight = static_cast<float>(height - insets.top - insets.bottom);
    GxBrush panel;
    panel.CreateSolidFill(GxColor::ToArgb(white, opaqueAlpha));
    graphics.FillRectangle(panel, left, top, panelWidth, panelHeight);
    GxPen panelPen;
    panelPen.CreatePen1(GxColor::ToArgb(black, innerOutlineAlpha), 1);
    graphics.DrawRectangle(panelPen, left, top, panelWidth, panelHeight);
}

GxFont chromeFont(int pixelSize, int style) {
    GxFont font;
    font.CreateFont(chromeFontFamily(), static_cast<float>(pixelSize), style, gdiplus::UnitPixel);
    return font;
}

}  // namespace

ChromeRect skinButtonDrawnArea(const ChromeRect& buttonRect) {
    return {buttonRect.left - chrome::kSkinFrameShift.x, buttonRect.top - chrome::kSkinFrameShift.y,
            buttonRect.width + chrome::kSkinFrameShift.x, buttonRect.height + chrome::kSkinFrameShift.y};
}

const Text& chromeFontFamily() {
    static const Text family = utf8ToCp936("宋体");
    return family;
}

bool showsSkinPicture(const SkinState& state) { return state.skinStyle != SkinStyleColor && state.skinPictureId != 1; }

PictureCache::Sampled sampleSkinPicture(const SkinState& state) {
    // The cache reads the sample before the picture is first drawn: a read afterwards answers 0.
    return chromePictures().assetWithPixel(skinPictureName(state), chrome::kSampledPixel.x, chrome::kSampledPixel.y);
}

void drawPictureStrip(GxGraphics& graphics, const std::string& picture, float right) {
    const auto stripWidth = static_cast<float>(chrome::kStrip.width);
    const auto stripHeight = static_cast<float>(chrome::kStrip.height);
    drawAssetPart(graphics, picture, {right - stripWidth, 0, stripWidth, stripHeight},
                  {0, static_cast<float>(chrome::kStrip.top), stripWidth, stripHeight});
}

void paintChrome(GxGraphics& graphics, int width, int height, const ChromeText& texts) {
    const SkinState& state = skinState();
    graphics.SetSmoothingMode(gdiplus::SmoothingModeHighQuality);
    const std::uint32_t tone = paintBackground(graphics, width, height);
    paintOutline(graphics, width, height);

    drawPicture(graphics, iconPng(state.smallIcon), chrome::kIcon);

    GxBrush textBrush;
    textBrush.CreateSolidFill(GxColor::ToArgb(GxColor::IsDark(tone) ? white : black, opaqueAlpha));
    GxFont font = chromeFont(chrome::kTitleFontSize, gdiplus::FontStyleBold);
    graphics.DrawString(texts.title, static_cast<float>(chrome::kTitle.x), static_cast<float>(chrome::kTitle.y), font,
                        textBrush);

    for (std::size_t i = 0; i < state.systemButtons.size() && i < drawnSystemButtons; ++i) {
        paintButton(graphics, state.systemButtons[i]);
    }

    if (!state.navItems.empty()) {
        // The notice below uses the font made last: the navigation font once there are items.
        font = chromeFont(chrome::kTextFontSize, gdiplus::FontStyleRegular);
        for (const NavItem& item : state.navItems) paintNavItem(graphics, item, font, textBrush);
    }

    paintSkinButton(graphics, state.pickerButton);
    paintPanel(graphics, width, height);

    graphics.DrawString(texts.notice, static_cast<float>(chrome::kNotice.x),
                        static_cast<float>(height - chrome::kNotice.y), font, textBrush);

    const ChromeRect& grip = chrome::kGrip;
    drawAsset(graphics, "grip.png", {width - grip.left, height - grip.top, grip.width, grip.height});
}

}  // namespace pindora
