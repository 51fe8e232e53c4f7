/*
 * Exercises GxImage and GxMemoryBlock in a GDI+ session: listing encoders, building a small PNG in
 * memory, loading it back from bytes, reading pixels, drawing it scaled or through three corner
 * points into a DrawingSurface, and checking what a failed load releases and what a copy shares.
 * The delete spy shows which native image was disposed. makePng relies on pngEncoder finding the
 * PNG codec by its MIME type.
 */
#include "gfx/gx_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/gx_graphics.h"
#include "tests/gfx/delete_spy.h"
#include "tests/gfx/gx_test_support.h"

namespace pindora {
namespace {

using gdiplus::DrawingSurface;
using test::alphaOf;

// Unpremultiplied ARGB values as set in the bitmap: opaque green, and blue at alpha 0x80.
constexpr GxArgb opaqueGreen = 0xFF00FF00;
constexpr GxArgb halfBlue = 0x800000FF;

class GxImageTest : public test::GxSessionTest {
protected:
    // Any GxImage, even an empty one, can list encoders; the class id of the image/png codec comes
    // back, or nullopt when listing fails or no codec matches.
    std::optional<GxGuid> pngEncoder() {
        GxImage any;
        std::vector<GxImageCodec> encoders;
        if (any.GetImageEncoders(encoders) != gdiplus::Ok) return std::nullopt;
        for (const GxImageCodec& codec : encoders) {
            if (codec.mimeType == "image/png") return codec.clsid;
        }
        return std::nullopt;
    }

    // A 4 x 4 PNG: the left half opaque green, the right half half-transparent blue.
    Bytes makePng() {
        // A 32-bit ARGB bitmap with no caller buffer, so GDI+ allocates the pixels; its handle
        // goes to a GxImage through Attach.
        gdiplus::GpBitmap* native = nullptr;
        EXPECT_EQ(gdiplus::GdipCreateBitmapFromScan0(4, 4, 0, gdiplus::PixelFormat32bppARGB, nullptr, &native),
                  gdiplus::Ok);
        GxImage bitmap;
        bitmap.Attach(native);
        for (int y = 0; y < 4; ++y) {
            // Columns 0 and 1 get green, columns 2 and 3 the half blue.
            for (int x = 0; x < 4; ++x) bitmap.BitmapSetPixel(x, y, x < 2 ? opaqueGreen : halfBlue);
        }
        const auto encoder = pngEncoder();
        EXPECT_TRUE(encoder.has_value());
        Bytes png;
        // The optional is passed as is; a missing encoder was already reported by the EXPECT
        // above.
        EXPECT_EQ(bitmap.SaveImageToStream(png, encoder), gdiplus::Ok);
        return png;
    }
};

TEST_F(GxImageTest, EncodersAreListedAsRecords) {
    GxImage image;
    std::vector<GxImageCodec> encoders;
    ASSERT_EQ(image.GetImageEncoders(encoders), gdiplus::Ok);
    const auto png = std::find_if(encoders.begin(), encoders.end(),
                                  [](const GxImageCodec& codec) { return codec.mimeType == "image/png"; });
    ASSERT_NE(png, encoders.end());
    EXPECT_NE(png->filenameExtension.find("PNG"), Text::npos);
    // sigPattern flattens sigCount signatures of sigSize bytes each, so its length is their
    // product; at least 8 bytes leaves room for the whole PNG signature.
    EXPECT_EQ(png->sigPattern.size(), static_cast<std::size_t>(png->sigCount) * png->sigSize);
    EXPECT_GE(png->sigPattern.size(), 8u);
    EXPECT_EQ(png->sigPattern[1], 'P');
}

TEST_F(GxImageTest, PngWithAlphaFromBytesReadsBackAndDrawsScaled) {
    const Bytes png = makePng();
    ASSERT_GE(png.size(), 8u);
    // Encoded PNG bytes begin with the PNG signature, whose second byte is 'P'.
    EXPECT_EQ(png[1], 'P');

    GxImage image;
    ASSERT_EQ(image.LoadImageFromStream(png), gdiplus::Ok);
    unsigned width = 0, height = 0;
    image.GetImageWidth(width);
    image.GetImageHeight(height);
    EXPECT_EQ(width, 4u);
    EXPECT_EQ(height, 4u);
    // Sample pixels are read before the image is drawn.
    GxArgb left = 0, right = 0;
    // (0, 0) lies in the green half and (3, 3) in the blue half; both come back unpremultiplied,
    // exactly as set.
    ASSERT_EQ(image.BitmapGetPixel(0, 0, left), gdiplus::Ok);
    ASSERT_EQ(image.BitmapGetPixel(3, 3, right), gdiplus::Ok);
    EXPECT_EQ(left, opaqueGreen);
    EXPECT_EQ(right, halfBlue);

    DrawingSurface surface(40, 40);
    {
        GxGraphics graphics;
        graphics.CreateFromHDC(surface.deviceContext());
        // Scaling 4 pixels to 40 makes each source column 10 pixels wide: x = 12 is inside column
        // 1 and x = 28 inside column 2, away from the seam at 20 where filtering blends.
        ASSERT_EQ(graphics.DrawImageRect(image, 0, 0, 40, 40), gdiplus::Ok);
    }
    EXPECT_EQ(surface.pixel(12, 20), 0xFF00FF00u);     // between two green columns
    const std::uint32_t blue = surface.pixel(28, 20);  // between two blue columns
    // On the transparent surface the blue keeps alpha near 0x80 and is stored premultiplied, so
    // its blue channel is also near 0x80, within 2 for filtering.
    EXPECT_NEAR(static_cast<int>(alphaOf(blue)), 0x80, 2);
    EXPECT_NEAR(static_cast<int>(blue & 0xFF), 0x80, 2);  // premultiplied
    // Red and green stay zero: no green reaches this column.
    EXPECT_EQ((blue >> 8) & 0xFFFF, 0u);
}

TEST_F(GxImageTest, DrawImagePointsMapsThreeCorners) {
    GxImage image;
    ASSERT_EQ(image.LoadImageFromStream(makePng()), gdiplus::Ok);
    DrawingSurface surface(40, 40);
    {
        GxGraphics graphics;
        graphics.CreateFromHDC(surface.deviceContext());
        // Upper-left (20, 0), upper-right (40, 0), lower-left (20, 20): the right upper quarter.
        ASSERT_EQ(graphics.DrawImagePoints(image, 20, 0, 40, 0, 20, 20), gdiplus::Ok);
    }
    // The destination is 20 x 20 from (20, 0), 5 pixels per source column, so (22, 10) falls in
    // green column 0; (10, 10) lies left of the image and (30, 30) below it.
    EXPECT_EQ(surface.pixel(22, 10), 0xFF00FF00u);
    EXPECT_EQ(alphaOf(surface.pixel(10, 10)), 0u);
    EXPECT_EQ(alphaOf(surface.pixel(30, 30)), 0u);
}

TEST_F(GxImageTest, FailedLoadLeavesTheImageEmptyAndDisposesThePrevious) {
    GxImage image;
    ASSERT_EQ(image.LoadImageFromStream(makePng()), gdiplus::Ok);
    const GxImage::Handle previous = image.GetHandle();
    ASSERT_NE(previous, nullptr);
    // Cleared after the first load so only disposals caused by the failing load are counted.
    test::clearDeleteSpy();
    const Bytes garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_NE(image.LoadImageFromStream(garbage), gdiplus::Ok);
    EXPECT_EQ(image.GetHandle(), nullptr);
    // Exactly the previous native image was disposed, once; an image without a handle then reports
    // InvalidParameter for its width.
    EXPECT_EQ(test::disposedImages(), std::vector<void*>{previous});
    unsigned width = 0;
    EXPECT_EQ(image.GetImageWidth(width), gdiplus::InvalidParameter);
    // Empty bytes fail as well and leave the handle null.
    EXPECT_NE(image.LoadImageFromStream({}), gdiplus::Ok);
    EXPECT_EQ(image.GetHandle(), nullptr);
}

TEST_F(GxImageTest, CopyIsAnIndependentClone) {
    GxImage image;
    ASSERT_EQ(image.LoadImageFromStream(makePng()), gdiplus::Ok);
    // The copy has its own native handle; disposing the original must not change the copy's pixel
    // (3, 0), in the blue half.
    GxImage copy = image.Copy();
    ASSERT_NE(copy.GetHandle(), nullptr);
    EXPECT_NE(copy.GetHandle(), image.GetHandle());
    image.DisposeImage();
    GxArgb pixel = 0;
    EXPECT_EQ(copy.BitmapGetPixel(3, 0, pixel), gdiplus::Ok);
    EXPECT_EQ(pixel, halfBlue);
}

TEST(GxMemoryBlock, WithAndWithoutBytes) {
    GxMemoryBlock block;
    // A fresh block has no stream and size 0; Open(bytes) returns a stream over the five bytes.
    EXPECT_EQ(block.GetStream(), nullptr);
    EXPECT_EQ(block.GetSize(), 0u);
    const Bytes bytes = {1, 2, 3, 4, 5};
    GxMemoryBlock::Stream* stream = block.Open(bytes);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(block.GetStream(), stream);
    EXPECT_EQ(block.GetSize(), 5u);
    EXPECT_EQ(block.GetBytes(), bytes);
    std::uint8_t head[3] = {};
    // A read with true returns 3 bytes yet leaves the position at 0; seek(-2, 2) counts from the
    // end, 5 - 2 = 3, and the next read gets the 2 bytes left, starting with 4.
    EXPECT_EQ(stream->read(head, 3, true), 3);
    EXPECT_EQ(stream->position(), 0u);
    EXPECT_EQ(stream->seek(-2, 2), 3);
    EXPECT_EQ(stream->read(head, 3, false), 2);
    EXPECT_EQ(head[0], 4);

    // Same bytes, behind a stream of its own.
    GxMemoryBlock copy = block.Copy();
    EXPECT_EQ(copy.GetBytes(), bytes);
    EXPECT_NE(copy.GetStream(), block.GetStream());

    // Open() starts empty; writing 9 8 7 6, seeking to byte 2 and writing again overwrites from
    // there and grows the block to 9 8 9 8 7 6.
    stream = block.Open();
    EXPECT_EQ(block.GetSize(), 0u);
    const std::uint8_t more[4] = {9, 8, 7, 6};
    stream->write(more, 4);
    stream->seek(2, 0);
    stream->write(more, 4);
    EXPECT_EQ(block.GetBytes(), (Bytes{9, 8, 9, 8, 7, 6}));
    // Free drops the stream and the bytes, back to the fresh state.
    block.Free();
    EXPECT_EQ(block.GetStream(), nullptr);
    EXPECT_EQ(block.GetSize(), 0u);
}

}  // namespace
}  // namespace pindora
