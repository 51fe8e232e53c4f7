/*
 * Implements GxPen as thin forwards: each method passes handle_ and its arguments to the flat
 * function of the same name and returns that status unchanged. No method here checks handle_
 * itself. Only the list methods add checks of their own, through passLists and fillLists, which
 * can refuse a call with InvalidParameter before the flat function runs. The two creators and
 * GetPenBrushFill instead go through createInto with an object to receive a handle.
 */
#include "gfx/gx_pen.h"

#include "gfx/gx_brush.h"

namespace pindora {

using namespace gdiplus;

// Hands *this to createInto as the object to receive the new handle; the width is always given in
// UnitWorld, whatever unit the caller has in mind.
GxStatus GxPen::CreatePen1(GxArgb color, float width) {
    return createInto(*this, GdipCreatePen1, color, width, UnitWorld);
}

GxStatus GxPen::CreatePen2(const GxBrush& brush, float width) {
    // Builds the pen from the brush's handle; the GxBrush is only read here.
    return createInto(*this, GdipCreatePen2, brush.GetHandle(), width, UnitWorld);
}

GxStatus GxPen::SetPenWidth(float width) { return GdipSetPenWidth(handle_, width); }
GxStatus GxPen::GetPenWidth(float& width) { return GdipGetPenWidth(handle_, &width); }
// Sets the start, end and dash caps in one flat call rather than three.
GxStatus GxPen::SetPenLineCap197819(int startCap, int endCap, int dashCap) {
    return GdipSetPenLineCap197819(handle_, startCap, endCap, dashCap);
}
GxStatus GxPen::SetPenStartCap(int cap) { return GdipSetPenStartCap(handle_, cap); }
GxStatus GxPen::SetPenEndCap(int cap) { return GdipSetPenEndCap(handle_, cap); }
GxStatus GxPen::SetPenDashCap197819(int cap) { return GdipSetPenDashCap197819(handle_, cap); }
GxStatus GxPen::GetPenStartCap(int& cap) { return GdipGetPenStartCap(handle_, &cap); }
GxStatus GxPen::GetPenEndCap(int& cap) { return GdipGetPenEndCap(handle_, &cap); }
GxStatus GxPen::GetPenDashCap197819(int& cap) { return GdipGetPenDashCap197819(handle_, &cap); }
GxStatus GxPen::SetPenLineJoin(int join) { return GdipSetPenLineJoin(handle_, join); }
GxStatus GxPen::GetPenLineJoin(int& join) { return GdipGetPenLineJoin(handle_, &join); }
GxStatus GxPen::SetPenMiterLimit(float limit) { return GdipSetPenMiterLimit(handle_, limit); }
GxStatus GxPen::GetPenMiterLimit(float& limit) { return GdipGetPenMiterLimit(handle_, &limit); }
GxStatus GxPen::SetPenMode(int alignment) { return GdipSetPenMode(handle_, alignment); }
GxStatus GxPen::GetPenMode(int& alignment) { return GdipGetPenMode(handle_, &alignment); }
GxStatus GxPen::GetPenFillType(int& type) { return GdipGetPenFillType(handle_, &type); }
GxStatus GxPen::SetPenColor(GxArgb color) { return GdipSetPenColor(handle_, color); }
GxStatus GxPen::GetPenColor(GxArgb& color) { return GdipGetPenColor(handle_, &color); }
GxStatus GxPen::SetPenBrushFill(const GxBrush& brush) { return GdipSetPenBrushFill(handle_, brush.GetHandle()); }

// Here the brush argument, not this pen, is the createInto target, with handle_ as the flat
// function's input.
GxStatus GxPen::GetPenBrushFill(GxBrush& brush) { return createInto(brush, GdipGetPenBrushFill, handle_); }

GxStatus GxPen::SetPenDashStyle(int style) { return GdipSetPenDashStyle(handle_, style); }
GxStatus GxPen::GetPenDashStyle(int& style) { return GdipGetPenDashStyle(handle_, &style); }
GxStatus GxPen::SetPenDashOffset(float offset) { return GdipSetPenDashOffset(handle_, offset); }
GxStatus GxPen::GetPenDashOffset(float& offset) { return GdipGetPenDashOffset(handle_, &offset); }

// passLists refuses a negative count, or one above dashes.size(), with InvalidParameter; otherwise
// the first count values are sent, so 4 dashes with count 2 send two.
GxStatus GxPen::SetPenDashArray(const std::vector<float>& dashes, int count) {
    return passLists(GdipSetPenDashArray, handle_, count, dashes);
}

// fillLists refuses a negative count and grows dashes to count when it is shorter, never shrinking
// it, so with 5 elements and count 3 the last two stay as they were.
GxStatus GxPen::GetPenDashArray(std::vector<float>& dashes, int count) {
    return fillLists(GdipGetPenDashArray, handle_, count, dashes);
}

GxStatus GxPen::GetPenDashCount(int& count) { return GdipGetPenDashCount(handle_, &count); }

// Same count rule as SetPenDashArray, applied to compounds.
GxStatus GxPen::SetPenCompoundArray(const std::vector<float>& compounds, int count) {
    return passLists(GdipSetPenCompoundArray, handle_, count, compounds);
}

GxStatus GxPen::GetPenCompoundArray(std::vector<float>& compounds, int count) {
    return fillLists(GdipGetPenCompoundArray, handle_, count, compounds);
}

GxStatus GxPen::GetPenCompoundCount(int& count) { return GdipGetPenCompoundCount(handle_, &count); }
GxStatus GxPen::SetPenUnit(int unit) { return GdipSetPenUnit(handle_, unit); }
GxStatus GxPen::GetPenUnit(int& unit) { return GdipGetPenUnit(handle_, &unit); }
GxStatus GxPen::SetPenTransform(GpMatrix* matrix) { return GdipSetPenTransform(handle_, matrix); }
// Writes the pen's transform into a matrix the caller already made; nothing is allocated here.
GxStatus GxPen::GetPenTransform(GpMatrix* matrix) { return GdipGetPenTransform(handle_, matrix); }
GxStatus GxPen::ResetPenTransform() { return GdipResetPenTransform(handle_); }
GxStatus GxPen::MultiplyPenTransform(const GpMatrix* matrix, int order) {
    return GdipMultiplyPenTransform(handle_, matrix, order);
}
GxStatus GxPen::TranslatePenTransform(float dx, float dy, int order) {
    return GdipTranslatePenTransform(handle_, dx, dy, order);
}
GxStatus GxPen::ScalePenTransform(float sx, float sy, int order) {
    return GdipScalePenTransform(handle_, sx, sy, order);
}
GxStatus GxPen::RotatePenTransform(float angle, int order) { return GdipRotatePenTransform(handle_, angle, order); }

}  // namespace pindora
