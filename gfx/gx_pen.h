/*
 * Declares GxPen on top of GxHandle, which is given GdipDeletePen and GdipClonePen as the pen's
 * delete and clone functions, so ownership and copying live in that base. The creators fill an
 * existing object, and the getters return their results through reference parameters next to the
 * status. The transform methods take raw matrix pointers from the caller.
 */
#pragma once
// GxPen: owns one GDI+ pen. Methods forward to the flat function they are named after and
// return its status. Copy is a real clone (GdipClonePen).

#include <vector>

#include "gfx/gx_handle.h"

namespace pindora {

// Declared only, since the pen's interface takes brushes by reference.
class GxBrush;

class GxPen : public GxHandle<GxPen, gdiplus::GpPen, gdiplus::GdipDeletePen, gdiplus::GdipClonePen> {
public:
    // Release comes from GxHandle; DeletePen only renames it.
    GxStatus DeletePen() { return Release(); }
    // Both creators pass unit world.
    GxStatus CreatePen1(GxArgb color, float width);
    GxStatus CreatePen2(const GxBrush& brush, float width);
    // Forwards to the base's CloneInto with clone as the target.
    GxStatus ClonePen(GxPen& clone) const { return CloneInto(clone); }
    GxStatus SetPenWidth(float width);
    GxStatus GetPenWidth(float& width);
    GxStatus SetPenLineCap197819(int startCap, int endCap, int dashCap);
    GxStatus SetPenStartCap(int cap);
    GxStatus SetPenEndCap(int cap);
    GxStatus SetPenDashCap197819(int cap);
    GxStatus GetPenStartCap(int& cap);
    GxStatus GetPenEndCap(int& cap);
    GxStatus GetPenDashCap197819(int& cap);
    GxStatus SetPenLineJoin(int join);
    GxStatus GetPenLineJoin(int& join);
    GxStatus SetPenMiterLimit(float limit);
    GxStatus GetPenMiterLimit(float& limit);
    GxStatus SetPenMode(int alignment);
    GxStatus GetPenMode(int& alignment);
    GxStatus GetPenFillType(int& type);
    GxStatus SetPenColor(GxArgb color);
    GxStatus GetPenColor(GxArgb& color);
    GxStatus SetPenBrushFill(const GxBrush& brush);
    GxStatus GetPenBrushFill(GxBrush& brush);
    GxStatus SetPenDashStyle(int style);
    GxStatus GetPenDashStyle(int& style);
    GxStatus SetPenDashOffset(float offset);
    GxStatus GetPenDashOffset(float& offset);
    GxStatus SetPenDashArray(const std::vector<float>& dashes, int count);
    GxStatus GetPenDashArray(std::vector<float>& dashes, int count);
    GxStatus GetPenDashCount(int& count);
    GxStatus SetPenCompoundArray(const std::vector<float>& compounds, int count);
    GxStatus GetPenCompoundArray(std::vector<float>& compounds, int count);
    GxStatus GetPenCompoundCount(int& count);
    GxStatus SetPenUnit(int unit);
    GxStatus GetPenUnit(int& unit);
    GxStatus SetPenTransform(gdiplus::GpMatrix* matrix);
    // Takes a pointer, not a reference, and writes the pen's transform into the matrix it points
    // to.
    GxStatus GetPenTransform(gdiplus::GpMatrix* matrix);
    GxStatus ResetPenTransform();
    // Every transform step defaults to MatrixOrderPrepend; pass MatrixOrderAppend to apply the
    // step after the current transform.
    GxStatus MultiplyPenTransform(const gdiplus::GpMatrix* matrix, int order = gdiplus::MatrixOrderPrepend);
    GxStatus TranslatePenTransform(float dx, float dy, int order = gdiplus::MatrixOrderPrepend);
    GxStatus ScalePenTransform(float sx, float sy, int order = gdiplus::MatrixOrderPrepend);
    GxStatus RotatePenTransform(float angle, int order = gdiplus::MatrixOrderPrepend);
};

}  // namespace pindora
