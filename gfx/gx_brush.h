/*
 * Wraps one GDI+ brush handle in the GxHandle base, which is given GpBrush together with
 * GdipDeleteBrush and GdipCloneBrush, so releasing and cloning come from that base. Each Create
 * method fills the object with one kind of brush, and the Line, Texture and PathGradient groups
 * are each meant for a brush of their own kind. Geometry, images and paths come in through the Gx
 * wrapper types, while matrices come in as raw GpMatrix pointers.
 */
#pragma once
// GxBrush: owns one GDI+ brush of any kind (solid, hatch, linear gradient, texture, path
// gradient). Methods forward to the flat function they are named after and return its status.
// Copy is a real clone (GdipCloneBrush): the copy owns a native brush of its own.

#include <vector>

#include "gfx/gx_handle.h"

namespace pindora {

class GxImage;
class GxPath;

class GxBrush : public GxHandle<GxBrush, gdiplus::GpBrush, gdiplus::GdipDeleteBrush, gdiplus::GdipCloneBrush> {
public:
    // Hands the handle to the base's Release, which deletes it through GdipDeleteBrush, and
    // returns that status.
    GxStatus DeleteBrush() { return Release(); }
    GxStatus CreateSolidFill(GxArgb color);
    // Fills the given object with a native copy of this brush through the base's CloneInto and
    // leaves this object as it is.
    GxStatus CloneBrush(GxBrush& clone) const { return CloneInto(clone); }
    GxStatus GetBrushType(int& type);
    GxStatus SetSolidFillColor(GxArgb color);
    GxStatus GetSolidFillColor(GxArgb& color);
    // hatchStyle is a gdiplus HatchStyle value. The fore colour draws the hatch lines and the back
    // colour fills between them.
    GxStatus CreateHatchBrush(int hatchStyle, GxArgb foreColor, GxArgb backColor);
    GxStatus GetHatchStyle(int& hatchStyle);
    GxStatus GetHatchForegroundColor(GxArgb& color);
    GxStatus GetHatchBackgroundColor(GxArgb& color);
    // The three linear-gradient creators pass wrap mode tile.
    GxStatus CreateLineBrush(const GxPointF& point1, const GxPointF& point2, GxArgb color1, GxArgb color2);
    GxStatus CreateLineBrushFromRect(const GxRectF& rect, GxArgb color1, GxArgb color2, int mode);
    // angle is in degrees, clockwise from the x axis. isAngleScalable lets the brush transform
    // change that angle.
    GxStatus CreateLineBrushFromRectWithAngle(const GxRectF& rect, GxArgb color1, GxArgb color2, float angle,
                                              bool isAngleScalable);
    GxStatus SetLineColors(GxArgb color1, GxArgb color2);
    GxStatus GetLineColors(GxArgb& color1, GxArgb& color2);
    GxStatus GetLineRect(GxRectF& rect);
    GxStatus SetLineGammaCorrection(bool useGammaCorrection);
    GxStatus GetLineGammaCorrection(bool& useGammaCorrection);
    GxStatus GetLineBlendCount(int& count);
    // Each blend factor, from 0 to 1, says how far the colour has moved from color1 toward color2
    // at the matching entry of positions, which also runs from 0 to 1. The first count entries of
    // each vector are used.
    GxStatus SetLineBlend(const std::vector<float>& blend, const std::vector<float>& positions, int count);
    // Pair this with GetLineBlendCount, which reports how many factors the brush holds.
    GxStatus GetLineBlend(std::vector<float>& blend, std::vector<float>& positions, int count);
    GxStatus GetLinePresetBlendCount(int& count);
    // Replaces the two-colour blend with count colours, each drawn at the matching position along
    // the line.
    GxStatus SetLinePresetBlend(const std::vector<GxArgb>& blend, const std::vector<float>& positions, int count);
    GxStatus GetLinePresetBlend(std::vector<GxArgb>& blend, std::vector<float>& positions, int count);
    // Gives a bell-shaped falloff. focus (0 to 1) is where the blend peaks, and scale (0 to 1) is
    // how far toward color2 that peak goes.
    GxStatus SetLineSigmaBlend(float focus, float scale);
    GxStatus SetLineLinearBlend(float focus, float scale);
    GxStatus SetLineWrapMode(int wrapMode);
    GxStatus GetLineWrapMode(int& wrapMode);
    GxStatus CreateTexture(const GxImage& image, int wrapMode = gdiplus::WrapModeTile);
    // Only the part of the image inside x, y, width and height is used as the tile.
    GxStatus CreateTexture2(const GxImage& image, float x, float y, float width, float height,
                            int wrapMode = gdiplus::WrapModeTile);
    GxStatus SetTextureWrapMode(int wrapMode);
    GxStatus GetTextureWrapMode(int& wrapMode);
    GxStatus GetTextureImage(GxImage& image);
    GxStatus SetTextureTransform(const gdiplus::GpMatrix* matrix);
    GxStatus GetTextureTransform(gdiplus::GpMatrix* matrix);
    GxStatus ResetTextureTransform();
    // With the default prepend order, the given matrix acts before the current transform; append
    // makes it act after.
    GxStatus MultiplyTextureTransform(const gdiplus::GpMatrix* matrix, int order = gdiplus::MatrixOrderPrepend);
    GxStatus TranslateTextureTransform(float dx, float dy, int order = gdiplus::MatrixOrderPrepend);
    GxStatus ScaleTextureTransform(float sx, float sy, int order = gdiplus::MatrixOrderPrepend);
    GxStatus RotateTextureTransform(float angle, int order = gdiplus::MatrixOrderPrepend);
    GxStatus SetLineTransform(const gdiplus::GpMatrix* matrix);
    GxStatus GetLineTransform(gdiplus::GpMatrix* matrix);
    GxStatus ResetLineTransform();
    GxStatus MultiplyLineTransform(const gdiplus::GpMatrix* matrix, int order = gdiplus::MatrixOrderPrepend);
    GxStatus TranslateLineTransform(float dx, float dy, int order = gdiplus::MatrixOrderPrepend);
    GxStatus ScaleLineTransform(float sx, float sy, int order = gdiplus::MatrixOrderPrepend);
    GxStatus RotateLineTransform(float angle, int order = gdiplus::MatrixOrderPrepend);
    // The wrap mode defaults to clamp here, whereas the texture creators default to tile. The
    // first count points of the span outline the gradient.
    GxStatus CreatePathGradient(std::span<const GxPointF> points, int count, int wrapMode = gdiplus::WrapModeClamp);
    GxStatus CreatePathGradientFromPath(const GxPath& path);
    GxStatus SetPathGradientCenterColor(GxArgb color);
    GxStatus GetPathGradientCenterColor(GxArgb& color);
    GxStatus GetPathGradientTransform(gdiplus::GpMatrix* matrix);
    GxStatus SetPathGradientTransform(gdiplus::GpMatrix* matrix);
    GxStatus ResetPathGradientTransform();
    GxStatus MultiplyPathGradientTransform(const gdiplus::GpMatrix* matrix, int order = gdiplus::MatrixOrderPrepend);
    GxStatus TranslatePathGradientTransform(float dx, float dy, int order = gdiplus::MatrixOrderPrepend);
    GxStatus ScalePathGradientTransform(float sx, float sy, int order = gdiplus::MatrixOrderPrepend);
    GxStatus RotatePathGradientTransform(float angle, int order = gdiplus::MatrixOrderPrepend);
    GxStatus SetPathGradientPath(const GxPath& path);
    GxStatus GetPathGradientPath(GxPath& path);
    GxStatus SetPathGradientCenterPoint(const GxPointF& point);
    GxStatus GetPathGradientCenterPoint(GxPointF& point);
    GxStatus GetPathGradientRect(GxRectF& rect);
    GxStatus SetPathGradientWrapMode(int wrapMode);
    GxStatus GetPathGradientWrapMode(int& wrapMode);
};

}  // namespace pindora
