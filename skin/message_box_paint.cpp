// Painting the skinned message box: skin-coloured title strip, outlines, icon and title, close
// button, the light panel with the message icon, the lines and the buttons.

#include "gfx/gx_brush.h"
#include "gfx/gx_color.h"
#include "gfx/gx_font.h"
#include "gfx/gx_graphics.h"
#include "gfx/gx_image.h"
#include "gfx/gx_path.h"
#include "gfx/gx_pen.h"
#include "platform/window/compositor.h"
#include "platform/window/window_control.h"
#include "skin/chrome_geometry.h"
#include "skin/chrome_painting.h"
#include "skin/message_box.h"
#include "skin/message_box_model.h"
#include "skin/picture_cache.h"
#include "skin/skin_pictures.h"
#include "skin/skin_settings.h"
#include "skin/skin_state.h"
#include "skin/window_painter.h"
#include "skin/window_shaper.h"

namespace pindora {

namespace {

constexpr int textSize = 12;
constexpr int opaque = 255;

// Outline and panel: the outer and inner outlines of the box, rounded at the top with this radius.
constexpr float outlineRadius = 3;
constexpr GxArgb outerOutline = 0x78000000;
constexpr GxArgb innerOutline = 0x64FFFFFF;
constexpr ChromeRect panelArea{3, 26, 292, 0};  // its height: the box's less panelBelowTop
constexpr int panelBelowTop = 30;
constexpr GxArgb panelFill = 0xFFEFF4FA;
constexpr GxArgb panelEdge = 0x50000000;
constexpr GxArgb textColor = 0xFF000000;

// Title strip.
constexpr ChromeRect windowIconArea{7, 5, 16, 16};
constexpr auto titleLeft = static_cast<float>(messageTitleAt.x);
constexpr auto titleTop = static_cast<float>(messageTitleAt.y);
constexpr int cornerRadius = 5;  // of the window's region

// The panel's content.
constexpr ChromeRect messageIconArea{30, 45, 40, 40};
constexpr auto linesLeft = static_cast<float>(messageFirstLineAt.x);
constexpr auto firstLineTop = static_cast<float>(messageFirstLineAt.y);
constexpr auto lineSpacing = static_cast<float>(messageLineSpacing);
constexpr int labelLeft = 22;  // a button's label from the button's left edge
constexpr int labelTop = 5;

// Boxes as tall as the picture strip fill with the sampled colour below it.
constexpr float fillBelowStrip = chrome::kStrip.height;

// Path arcs: start and sweep angles in degrees.
constexpr float leftCornerStart = 180;
constexpr float rightCornerStart = 270;
constexpr float quarterTurn = 90;

GxBrush solidBrush(GxArgb color) {
    GxBrush brush;
    brush.CreateSolidFill(color);
    return brush;
}

GxPen pen(GxArgb color) {
    GxPen result;
    result.CreatePen1(color, 1);
    return result;
}

GxFont songFont(int style) {
    GxFont font;
    font.CreateFont(chromeFontFamily(), textSize, style, gdiplus::UnitPixel);
    return font;
}

// An open figure: the two top corner arcs, then the right, bottom and left edges.
GxPath topRoundedPath(float x, float y, float w, float h, float r) {
    GxPath path;
    path.CreatePath(gdiplus::FillModeWinding);
    path.AddPathArc(x, y, 2 * r, 2 * r, leftCornerStart, quarterTurn);
    path.AddPathArc(x + w - 2 * r, y, 2 * r, 2 * r, rightCornerStart, quarterTurn);
    path.AddPathLine(x + w, y + r + 2, x + w, y + h - 2);
    path.AddPathLine(x + w, y + h - 1, x, y + h - 1);
    path.AddPathLine(x, y + h - 2, x, y + 4);
    return path;
}

// The background of the title strip, and the colour that decides the title's colour: the skin's
// colour, or the sampled pixel of its picture.
std::uint32_t paintBackground(GxGraphics& graphics, const SkinState& skin, float height) {
    if (!showsSkinPicture(skin)) {
        graphics.FillRectangle(solidBrush(GxColor::ToArgb(skin.skinColor, opaque)), -1, -1, messageBoxWidth, height);
        return skin.skinColor;
    }
    const PictureCache::Sampled sampled = sampleSkinPicture(skin);
    const GxImage& picture = sampled.image;
    if (!picture.GetHandle()) return 0;
    const GxArgb sample = sampled.pixel.value_or(0);
    if (height >= fillBelowStrip) graphics.FillRectangle(solidBrush(sample), -1, -1, messageBoxWidth, height);
    drawPictureStrip(graphics, skinPictureName(skin),
                     messageBoxWidth);  // the strip's right part, as on the main window
    return sample;
}

const char* buttonPictureName(std::int32_t state) {
    switch (state) {
    case BoxButtonHover: return "msgbox/button_hover.png";
    case BoxButtonPressed: return "msgbox/button_pressed.png";
    case BoxButtonDefaultLook: return "msgbox/button_default.png";
    default: return "msgbox/button_normal.png";
    }
}

const char* closePictureName(std::int32_t state) {
    switch (state) {
    case 0: return "msgbox/close_normal.png";
    case 1: return "msgbox/close_hover.png";
    default: return "msgbox/close_pressed.png";
    }
}

}  // namespace

void shapeMessageBox(WindowHandle box) {
    const int trimmed = compositingActive() ? 0 : 1;  // columns and rows left out at the right and bottom
    WindowShaper().setRoundTopRegion(box, messageBoxWidth - trimmed, messageBoxState().messageBoxHeight - trimmed,
                                     cornerRadius, cornerRadius);
}

namespace {

// Background, outlines, the window's icon, the title and the close button.
void paintTitleStrip(GxGraphics& graphics, const MessageBoxState& state, const SkinState& skin, float height) {
    const std::uint32_t sample = paintBackground(graphics, skin, height);
    const auto width = static_cast<float>(messageBoxWidth);
    graphics.DrawPath(pen(outerOutline), topRoundedPath(0, 0, width - 2, height, outlineRadius));
    graphics.DrawPath(pen(innerOutline), topRoundedPath(1, 1, width - 4, height - 2, outlineRadius));

    drawPicture(graphics, iconPng(skin.smallIcon), windowIconArea);
    graphics.DrawString(state.messageBoxTitle, titleLeft, titleTop, songFont(gdiplus::FontStyleBold),
                        solidBrush(messageBoxTitleColor(skin, sample)));
    const ChromeRect& close = state.closeButtonRect;
    drawAsset(graphics, closePictureName(state.closeButtonState),
              {close.left, close.top + 1, close.width, close.height - 1});
}

// The light panel with the message icon, the lines and the buttons.
void paintPanel(GxGraphics& graphics, const MessageBoxState& state, float height) {
    const float panelHeight = height - panelBelowTop;
    const auto left = static_cast<float>(panelArea.left), top = static_cast<float>(panelArea.top);
    const auto width = static_cast<float>(panelArea.width);
    graphics.FillRectangle(solidBrush(panelFill), left, top, width, panelHeight);
    graphics.DrawRectangle(pen(panelEdge), left, top, width, panelHeight);
    drawAsset(graphics, state.messageBoxIcon, messageIconArea);

    const GxFont textFont = songFont(gdiplus::FontStyleRegular);
    const GxBrush ink = solidBrush(textColor);
    float lineTop = firstLineTop;
    for (const Text& line : state.messageBoxLines) {
        graphics.DrawString(line, linesLeft, lineTop, textFont, ink);
        lineTop += lineSpacing;
    }
    for (const MessageBoxButton& button : state.messageBoxButtons) {
        const ChromeRect& r = button.rect;
        drawAsset(graphics, buttonPictureName(button.state), r);
        graphics.DrawString(button.label, static_cast<float>(r.left + labelLeft), static_cast<float>(r.top + labelTop),
                            textFont, ink);
    }
}

}  // namespace

void paintMessageBox(WindowHandle box) {
    const MessageBoxState& state = messageBoxState();
    const float height = static_cast<float>(state.messageBoxHeight);
    shapeMessageBox(box);  // the compositing manager may have come or gone since the last paint
    WindowPainter painter;
    painter.beginPaint(box);
    {
        GxGraphics graphics;
        painter.createGraphics(graphics);
        graphics.SetSmoothingMode(gdiplus::SmoothingModeHighQuality);
        paintTitleStrip(graphics, state, skinState(), height);
        paintPanel(graphics, state, height);
    }  // the drawing objects go before the surface
    painter.endPaint();
}

}  // namespace pindora
