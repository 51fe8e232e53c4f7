/*
 * Implements GxPath over the flat path functions. Creation goes through createInto, so any held
 * path is deleted and a failed create leaves the object empty; every other method passes handle_
 * and returns the flat status. Methods that take a point or rectangle list first check the count
 * against the list's size with listCount and return InvalidParameter without calling the library
 * when that check fails. Methods that read lists back size the caller's vectors and let the
 * library write straight into them.
 */
#include "gfx/gx_path.h"

#include "gfx/gx_font_family.h"
#include "gfx/gx_graphics.h"
#include "gfx/gx_pen.h"

namespace pindora {

using namespace gdiplus;

GxStatus GxPath::CreatePath(int fillMode) { return createInto(*this, GdipCreatePath, fillMode); }

GxStatus GxPath::CreatePath2(std::span<const GxPointF> points, const Bytes& types, int count, int fillMode) {
    // The same count must pass for both the points and the types list before either buffer is
    // handed over.
    if (!listCount(points.size(), count) || !listCount(types.size(), count)) return InvalidParameter;
    return createInto(*this, GdipCreatePath2, points.data(), types.data(), count, fillMode);
}

GxStatus GxPath::AddPathLine(float x1, float y1, float x2, float y2) {
    return GdipAddPathLine(handle_, x1, y1, x2, y2);
}

GxStatus GxPath::AddPathLine2(std::span<const GxPointF> points, int count) {
    if (!listCount(points.size(), count)) return InvalidParameter;
    return GdipAddPathLine2(handle_, points.data(), count);
}

GxStatus GxPath::AddPathArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
    return GdipAddPathArc(handle_, x, y, width, height, startAngle, sweepAngle);
}

GxStatus GxPath::AddPathBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    return GdipAddPathBezier(handle_, x1, y1, x2, y2, x3, y3, x4, y4);
}

GxStatus GxPath::AddPathBeziers(std::span<const GxPointF> points, int count) {
    if (!listCount(points.size(), count)) return InvalidParameter;
    return GdipAddPathBeziers(handle_, points.data(), count);
}

GxStatus GxPath::AddPathCurve3(std::span<const GxPointF> points, std::optional<int> count, int offset,
                               std::optional<int> numberOfSegments, float tension) {
    const auto n = listCount(points.size(), count);
    if (!n) return InvalidParameter;
    // Without numberOfSegments the curve takes n − 1 segments, e.g. 5 points give 4 segments, one
    // between each neighbouring pair.
    return GdipAddPathCurve3(handle_, points.data(), *n, offset, numberOfSegments.value_or(*n - 1), tension);
}

GxStatus GxPath::AddPathClosedCurve2(std::span<const GxPointF> points, std::optional<int> count, float tension) {
    const auto n = listCount(points.size(), count);
    if (!n) return InvalidParameter;
    return GdipAddPathClosedCurve2(handle_, points.data(), *n, tension);
}

GxStatus GxPath::AddPathRectangle(float x, float y, float width, float height) {
    return GdipAddPathRectangle(handle_, x, y, width, height);
}

GxStatus GxPath::AddPathRectangles(std::span<const GxRectF> rects, int count) {
    if (!listCount(rects.size(), count)) return InvalidParameter;
    return GdipAddPathRectangles(handle_, rects.data(), count);
}

GxStatus GxPath::AddPathEllipse(float x, float y, float width, float height) {
    return GdipAddPathEllipse(handle_, x, y, width, height);
}

GxStatus GxPath::AddPathPie(float x, float y, float width, float height, float startAngle, float sweepAngle) {
    return GdipAddPathPie(handle_, x, y, width, height, startAngle, sweepAngle);
}

GxStatus GxPath::AddPathPolygon(std::span<const GxPointF> points, int count) {
    if (!listCount(points.size(), count)) return InvalidParameter;
    return GdipAddPathPolygon(handle_, points.data(), count);
}

GxStatus GxPath::AddPathPath(const GxPath& addingPath, bool connect) {
    // The flat function takes an integer flag, so true becomes 1 and false 0.
    return GdipAddPathPath(handle_, addingPath.GetHandle(), connect ? 1 : 0);
}

GxStatus GxPath::AddPathString(const Text& text, int x, int y, const Text& familyName, int style, float emSize) {
    // The family lives only for this call and is deleted on return; its creation status is not
    // checked.
    GxFontFamily family;
    family.CreateFontFamilyFromName(familyName);
    // The length is passed as a count of UTF-16 units, so no terminator is searched for; a
    // surrogate pair counts as 2.
    const std::u16string wide = toFlatText(text);
    // Integer coordinates become floats; a zero-size box means no wrapping and no clipping.
    const GpRectF layout{static_cast<float>(x), static_cast<float>(y), 0, 0};
    return GdipAddPathString(handle_, wide.c_str(), static_cast<INT>(wide.size()), family.GetHandle(), style, emSize,
                             &layout, nullptr);
}

GxStatus GxPath::ResetPath() { return GdipResetPath(handle_); }
GxStatus GxPath::SetPathFillMode(int fillMode) { return GdipSetPathFillMode(handle_, fillMode); }
GxStatus GxPath::GetPathFillMode(int& fillMode) { return GdipGetPathFillMode(handle_, &fillMode); }
GxStatus GxPath::GetPointCount(int& count) { return GdipGetPointCount(handle_, &count); }

GxStatus GxPath::GetPathData(std::vector<GxPointF>& points, Bytes& types) {
    INT count = 0;
    // If the count query fails, both lists are left untouched.
    const GxStatus status = GdipGetPointCount(handle_, &count);
    if (status != Ok) return status;
    points.assign(static_cast<std::size_t>(count), GxPointF{});
    types.assign(static_cast<std::size_t>(count), 0);
    // The record points at the caller's storage, so the library writes the points and types
    // directly into the two vectors.
    GpPathData data{count, points.data(), types.data()};
    return GdipGetPathData(handle_, &data);
}

GxStatus GxPath::StartPathFigure() { return GdipStartPathFigure(handle_); }
GxStatus GxPath::ClosePathFigure() { return GdipClosePathFigure(handle_); }
GxStatus GxPath::ClosePathFigures() { return GdipClosePathFigures(handle_); }
GxStatus GxPath::SetPathMarker() { return GdipSetPathMarker(handle_); }
GxStatus GxPath::ClearPathMarkers() { return GdipClearPathMarkers(handle_); }
GxStatus GxPath::ReversePath() { return GdipReversePath(handle_); }
GxStatus GxPath::GetPathLastPoint(GxPointF& point) { return GdipGetPathLastPoint(handle_, &point); }

GxStatus GxPath::GetPathTypes(Bytes& types, int count) {
    // A negative count is refused before the cast to size_t, where it would wrap to a huge size.
    if (count < 0) return InvalidParameter;
    types.assign(static_cast<std::size_t>(count), 0);
    return GdipGetPathTypes(handle_, types.data(), count);
}

GxStatus GxPath::GetPathPoints(std::vector<GxPointF>& points, int count) {
    if (count < 0) return InvalidParameter;
    points.assign(static_cast<std::size_t>(count), GxPointF{});
    return GdipGetPathPoints(handle_, points.data(), count);
}

GxStatus GxPath::IsVisiblePathPoint(float x, float y, const GxGraphics* graphics, bool& result) {
    // A null graphics passes a null handle.
    return readFlag(result, GdipIsVisiblePathPoint, handle_, x, y, graphics ? graphics->GetHandle() : nullptr);
}

GxStatus GxPath::IsOutlineVisiblePathPoint(float x, float y, const GxPen& pen, const GxGraphics* graphics,
                                           bool& result) {
    return readFlag(result, GdipIsOutlineVisiblePathPoint, handle_, x, y, pen.GetHandle(),
                    graphics ? graphics->GetHandle() : nullptr);
}

GxStatus GxPath::FlattenPath(GpMatrix* matrix, float flatness) { return GdipFlattenPath(handle_, matrix, flatness); }
GxStatus GxPath::TransformPath(GpMatrix* matrix) { return GdipTransformPath(handle_, matrix); }

GxStatus GxPath::GetPathWorldBounds(GxRectF& bounds, const GpMatrix* matrix, const GxPen* pen) {
    // A null pen passes a null handle; the matrix is passed as given.
    return GdipGetPathWorldBounds(handle_, &bounds, matrix, pen ? pen->GetHandle() : nullptr);
}

GxStatus GxPath::WidenPath(const GxPen& pen, GpMatrix* matrix, float flatness) {
    return GdipWidenPath(handle_, pen.GetHandle(), matrix, flatness);
}

GxStatus GxPath::WindingModeOutline(GpMatrix* matrix, float flatness) {
    return GdipWindingModeOutline(handle_, matrix, flatness);
}

GxStatus GxPath::WarpPath(std::span<const GxPointF> points, int count, float srcX, float srcY, float srcWidth,
                          float srcHeight, GpMatrix* matrix, int warpMode, float flatness) {
    // The flat function takes the matrix second, before the points; only this wrapper puts it
    // after the source rectangle.
    if (!listCount(points.size(), count)) return InvalidParameter;
    return GdipWarpPath(handle_, matrix, points.data(), count, srcX, srcY, srcWidth, srcHeight, warpMode, flatness);
}

}  // namespace pindora
