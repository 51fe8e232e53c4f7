/*
 * Puts a libgdiplus premultiplied-ARGB bitmap and its graphics over a pixel buffer. Both
 * constructors end in create(), which keeps the first failing status. The destructor frees the
 * graphics, then the bitmap, then its hold on the session.
 */
#include "platform/gdiplus/drawing_surface.h"

#include "platform/gdiplus/session.h"

namespace pindora::gdiplus {

// ownBuffer_ is declared before pixels_, so it is built first and pixels_ gets its data; a size
// that is not positive gives an empty buffer, which create() rejects.
DrawingSurface::DrawingSurface(int width, int height)
    : width_(width),
      height_(height),
      stride_(width * 4),
      ownBuffer_(width > 0 && height > 0 ? static_cast<std::size_t>(width) * height : 0, 0u),
      pixels_(ownBuffer_.data()) {
    create();
}

DrawingSurface::DrawingSurface(int width, int height, std::uint32_t* pixels, int stride)
    : width_(width), height_(height), stride_(stride), pixels_(pixels) {
    create();
}

void DrawingSurface::create() {
    // Taken before any early return, since the destructor always releases it.
    retainSessionObject();
    if (pixels_ == nullptr || width_ <= 0 || height_ <= 0 || stride_ < width_ * 4) {
        status_ = InvalidParameter;
        return;
    }
    status_ = GdipCreateBitmapFromScan0(width_, height_, stride_, PixelFormat32bppPARGB,
                                        reinterpret_cast<BYTE*>(pixels_), &bitmap_);
    if (status_ != Ok) {
        bitmap_ = nullptr;
        return;
    }
    status_ = GdipGetImageGraphicsContext(bitmap_, &context_);
    if (status_ != Ok) context_ = nullptr;
}

DrawingSurface::~DrawingSurface() {
    if (context_ != nullptr) GdipDeleteGraphics(context_);
    if (bitmap_ != nullptr) GdipDisposeImage(bitmap_);
    releaseSessionObject();
}

std::uint32_t DrawingSurface::pixel(int x, int y) const {
    // The stride is in bytes: with stride 48, pixel (2,3) is at byte 3*48 + 2*4 = 152.
    const auto* row = reinterpret_cast<const std::uint8_t*>(pixels_) + static_cast<std::ptrdiff_t>(y) * stride_;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace pindora::gdiplus
