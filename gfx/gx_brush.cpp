/*
 * Wraps the GDI+ flat-API brush functions: each method passes the brush's handle_ and its
 * arguments to the matching Gdip function and returns the GDI+ status, so failures come back as
 * GxStatus values. One GxBrush stands for a solid, hatch, linear-gradient, texture or
 * path-gradient brush, chosen by the Create method that made it; GetBrushType reports which.
 * Creations go through createInto. Lists of blend factors, colors and positions go through
 * passLists and fillLists with an explicit count. GxImage and GxPath lend their handles.
 */
#include "gfx/gx_brush.h"

#include "gfx/gx_image.h"
#include "gfx/gx_path.h"

namespace pindora {

using namespace gdiplus;

// Each Create method hands a flat-API creator and its arguments to createInto, with this brush as
// the target.
GxStatus GxBrush::CreateSolidFill(GxArgb color) { return createInto(*this, GdipCreateSolidFill, color); }

GxStatus GxBrush::GetBrushType(int& type) { return GdipGetBrushType(handle_, &type); }
GxStatus GxBrush::SetSolidFillColor(GxArgb color) { return GdipSetSolidFillColor(handle_, color); }
GxStatus GxBrush::GetSolidFillColor(GxArgb& color) { return GdipGetSolidFillColor(handle_, &color); }

GxStatus GxBrush::CreateHatchBrush(int hatchStyle, GxArgb foreColor, GxArgb backColor) {
    return createInto(*this, GdipCreateHatchBrush, hatchStyle, foreColor, backColor);
}

GxStatus GxBrush::GetHatchStyle(int& hatchStyle) { return GdipGetHatchStyle(handle_, &hatchStyle); }
GxStatus GxBrush::GetHatchForegroundColor(GxArgb& color) { return GdipGetHatchForegroundColor(handle_, &color); }
GxStatus GxBrush::GetHatchBackgroundColor(GxArgb& color) { return GdipGetHatchBackgroundColor(handle_, &color); }

// Line brushes made here start out tiling, since WrapModeTile is passed; SetLineWrapMode changes
// it later.
GxStatus GxBrush::CreateLineBrush(const GxPointF& point1, const GxPointF& point2, GxArgb color1, GxArgb color2) {
    return createInto(*this, GdipCreateLineBrush, &point1, &point2, color1, color2, WrapModeTile);
}

// mode is passed as the GDI+ linear gradient mode, which sets the gradient's direction across
// rect.
GxStatus GxBrush::CreateLineBrushFromRect(const GxRectF& rect, GxArgb color1, GxArgb color2, int mode) {
    return createInto(*this, GdipCreateLineBrushFromRect, &rect, color1, color2, mode, WrapModeTile);
}

GxStatus GxBrush::CreateLineBrushFromRectWithAngle(const GxRectF& rect, GxArgb color1, GxArgb color2, float angle,
                                                   bool isAngleScalable) {
    // The flat API takes a BOOL, so the flag goes in as 1 or 0.
    return createInto(*this, GdipCreateLineBrushFromRectWithAngle, &rect, color1, color2, angle,
                      isAngleScalable ? 1 : 0, WrapModeTile);
}

GxStatus GxBrush::SetLineColors(GxArgb color1, GxArgb color2) { return GdipSetLineColors(handle_, color1, color2); }

GxStatus GxBrush::GetLineColors(GxArgb& color1, GxArgb& color2) {
    // Seeded with the caller's values, so the outputs come back unchanged when the call writes
    // nothing; GDI+ fills the slots as the start and end colors.
    ARGB colors[2] = {color1, color2};
    const GxStatus status = GdipGetLineColors(handle_, colors);
    color1 = colors[0];
    color2 = colors[1];
    return status;
}

GxStatus GxBrush::GetLineRect(GxRectF& rect) { return GdipGetLineRect(handle_, &rect); }

GxStatus GxBrush::SetLineGammaCorrection(bool useGammaCorrection) {
    return GdipSetLineGammaCorrection(handle_, useGammaCorrection ? 1 : 0);
}

GxStatus GxBrush::GetLineGammaCorrection(bool& useGammaCorrection) {
    // The same seeding as for the colors, with the BOOL turned back into bool by comparing it with
    // zero.
    BOOL flag = useGammaCorrection ? 1 : 0;
    const GxStatus status = GdipGetLineGammaCorrection(handle_, &flag);
    useGammaCorrection = flag != 0;
    return status;
}

// The number of blend factors the brush holds: the count GetLineBlend reads back into its two
// vectors.
GxStatus GxBrush::GetLineBlendCount(int& count) { return GdipGetLineBlendCount(handle_, &count); }

// count tells GDI+ how many factor and position pairs to read from the two vectors.
GxStatus GxBrush::SetLineBlend(const std::vector<float>& blend, const std::vector<float>& positions, int count) {
    return passLists(GdipSetLineBlend, handle_, count, blend, positions);
}

GxStatus GxBrush::GetLineBlend(std::vector<float>& blend, std::vector<float>& positions, int count) {
    return fillLists(GdipGetLineBlend, handle_, count, blend, positions);
}

GxStatus GxBrush::GetLinePresetBlendCount(int& count) { return GdipGetLinePresetBlendCount(handle_, &count); }

// Preset blends pair each position with a color instead of a factor; in GDI+ the positions run
// from 0 at the start to 1 at the end.
GxStatus GxBrush::SetLinePresetBlend(const std::vector<GxArgb>& blend, const std::vector<float>& positions, int count) {
    return passLists(GdipSetLinePresetBlend, handle_, count, blend, positions);
}

GxStatus GxBrush::GetLinePresetBlend(std::vector<GxArgb>& blend, std::vector<float>& positions, int count) {
    return fillLists(GdipGetLinePresetBlend, handle_, count, blend, positions);
}

// Both replace the blend with one GDI+ computes from focus and scale, each from 0 to 1: focus
// places the peak along the gradient and scale sets its strength; sigma falls off in a bell shape,
// linear in a straight line.
GxStatus GxBrush::SetLineSigmaBlend(float focus, float scale) { return GdipSetLineSigmaBlend(handle_, focus, scale); }
GxStatus GxBrush::SetLineLinearBlend(float focus, float scale) { return GdipSetLineLinearBlend(handle_, focus, scale); }
GxStatus GxBrush::SetLineWrapMode(int wrapMode) { return GdipSetLineWrapMode(handle_, wrapMode); }
GxStatus GxBrush::GetLineWrapMode(int& wrapMode) { return GdipGetLineWrapMode(handle_, &wrapMode); }

GxStatus GxBrush::CreateTexture(const GxImage& image, int wrapMode) {
    return createInto(*this, GdipCreateTexture, image.GetHandle(), wrapMode);
}

// The flat API takes the wrap mode before the source rectangle, so the arguments go in a different
// order than this method takes them; x, y, width and height pick the part of the image used.
GxStatus GxBrush::CreateTexture2(const GxImage& image, float x, float y, float width, float height, int wrapMode) {
    return createInto(*this, GdipCreateTexture2, image.GetHandle(), wrapMode, x, y, width, height);
}

GxStatus GxBrush::SetTextureWrapMode(int wrapMode) { return GdipSetTextureWrapMode(handle_, wrapMode); }
GxStatus GxBrush::GetTextureWrapMode(int& wrapMode) { return GdipGetTextureWrapMode(handle_, &wrapMode); }

// The brush's image is stored into `image` through createInto, the way the Create methods fill a
// brush.
GxStatus GxBrush::GetTextureImage(GxImage& image) { return createInto(image, GdipGetTextureImage, handle_); }

// The transform getters write into a matrix the caller has already created; the setters replace
// the brush's transform with the given one.
GxStatus GxBrush::SetTextureTransform(const GpMatrix* matrix) { return GdipSetTextureTransform(handle_, matrix); }
GxStatus GxBrush::GetTextureTransform(GpMatrix* matrix) { return GdipGetTextureTransform(handle_, matrix); }
GxStatus GxBrush::ResetTextureTransform() { return GdipResetTextureTransform(handle_); }
// order is the GDI+ matrix order: prepend applies the new matrix before the current transform,
// append applies it after.
GxStatus GxBrush::MultiplyTextureTransform(const GpMatrix* matrix, int order) {
    return GdipMultiplyTextureTransform(handle_, matrix, order);
}
GxStatus GxBrush::TranslateTextureTransform(float dx, float dy, int order) {
    return GdipTranslateTextureTransform(handle_, dx, dy, order);
}
GxStatus GxBrush::ScaleTextureTransform(float sx, float sy, int order) {
    return GdipScaleTextureTransform(handle_, sx, sy, order);
}
GxStatus GxBrush::RotateTextureTransform(float angle, int order) {
    return GdipRotateTextureTransform(handle_, angle, order);
}

// The line transform has the same calls as the texture transform, with the same meaning of order.
GxStatus GxBrush::SetLineTransform(const GpMatrix* matrix) { return GdipSetLineTransform(handle_, matrix); }
GxStatus GxBrush::GetLineTransform(GpMatrix* matrix) { return GdipGetLineTransform(handle_, matrix); }
GxStatus GxBrush::ResetLineTransform() { return GdipResetLineTransform(handle_); }
GxStatus GxBrush::MultiplyLineTransform(const GpMatrix* matrix, int order) {
    return GdipMultiplyLineTransform(handle_, matrix, order);
}
GxStatus GxBrush::TranslateLineTransform(float dx, float dy, int order) {
    return GdipTranslateLineTransform(handle_, dx, dy, order);
}
GxStatus GxBrush::ScaleLineTransform(float sx, float sy, int order) {
    return GdipScaleLineTransform(handle_, sx, sy, order);
}
GxStatus GxBrush::RotateLineTransform(float angle, int order) { return GdipRotateLineTransform(handle_, angle, order); }

// When listCount rejects count for the span's size, GDI+ is not called and InvalidParameter comes
// back; otherwise count points from the span outline the gradient.
GxStatus GxBrush::CreatePathGradient(std::span<const GxPointF> points, int count, int wrapMode) {
    if (!listCount(points.size(), count)) return InvalidParameter;
    return createInto(*this, GdipCreatePathGradient, points.data(), count, wrapMode);
}

GxStatus GxBrush::CreatePathGradientFromPath(const GxPath& path) {
    return createInto(*this, GdipCreatePathGradientFromPath, path.GetHandle());
}

// The center color sits at the center point and blends outward toward the boundary.
GxStatus GxBrush::SetPathGradientCenterColor(GxArgb color) { return GdipSetPathGradientCenterColor(handle_, color); }
GxStatus GxBrush::GetPathGradientCenterColor(GxArgb& color) { return GdipGetPathGradientCenterColor(handle_, &color); }
GxStatus GxBrush::GetPathGradientTransform(GpMatrix* matrix) { return GdipGetPathGradientTransform(handle_, matrix); }
GxStatus GxBrush::SetPathGradientTransform(GpMatrix* matrix) { return GdipSetPathGradientTransform(handle_, matrix); }
GxStatus GxBrush::ResetPathGradientTransform() { return GdipResetPathGradientTransform(handle_); }
GxStatus GxBrush::MultiplyPathGradientTransform(const GpMatrix* matrix, int order) {
    return GdipMultiplyPathGradientTransform(handle_, matrix, order);
}
GxStatus GxBrush::TranslatePathGradientTransform(float dx, float dy, int order) {
    return GdipTranslatePathGradientTransform(handle_, dx, dy, order);
}
GxStatus GxBrush::ScalePathGradientTransform(float sx, float sy, int order) {
    return GdipScalePathGradientTransform(handle_, sx, sy, order);
}
GxStatus GxBrush::RotatePathGradientTransform(float angle, int order) {
    return GdipRotatePathGradientTransform(handle_, angle, order);
}
GxStatus GxBrush::SetPathGradientPath(const GxPath& path) { return GdipSetPathGradientPath(handle_, path.GetHandle()); }
// The path's existing handle is passed in for GDI+ to fill, so `path` must already hold a created
// path.
GxStatus GxBrush::GetPathGradientPath(GxPath& path) { return GdipGetPathGradientPath(handle_, path.GetHandle()); }
// Moving the center point moves where the center color sits within the boundary.
GxStatus GxBrush::SetPathGradientCenterPoint(const GxPointF& point) {
    return GdipSetPathGradientCenterPoint(handle_, &point);
}
GxStatus GxBrush::GetPathGradientCenterPoint(GxPointF& point) {
    return GdipGetPathGradientCenterPoint(handle_, &point);
}
GxStatus GxBrush::GetPathGradientRect(GxRectF& rect) { return GdipGetPathGradientRect(handle_, &rect); }
GxStatus GxBrush::SetPathGradientWrapMode(int wrapMode) { return GdipSetPathGradientWrapMode(handle_, wrapMode); }
GxStatus GxBrush::GetPathGradientWrapMode(int& wrapMode) { return GdipGetPathGradientWrapMode(handle_, &wrapMode); }

}  // namespace pindora
