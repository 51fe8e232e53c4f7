// Painting the skin picker: background, the two tabs by state with the baseline gap under the
// active one, and the active tab's panel (thumbnails with frames, or the colour grid with marks).
// The popup shows the picture with per-pixel alpha (without a compositing manager, opaque and
// shaped by a region).

#include "gfx/gx_brush.h"
#include "gfx/gx_color.h"
#include "gfx/gx_graphics.h"
#include "gfx/gx_image.h"
#include "gfx/gx_pen.h"
#include "platform/window/window_control.h"
#include "skin/skin_picker.h"
#include "skin/skin_picker_model.h"
#include "skin/skin_pictures.h"
#include "skin/window_painter.h"

namespace pindora {

namespace {

constexpr GxArgb baselineColor = 0xFFDCDCDB;
constexpr GxArgb swatchOutline = 0xFF000000;
constexpr int opaque = 255;
constexpr ChromeRect thumbnailPanelArea{5, 35, 208, 133};
// The line under the tabs, broken under the active one; a hovered active tab draws it again
// from under its own right edge.
constexpr float baselineY = tabHeight - 1;
constexpr float baselineRight = 217;
constexpr float hoverBaselineLeft = tabWidth - 1;
constexpr float hoverBaselineRight = 213;

GxPen pen(GxArgb color) {
    GxPen result;
    result.CreatePen1(color, 1);
    return result;
}

void paintThumbnailPanel(GxGraphics& graphics, const SkinPickerState& picker) {
    drawAsset(graphics, "picker/panel.png", thumbnailPanelArea);
    for (const SkinThumbnail& thumbnail : picker.skinThumbnails) {
        drawAsset(graphics, thumbnail.picture, thumbnail.rect);
        if (thumbnail.state == PickerHover || thumbnail.state == PickerSelectedHover) {
            drawAsset(graphics, "picker/thumb_hover.png", thumbnail.rect);
        }
        if (thumbnail.state == PickerSelected || thumbnail.state == PickerSelectedHover) {
            drawAsset(graphics, "picker/thumb_selected.png", thumbnail.rect);
        }
    }
}

void paintColorPanel(GxGraphics& graphics, const SkinPickerState& picker) {
    const GxPen outline = pen(swatchOutline);
    constexpr auto cellWidth = static_cast<float>(swatchCellWidth);
    constexpr auto cellHeight = static_cast<float>(swatchCellHeight);
    for (const ColorSwatch& swatch : picker.colorSwatches) {
        // Each cell is one pixel larger than its swatch on every side; neighbours share an edge.
        const auto left = static_cast<float>(swatch.rect.left - 1);
        const auto top = static_cast<float>(swatch.rect.top - 1);
        GxBrush fill;
        fill.CreateSolidFill(GxColor::ToArgb(swatch.color, opaque));
        graphics.FillRectangle(fill, left, top, cellWidth, cellHeight);
        graphics.DrawRectangle(outline, left, top, cellWidth, cellHeight);
    }
    for (const ColorSwatch& swatch : picker.colorSwatches) {
        if (swatch.state != PickerNormal) {
            const ChromeRect mark{swatch.rect.left, swatch.rect.top, swatch.rect.width + 1, swatch.rect.height + 1};
            drawAsset(graphics, "picker/swatch_mark.png", mark);
        }
    }
}

void paintBaseline(GxGraphics& graphics, const GxPen& line, int number) {
    const auto gapLeft = static_cast<float>((number - 1) * tabWidth);
    graphics.DrawLine(line, 0, baselineY, gapLeft, baselineY);
    graphics.DrawLine(line, gapLeft + tabWidth, baselineY, baselineRight, baselineY);
}

void paintTab(GxGraphics& graphics, const SkinPickerState& picker, const PickerTab& tab) {
    const GxPen line = pen(baselineColor);
    switch (tab.state) {
    case PickerNormal: drawAsset(graphics, tab.normalPicture, tab.rect); return;
    case PickerHover: drawAsset(graphics, tab.hoverPicture, tab.rect); return;
    case PickerSelected:
        drawAsset(graphics, "picker/tab_selected_backing.png", tab.rect);
        drawAsset(graphics, tab.selectedPicture, tab.rect);
        break;
    case PickerSelectedHover:
        graphics.DrawLine(line, hoverBaselineLeft, baselineY, hoverBaselineRight, baselineY);
        drawAsset(graphics, "picker/tab_selected_backing.png", tab.rect);
        drawAsset(graphics, tab.hoverPicture, tab.rect);
        break;
    default: return;
    }
    paintBaseline(graphics, line, tab.number);
    if (tab.number == 1)
        paintThumbnailPanel(graphics, picker);
    else
        paintColorPanel(graphics, picker);
}

}  // namespace

void paintSkinPicker(WindowHandle popup) {
    const SkinPickerState& picker = skinPickerState();
    WindowPainter painter;
    painter.beginPaintSized(popup, pickerWidth, pickerHeight);
    {
        GxGraphics graphics;
        painter.createGraphics(graphics);
        graphics.SetSmoothingMode(gdiplus::SmoothingModeHighQuality);
        drawAsset(graphics, "picker/background.png", {0, 0, pickerWidth, pickerHeight});
        for (const PickerTab& tab : picker.pickerTabs) paintTab(graphics, picker, tab);
    }  // the drawing objects go before the surface
    const Rect place = windowRect(popup);
    painter.endPaintLayered(place.left, place.top);
}

}  // namespace pindora
