// Invalidating, painting and layered pictures over Qt's paint events.

#include "platform/window/painting.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/window/window_binding.h"

namespace pindora {

namespace {

// Slack for the float products of a length and a ratio, so that an exact product (301 x 1.1)
// computed a hair high or low does not gain or lose a pixel.
constexpr double roundingSlack = 1e-6;

// The picture over the surface's pixels, its device pixel ratio set: Qt then places and sizes
// it in window pixels and copies it pixel for pixel onto the device.
QImage imageOver(const SurfaceView& surface) {
    QImage image(reinterpret_cast<const uchar*>(surface.pixels), surface.width, surface.height, surface.strideBytes,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(surface.ratio);
    return image;
}

bool validSurface(const SurfaceView& surface) {
    return surface.pixels && surface.width > 0 && surface.height > 0 && surface.strideBytes >= surface.width * 4 &&
           surface.ratio >= 1.0;
}

// The picture's size on the window, in window pixels.
QSize windowSizeOf(const QImage& picture) {
    const double ratio = picture.devicePixelRatio();
    return {windowPixels(picture.width(), ratio), windowPixels(picture.height(), ratio)};
}

}  // namespace

double devicePixelRatio(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget) return 1.0;
    return std::max(1.0, binding->widget->devicePixelRatioF());
}

int devicePixels(int windowPixels, double ratio) {
    return static_cast<int>(std::ceil(windowPixels * ratio - roundingSlack));
}

int windowPixels(int devicePixels, double ratio) {
    return static_cast<int>(std::floor(devicePixels / ratio + roundingSlack));
}

void paintLayeredPicture(WindowBinding& binding) {
    QPainter painter(binding.widget);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), binding.layeredPicture);
    binding.paintDrew = true;
}

PaintInfo beginPaint(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->inPaint) return {};
    const QRect& rect = binding->paintRect;
    return {true, Rect{rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()}, binding->paintErase};
}

bool endPaint(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    return binding && binding->inPaint;
}

void invalidate(WindowHandle window, std::optional<Rect> rect, bool erase) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget) return;
    QRect area = rect ? QRect(rect->left, rect->top, rect->width(), rect->height()) : binding->widget->rect();
    if (area.isEmpty()) return;
    // A layered window's picture is replaced whole and shows only within the part painted, so
    // any change to it repaints all of it.
    if (!binding->layeredPicture.isNull()) area = binding->widget->rect();
    binding->pending += area;
    binding->pendingErase = binding->pendingErase || erase;
    binding->widget->update(area);
}

void updateNow(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget || binding->inPaint || binding->pending.isEmpty()) return;
    binding->widget->repaint(binding->pending);
}

bool copySurfaceToWindow(WindowHandle window, const SurfaceView& surface) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget || !binding->inPaint || !validSurface(surface)) return false;
    QPainter painter(binding->widget);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), imageOver(surface));
    binding->paintDrew = true;
    return true;
}

namespace {

// The picture becomes the window's look: placed at the screen point and sized to it.
void placeLayeredPicture(WindowBinding& binding, Point screenPosition, QImage picture) {
    QWidget* widget = binding.widget;
    binding.layeredPicture = std::move(picture);
    if (widget->pos() != QPoint(screenPosition.x, screenPosition.y)) widget->move(screenPosition.x, screenPosition.y);
    const QSize size = windowSizeOf(binding.layeredPicture);
    if (widget->size() != size && !binding.inPaint) widget->resize(size);
    if (binding.inPaint) {
        paintLayeredPicture(binding);
    } else {
        widget->update();
    }
}

// Pixels at least half opaque become fully opaque (their colour without the alpha); the others
// become transparent and are left out of `shown`.
QImage opaquePart(const QImage& picture, QRegion& shown) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        int runStart = -1;
        for (int x = 0; x <= result.width(); ++x) {
            const bool kept = x < result.width() && qAlpha(line[x]) >= 128;
            if (kept) {
                line[x] |= 0xFF000000u;
                if (runStart < 0) runStart = x;
                continue;
            }
            if (x < result.width()) line[x] = 0;
            if (runStart >= 0) shown += QRect(runStart, y, x - runStart, 1);
            runStart = -1;
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A region of device pixels as window pixels: every window pixel that a shown device pixel
// touches is shown, so that a shape's edge is never cut into.
QRegion inWindowPixels(const QRegion& devicePart, double ratio) {
    if (ratio == 1.0) return devicePart;
    QRegion shown;
    for (const QRect& rect : devicePart) {
        const int left = static_cast<int>(std::floor(rect.left() / ratio));
        const int top = static_cast<int>(std::floor(rect.top() / ratio));
        const int right = static_cast<int>(std::ceil((rect.right() + 1) / ratio));
        const int bottom = static_cast<int>(std::ceil((rect.bottom() + 1) / ratio));
        shown += QRect(left, top, right - left, bottom - top);
    }
    return shown;
}

}  // namespace

bool showLayeredPicture(WindowHandle window, Point screenPosition, const SurfaceView& surface) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget || !validSurface(surface)) return false;
    if (binding->regionFromPicture) {
        binding->widget->clearMask();
        binding->regionFromPicture = false;
    }
    placeLayeredPicture(*binding, screenPosition, imageOver(surface).copy());
    return true;
}

bool showOpaquePicture(WindowHandle window, Point screenPosition, const SurfaceView& surface) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget || !validSurface(surface)) return false;
    QRegion shown;
    QImage picture = opaquePart(imageOver(surface), shown);
    binding->widget->setMask(inWindowPixels(shown, surface.ratio));
    binding->regionFromPicture = true;
    placeLayeredPicture(*binding, screenPosition, std::move(picture));
    return true;
}

}  // namespace pindora
