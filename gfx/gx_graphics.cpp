/*
 * Forwards drawing, clipping, transform and query calls to the matching GDI+ flat functions on
 * handle_, passing along the handles of the pen, brush, image or path wrappers it is given. A
 * graphics is created from a window, a device context or an image through createInto. Calls that
 * take a list of points or rectangles first check it with listCount; when that check fails they
 * return InvalidParameter and draw nothing. The file's RoundRect helper lays out rounded
 * rectangles: outlines as four lines and four arcs, fills as one path.
 */
#include "gfx/gx_graphics.h"

#include "gfx/gx_brush.h"
#include "gfx/gx_font.h"
#include "gfx/gx_image.h"
#include "gfx/gx_path.h"
#include "gfx/gx_pen.h"

namespace pindora {

using namespace gdiplus;

namespace {

// Start angles of the corner arcs of a rounded rectangle (degrees, clockwise from the x axis),
// and the sweep of each.
constexpr float lowerRightArc = 0;
constexpr float lowerLeftArc = 90;
constexpr float upperLeftArc = 180;
constexpr float upperRightArc = 270;
constexpr float cornerSweep = 90;

// The edges of a rounded rectangle given in whole pixels, its corner radius r and diameter d.
struct RoundRect {
    // Example: left 10, top 20, width 100, height 50 and radius 8 give x 10, y 20, right 110,
    // bottom 70, r 8 and d 16.
    RoundRect(int left, int top, int width, int height, int radius)
        : x(static_cast<float>(left)),
          y(static_cast<float>(top)),
          right(x + static_cast<float>(width)),
          bottom(y + static_cast<float>(height)),
          r(static_cast<float>(radius)),
          d(2 * r) {}
    // right and bottom are initialised from x and y, and d from r, so these fields must stay
    // declared in this order.
    float x, y, right, bottom, r, d;
};

}  // namespace

// Drawing then goes into the image's pixels rather than to a window or device context.
GxStatus GxGraphics::GetImageGraphicsContext(const GxImage& image) {
    return createInto(*this, GdipGetImageGraphicsContext, image.GetHandle());
}

GxStatus GxGraphics::CreateFromHWND(WindowHandle window) { return createInto(*this, GdipCreateFromHWND, window); }

GxStatus GxGraphics::CreateFromHDC(DeviceContext dc) { return createInto(*this, GdipCreateFromHDC, dc); }

GxStatus GxGraphics::DrawCurve3(const GxPen& pen, std::span<const GxPointF> points, std::optional<int> count,
                                int offset, std::optional<int> numberOfSegments, float tension) {
    // listCount weighs the span's size against the optional count. When it gives nothing,
    // InvalidParameter returns before GDI+ sees the points; otherwise *n is the number passed on.
    const auto n = listCount(points.size(), count);
    if (!n) return InvalidParameter;
    // Without numberOfSegments, the segment count defaults to one less than the point count,
    // whatever offset is: 5 points give 4.
    return GdipDrawCurve3(handle_, pen.GetHandle(), points.data(), *n, offset, numberOfSegments.value_or(*n - 1),
                          tension);
}

GxStatus GxGraphics::DrawLines(const GxPen& pen, std::span<const GxPointF> points, std::optional<int> count) {
    const auto n = listCount(points.size(), count);
    if (!n) return InvalidParameter;
    return GdipDrawLines(handle_, pen.GetHandle(), points.data(), *n);
}

GxStatus GxGraphics::DrawLine(const GxPen& pen, float x1, float y1, float x2, float y2) {
    return GdipDrawLine(handle_, pen.GetHandle(), x1, y1, x2, y2);
}

GxStatus GxGraphics::SetSmoothingMode(int mode) { return GdipSetSmoothingMode(handle_, mode); }

GxStatus GxGraphics::GetSmoothingMode(int& mode) {
    // The mode is preset to SmoothingModeInvalid, so if GDI+ does not write it, the caller sees
    // that value rather than whatever the variable held before.
    mode = SmoothingModeInvalid;
    return GdipGetSmoothingMode(handle_, &mode);
}

GxStatus GxGraphics::SetTextRenderingHint(int hint) { return GdipSetTextRenderingHint(handle_, hint); }

GxStatus GxGraphics::GetTextRenderingHint(int& hint) { return GdipGetTextRenderingHint(handle_, &hint); }

GxStatus GxGraphics::DrawString(const Text& text, float x, float y, const GxFont& font, const GxBrush& brush) {
    const std::u16string wide = toFlatText(text);
    // A layout rectangle with zero width and height means no wrapping or clipping, so the text
    // starts at (x, y).
    const GpRectF layout{x, y, 0, 0};
    // The length counts UTF-16 units of the converted text, and nullptr asks for the default
    // string format.
    return GdipDrawString(handle_, wide.c_str(), static_cast<INT>(wide.size()), font.GetHandle(), &layout, nullptr,
                          brush.GetHandle());
}

// While the device context is out, GDI+ drawing on this graphics has to wait until ReleaseDC hands
// it back.
GxStatus GxGraphics::GetDC(DeviceContext& dc) { return GdipGetDC(handle_, &dc); }

GxStatus GxGraphics::ReleaseDC(DeviceContext dc) { return GdipReleaseDC(handle_, dc); }

GxStatus GxGraphics::FillRectangle(const GxBrush& brush, float x, float y, float width, float height) {
    return GdipFillRectangle(handle_, brush.GetHandle(), x, y, width, height);
}

GxStatus GxGraphics::GraphicsClear(GxArgb color) { return GdipGraphicsClear(handle_, color); }

GxStatus GxGraphics::DrawClosedCurve2(const GxPen& pen, std::span<const GxPointF> points, std::optional<int> count,
                                      float tension) {
    const auto n = listCount(points.size(), count);
    if (!n) return InvalidParameter;
    return GdipDrawClosedCurve2(handle_, pen.GetHandle(), points.data(), *n, tension);
}

GxStatus GxGraphics::DrawArc(const GxPen& pen, float x, float y, float width, float height, float startAngle,
                             float sweepAngle) {
    return GdipDrawArc(handle_, pen.GetHandle(), x, y, width, height, startAngle, sweepAngle);
}

GxStatus GxGraphics::DrawBezier(const GxPen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                float y4) {
    return GdipDrawBezier(handle_, pen.GetHandle(), x1, y1, x2, y2, x3, y3, x4, y4);
}

GxStatus GxGraphics::DrawBeziers(const GxPen& pen, std::span<const GxPointF> points, int count) {
    // Unlike the optional-count methods, this passes on the caller's own count once listCount
    // accepts it. GDI+ wants 3n + 1 points here: 4 for one curve, 7 for two.
    if (!listCount(points.size(), count)) return InvalidParameter;
    return GdipDrawBeziers(handle_, pen.GetHandle(), points.data(), count);
}

GxStatus GxGraphics::DrawRectangle(const GxPen& pen, float x, float y, float width, float height) {
    return GdipDrawRectangle(handle_, pen.GetHandle(), x, y, width, height);
}

GxStatus GxGraphics::DrawRectangles(const GxPen& pen, std::span<const GxRectF> rects, int count) {
    if (!listCount(rects.size(), count)) return InvalidParameter;
    return GdipDrawRectangles(handle_, pen.GetHandle(), rects.data(), count);
}

GxStatus GxGraphics::DrawEllipse(const GxPen& pen, float x, float y, float width, float height) {
    return GdipDrawEllipse(handle_, pen.GetHandle(), x, y, width, height);
}

GxStatus GxGraphics::DrawPie(const GxPen& pen, float x, float y, float width, float height, float startAngle,
                             float sweepAngle) {
    return GdipDrawPie(handle_, pen.GetHandle(), x, y, width, height, startAngle, sweepAngle);
}

// GDI+ joins the last point back to the first to close the outline.
GxStatus GxGraphics::DrawPolygon(const GxPen& pen, std::span<const GxPointF> points, int count) {
    if (!listCount(points.size(), count)) return InvalidParameter;
    return GdipDrawPolygon(handle_, pen.GetHandle(), points.data(), count);
}

GxStatus GxGraphics::FillRectangles(const GxBrush& brush, std::span<const GxRectF> rects, int count) {
    if (!listCount(rects.size(), count)) return InvalidParameter;
    return GdipFillRectangles(handle_, brush.GetHandle(), rects.data(), count);
}

// fillMode is a gdiplus FillMode. Alternate and winding differ only where the outline crosses
// itself.
GxStatus GxGraphics::FillPolygon(const GxBrush& brush, std::span<const GxPointF> points, int count, int fillMode) {
    if (!listCount(points.size(), count)) return InvalidParameter;
    return GdipFillPolygon(handle_, brush.GetHandle(), points.data(), count, fillMode);
}

GxStatus GxGraphics::FillEllipse(const GxBrush& brush, float x, float y, float width, float height) {
    return GdipFillEllipse(handle_, brush.GetHandle(), x, y, width, height);
}

GxStatus GxGraphics::FillPie(const GxBrush& brush, float x, float y, float width, float height, float startAngle,
                             float sweepAngle) {
    return GdipFillPie(handle_, brush.GetHandle(), x, y, width, height, startAngle, sweepAngle);
}

GxStatus GxGraphics::FillClosedCurve2(const GxBrush& brush, std::span<const GxPointF> points, std::optional<int> count,
                                      float tension, int fillMode) {
    const auto n = listCount(points.size(), count);
    if (!n) return InvalidParameter;
    return GdipFillClosedCurve2(handle_, brush.GetHandle(), points.data(), *n, tension, fillMode);
}

GxStatus GxGraphics::DrawPath(const GxPen& pen, const GxPath& path) {
    return GdipDrawPath(handle_, pen.GetHandle(), path.GetHandle());
}

GxStatus GxGraphics::FillPath(const GxBrush& brush, const GxPath& path) {
    return GdipFillPath(handle_, brush.GetHandle(), path.GetHandle());
}

// Regions come in as raw GpRegion pointers rather than as a wrapper type.
GxStatus GxGraphics::FillRegion(const GxBrush& brush, GpRegion* region) {
    return GdipFillRegion(handle_, brush.GetHandle(), region);
}

GxStatus GxGraphics::DrawImage(const GxImage& image, float x, float y) {
    return GdipDrawImage(handle_, image.GetHandle(), x, y);
}

GxStatus GxGraphics::DrawImageRect(const GxImage& image, float x, float y, float width, float height) {
    return GdipDrawImageRect(handle_, image.GetHandle(), x, y, width, height);
}

GxStatus GxGraphics::DrawImageRectRect(const GxImage& image, float dstX, float dstY, float dstWidth, float dstHeight,
                                       float srcX, float srcY, float srcWidth, float srcHeight, int srcUnit) {
    // The three nullptr arguments leave out the image attributes and the abort callback along with
    // its data.
    return GdipDrawImageRectRect(handle_, image.GetHandle(), dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth,
                                 srcHeight, srcUnit, nullptr, nullptr, nullptr);
}

GxStatus GxGraphics::DrawImagePoints(const GxImage& image, float x1, float y1, float x2, float y2, float x3, float y3) {
    // The points are the destination's upper-left, upper-right and lower-left corners. GDI+
    // derives the fourth, so the image can be sheared or rotated.
    const GpPointF corners[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return GdipDrawImagePoints(handle_, image.GetHandle(), corners, 3);
}

GxStatus GxGraphics::DrawImagePointRect(const GxImage& image, float x, float y, float srcX, float srcY, float srcWidth,
                                        float srcHeight, int srcUnit) {
    // Only a destination point is given, so the source rectangle is drawn without a destination
    // size to stretch it to.
    return GdipDrawImagePointRect(handle_, image.GetHandle(), x, y, srcX, srcY, srcWidth, srcHeight, srcUnit);
}

GxStatus GxGraphics::SetClipGraphics(const GxGraphics& source, int combineMode) {
    // The clip of source is combined into this graphics' clip according to combineMode, a gdiplus
    // CombineMode.
    return GdipSetClipGraphics(handle_, source.GetHandle(), combineMode);
}

GxStatus GxGraphics::SetClipRect(float x, float y, float width, float height, int combineMode) {
    return GdipSetClipRect(handle_, x, y, width, height, combineMode);
}

GxStatus GxGraphics::SetClipPath(const GxPath& path, int combineMode) {
    return GdipSetClipPath(handle_, path.GetHandle(), combineMode);
}

GxStatus GxGraphics::SetClipRegion(GpRegion* region, int combineMode) {
    return GdipSetClipRegion(handle_, region, combineMode);
}

GxStatus GxGraphics::SetClipHrgn(RegionHandle region, int combineMode) {
    return GdipSetClipHrgn(handle_, region, combineMode);
}

GxStatus GxGraphics::ResetClip() { return GdipResetClip(handle_); }

GxStatus GxGraphics::TranslateClip(float dx, float dy) { return GdipTranslateClip(handle_, dx, dy); }

GxStatus GxGraphics::GetClip(GpRegion* region) { return GdipGetClip(handle_, region); }

GxStatus GxGraphics::GetClipBounds(GxRectF& rect) { return GdipGetClipBounds(handle_, &rect); }

// The answer reaches result through readFlag, and the value returned is the call's status.
GxStatus GxGraphics::IsClipEmpty(bool& result) { return readFlag(result, GdipIsClipEmpty, handle_); }

GxStatus GxGraphics::GetVisibleClipBounds(GxRectF& rect) { return GdipGetVisibleClipBounds(handle_, &rect); }

GxStatus GxGraphics::IsVisibleClipEmpty(bool& result) { return readFlag(result, GdipIsVisibleClipEmpty, handle_); }

GxStatus GxGraphics::IsVisiblePoint(float x, float y, bool& result) {
    return readFlag(result, GdipIsVisiblePoint, handle_, x, y);
}

GxStatus GxGraphics::IsVisibleRect(float x, float y, float width, float height, bool& result) {
    return readFlag(result, GdipIsVisibleRect, handle_, x, y, width, height);
}

GxStatus GxGraphics::SetWorldTransform(GpMatrix* matrix) { return GdipSetWorldTransform(handle_, matrix); }

GxStatus GxGraphics::GetWorldTransform(GpMatrix* matrix) { return GdipGetWorldTransform(handle_, matrix); }

GxStatus GxGraphics::ResetWorldTransform() { return GdipResetWorldTransform(handle_); }

// order is a gdiplus MatrixOrder: prepend applies the new step before the current transform, and
// append applies it after.
GxStatus GxGraphics::TranslateWorldTransform(float dx, float dy, int order) {
    return GdipTranslateWorldTransform(handle_, dx, dy, order);
}

GxStatus GxGraphics::ScaleWorldTransform(float sx, float sy, int order) {
    return GdipScaleWorldTransform(handle_, sx, sy, order);
}

GxStatus GxGraphics::RotateWorldTransform(float angle, int order) {
    return GdipRotateWorldTransform(handle_, angle, order);
}

GxStatus GxGraphics::MultiplyWorldTransform(const GpMatrix* matrix, int order) {
    return GdipMultiplyWorldTransform(handle_, matrix, order);
}

GxStatus GxGraphics::GetDpiX(float& dpi) { return GdipGetDpiX(handle_, &dpi); }

GxStatus GxGraphics::GetDpiY(float& dpi) { return GdipGetDpiY(handle_, &dpi); }

// Outlines a rounded rectangle as four straight edges, each shortened by the radius at both ends,
// plus four quarter-circle arcs drawn in d-by-d boxes at the corners.
GxStatus GxGraphics::DrawRoundRect(const GxPen& pen, int x, int y, int width, int height, int radius) {
    const RoundRect box(x, y, width, height, radius);
    // With the numbers from RoundRect's example, the left edge runs from (10, 28) to (10, 62) and
    // the top edge from (18, 20) to (102, 20).
    DrawLine(pen, box.x, box.y + box.r, box.x, box.bottom - box.r);
    DrawLine(pen, box.x + box.r, box.y, box.right - box.r, box.y);
    DrawLine(pen, box.right, box.y + box.r, box.right, box.bottom - box.r);
    DrawLine(pen, box.x + box.r, box.bottom, box.right - box.r, box.bottom);
    // The upper-right arc's box sits at (right - d, y). Starting at 270 degrees and sweeping 90,
    // the arc runs from the top edge's end at (102, 20) to the right edge's start at (110, 28).
    DrawArc(pen, box.right - box.d, box.y, box.d, box.d, upperRightArc, cornerSweep);
    DrawArc(pen, box.right - box.d, box.bottom - box.d, box.d, box.d, lowerRightArc, cornerSweep);
    DrawArc(pen, box.x, box.bottom - box.d, box.d, box.d, lowerLeftArc, cornerSweep);
    // The statuses of the earlier lines and arcs are dropped; only this last arc's status is
    // returned.
    return DrawArc(pen, box.x, box.y, box.d, box.d, upperLeftArc, cornerSweep);
}

// Builds the whole outline as a single path in a local GxPath and fills it once.
GxStatus GxGraphics::FillRoundRect(const GxBrush& brush, int x, int y, int width, int height, int radius) {
    const RoundRect box(x, y, width, height, radius);
    GxPath outline;
    // With a single figure that does not cross itself, winding fills the same area that alternate
    // would.
    outline.CreatePath(FillModeWinding);
    // The arcs run clockwise from the lower right. GDI+ joins the end of each arc to the start of
    // the next with a straight line, and those lines form the bottom, left and top edges.
    outline.AddPathArc(box.right - box.d, box.bottom - box.d, box.d, box.d, lowerRightArc, cornerSweep);
    outline.AddPathArc(box.x, box.bottom - box.d, box.d, box.d, lowerLeftArc, cornerSweep);
    outline.AddPathArc(box.x, box.y, box.d, box.d, upperLeftArc, cornerSweep);
    outline.AddPathArc(box.right - box.d, box.y, box.d, box.d, upperRightArc, cornerSweep);
    // The right edge is added explicitly, from the upper-right arc's end at (right, y + r) down to
    // the lower-right arc's start at (right, bottom - r). Filling then closes the figure.
    outline.AddPathLine(box.right, box.y + box.r, box.right, box.bottom - box.r);
    // Only FillPath's status is returned, not the statuses from building the outline.
    return FillPath(brush, outline);
}

}  // namespace pindora
