#pragma once
// WindowPainter subclasses one window (replaces its procedure and can call the previous one)
// and brackets each paint: it hands out a memory drawing surface and afterwards copies it onto
// the window (double-buffered paint) or gives it to the window as its per-pixel-alpha picture.
//
// The surface is made in device pixels: on a screen of device pixel ratio 2 it has four pixels
// for each window pixel. A graphics made by createGraphics draws on it in window pixels through
// a world transform, so shapes, text and pictures come out at the device's resolution while
// every position and size stays in the window's pixels.

#include <memory>

#include "gfx/gx_graphics.h"
#include "platform/gdiplus/drawing_surface.h"
#include "platform/window/painting.h"
#include "platform/window/window.h"

namespace pindora {

class WindowPainter {
public:
    WindowPainter() = default;
    ~WindowPainter();                              // unsubclasses the window
    WindowPainter(const WindowPainter&) = delete;  // one window procedure has one owner
    WindowPainter& operator=(const WindowPainter&) = delete;

    // Gives the window its previous procedure back; returns the procedure that was replaced.
    WindowProcedure unsubclass();
    // Installs `procedure` on the window; returns the previous procedure.
    WindowProcedure subclass(WindowHandle window, WindowProcedure procedure);
    MessageResult callPrevious(WindowHandle window, Message message, WParam wParam, LParam lParam);

    // Starts the paint of a Paint message: a surface as large as the update rectangle's right
    // and bottom edges plus 5 window pixels (transparent black), whose device context is returned.
    gdiplus::DeviceContext beginPaint(WindowHandle window);
    // Copies the surface onto the window, frees it and ends the paint; true when a paint was running.
    bool endPaint();
    // The same with the surface's size given, in window pixels.
    gdiplus::DeviceContext beginPaintSized(WindowHandle window, int width, int height);
    // Makes `graphics` draw on the paint's surface in window pixels (scaled to device pixels).
    GxStatus createGraphics(GxGraphics& graphics) const;
    // Gives the surface to the window as its picture with per-pixel alpha, its top left at the
    // screen point; then frees it and ends the paint. Without a compositing manager to show the
    // alpha, the picture is shown opaque and shaped by a region instead.
    void endPaintLayered(int screenX, int screenY);

    WindowHandle subclassedWindow() const { return subclassedWindow_; }
    // The surface's size in window pixels, and the device pixels per window pixel.
    int width() const { return width_; }
    int height() const { return height_; }
    double ratio() const { return ratio_; }

private:
    gdiplus::DeviceContext startSurface(WindowHandle window, int width, int height);
    SurfaceView surfaceView() const;
    bool finishPaint();

    WindowProcedure previousProc_;
    WindowHandle subclassedWindow_ = 0;
    std::unique_ptr<gdiplus::DrawingSurface> surface_;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1.0;
    WindowHandle paintedWindow_ = 0;
};

}  // namespace pindora
