/*
 * Swaps one window's procedure for another and runs each paint on an off-screen surface sized in
 * device pixels. beginPaint and beginPaintSized both go through startSurface, which records the
 * window, size and ratio and makes the surface. Drawing then uses the returned device context or a
 * graphics from createGraphics. endPaint or endPaintLayered hands the surface on and calls
 * finishPaint, which drops it and ends the platform paint.
 */
#include "skin/window_painter.h"

#include "platform/window/compositor.h"

namespace pindora {

WindowPainter::~WindowPainter() { unsubclass(); }

WindowProcedure WindowPainter::unsubclass() {
    WindowProcedure replaced;
    // With no window subclassed, nothing is restored and a default-constructed procedure is
    // returned.
    if (subclassedWindow_) replaced = subclassWindow(subclassedWindow_, previousProc_);
    subclassedWindow_ = 0;
    return replaced;
}

WindowProcedure WindowPainter::subclass(WindowHandle window, WindowProcedure procedure) {
    subclassedWindow_ = window;
    previousProc_ = subclassWindow(window, std::move(procedure));
    return previousProc_;
}

MessageResult WindowPainter::callPrevious(WindowHandle window, Message message, WParam wParam, LParam lParam) {
    return callProcedure(previousProc_, window, message, wParam, lParam);
}

gdiplus::DeviceContext WindowPainter::beginPaint(WindowHandle window) {
    constexpr int spare = 5;  // pixels of surface right of and below the update rectangle
    const PaintInfo info = pindora::beginPaint(window);
    // Example: an update rectangle ending at right 300 and bottom 200 gives a 305 by 205 surface
    // in window pixels.
    return startSurface(window, info.updateRect.right + spare, info.updateRect.bottom + spare);
}

gdiplus::DeviceContext WindowPainter::beginPaintSized(WindowHandle window, int width, int height) {
    return startSurface(window, width, height);
}

gdiplus::DeviceContext WindowPainter::startSurface(WindowHandle window, int width, int height) {
    paintedWindow_ = window;
    width_ = width;
    height_ = height;
    ratio_ = devicePixelRatio(window);
    surface_ = std::make_unique<gdiplus::DrawingSurface>(devicePixels(width, ratio_), devicePixels(height, ratio_));
    return surface_->deviceContext();
}

GxStatus WindowPainter::createGraphics(GxGraphics& graphics) const {
    // Outside a paint there is no surface, so the call reports InvalidParameter rather than
    // drawing anywhere.
    if (!surface_) return gdiplus::InvalidParameter;
    const GxStatus made = graphics.CreateFromHDC(surface_->deviceContext());
    // At ratio 1.0 no transform is needed; at 2.0 a 10-pixel line drawn in window pixels covers 20
    // device pixels.
    if (made != gdiplus::Ok || ratio_ == 1.0) return made;
    const auto scale = static_cast<float>(ratio_);
    return graphics.ScaleWorldTransform(scale, scale);
}

SurfaceView WindowPainter::surfaceView() const {
    if (!surface_ || !surface_->valid()) return {};
    return {surface_->pixels(), surface_->width(), surface_->height(), surface_->stride(), ratio_};
}

bool WindowPainter::finishPaint() {
    surface_.reset();
    return pindora::endPaint(paintedWindow_);
}

bool WindowPainter::endPaint() {
    copySurfaceToWindow(paintedWindow_, surfaceView());
    return finishPaint();
}

void WindowPainter::endPaintLayered(int screenX, int screenY) {
    const Point place{screenX, screenY};
    if (compositingActive()) {
        showLayeredPicture(paintedWindow_, place, surfaceView());
    } else {
        showOpaquePicture(paintedWindow_, place, surfaceView());
    }
    finishPaint();
}

}  // namespace pindora
