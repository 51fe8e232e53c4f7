/*
 * Implements GxImage over the flat GDI+ image functions. Creators go through createInto, so any
 * held image is deleted first and a failed call leaves the object empty; queries pass handle_ and
 * return the flat status unchanged. Loading from bytes opens block_ over those bytes and keeps it,
 * so the stream stays alive as long as the image decoded from it. Saving to bytes writes into a
 * local block and copies its bytes out. The two listing methods ask for a size, read the records
 * into an aligned buffer, then copy each record into an owned struct so nothing points into the
 * buffer after return.
 */
#include "gfx/gx_image.h"

#include <cstring>

#include "gfx/gx_graphics.h"
#include "platform/codepage/codepage.h"

namespace pindora {

using namespace gdiplus;

namespace {

// A null pointer gives empty Text; otherwise the UTF-16 text is passed through utf16ToCp936.
Text codecText(const WCHAR* text) {
    if (text == nullptr) return {};
    return utf16ToCp936(std::u16string_view(text));
}

// Null data gives empty bytes whatever `size` says; otherwise exactly `size` bytes are copied.
Bytes rawBytes(const BYTE* data, std::size_t size) {
    if (data == nullptr) return {};
    return Bytes(data, data + size);
}

// Bytes taken by one value of an encoder parameter type.
std::size_t encoderValueSize(std::uint32_t type) {
    switch (type) {
    case EncoderParameterValueTypeShort: return sizeof(std::uint16_t);
    case EncoderParameterValueTypeLong: return sizeof(std::uint32_t);
    // A rational is two 32-bit halves, and a long range is two longs, so both take 8 bytes; a
    // rational range takes 16.
    case EncoderParameterValueTypeRational:
    case EncoderParameterValueTypeLongRange: return 2 * sizeof(std::uint32_t);
    case EncoderParameterValueTypeRationalRange: return 4 * sizeof(std::uint32_t);
    default: return 1;  // byte, ASCII, undefined
    }
}

// A zeroed buffer of at least `size` bytes, aligned for the platform's records.
std::vector<std::max_align_t> recordBuffer(std::size_t size) {
    // Rounds up to whole max_align_t units and value-initializes them, so the bytes are zero.
    // Where max_align_t is 16 bytes, size 40 gives (40 + 15) / 16 = 3 units, 48 bytes.
    return std::vector<std::max_align_t>((size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
}

GxEncoderParameter parameterRecord(const EncoderParameter& source) {
    GxEncoderParameter parameter;
    parameter.guid = source.guid;
    parameter.numberOfValues = source.numberOfValues;
    parameter.type = source.type;
    // The value count times the per-value size, e.g. 2 Long values give 8 bytes and 3 Rational
    // values 24; a null value pointer gives empty bytes.
    parameter.values =
        rawBytes(static_cast<const BYTE*>(source.value), source.numberOfValues * encoderValueSize(source.type));
    return parameter;
}

GxImageCodec codecRecord(const ImageCodecInfo& source) {
    GxImageCodec codec;
    codec.clsid = source.clsid;
    codec.formatId = source.formatId;
    codec.codecName = codecText(source.codecName);
    codec.dllName = codecText(source.dllName);
    codec.formatDescription = codecText(source.formatDescription);
    codec.filenameExtension = codecText(source.filenameExtension);
    codec.mimeType = codecText(source.mimeType);
    codec.flags = source.flags;
    codec.version = source.version;
    codec.sigCount = source.sigCount;
    codec.sigSize = source.sigSize;
    // Widened to size_t before multiplying; the pattern and the mask each take sigCount × sigSize
    // bytes, e.g. 2 signatures of 8 bytes give 16.
    const std::size_t signatureBytes = static_cast<std::size_t>(source.sigCount) * source.sigSize;
    codec.sigPattern = rawBytes(source.sigPattern, signatureBytes);
    codec.sigMask = rawBytes(source.sigMask, signatureBytes);
    return codec;
}

// The pointer refers into the caller's optional, so it is valid only while that optional lives.
const Guid* encoderOrNull(const std::optional<GxGuid>& encoder) { return encoder ? &*encoder : nullptr; }

}  // namespace

GxStatus GxImage::LoadImageFromFile(const Text& fileName) {
    // Kept in a named local so c_str() stays valid for the whole call.
    const std::u16string wide = toFlatText(fileName);
    return createInto(*this, GdipLoadImageFromFile, wide.c_str());
}

GxStatus GxImage::LoadImageFromStream(const Bytes& bytes) {
    // The image goes first because Open frees the previous stream, which the current image may
    // still read from.
    DisposeImage();
    MemoryStream* stream = block_.Open(bytes);
    // On a failed decode the image is empty but block_ still holds the bytes.
    return createInto(*this, loadImageFromStream, *stream);
}

GxStatus GxImage::SaveImageToStream(Bytes& bytes, const std::optional<GxGuid>& encoder) {
    GxMemoryBlock output;
    MemoryStream* stream = output.Open();
    // Null parameter list: the encoder runs with its own defaults.
    const GxStatus status = saveImageToStream(handle_, *stream, encoderOrNull(encoder), nullptr);
    // Copied out whatever the status, so a failed save can still hand back partial or empty bytes.
    bytes = output.GetBytes();
    return status;
}

GxStatus GxImage::GetImageType(int& type) { return GdipGetImageType(handle_, &type); }

GxStatus GxImage::CreateBitmapFromFile(const Text& fileName) {
    const std::u16string wide = toFlatText(fileName);
    return createInto(*this, GdipCreateBitmapFromFile, wide.c_str());
}

GxStatus GxImage::GetImageWidth(unsigned& width) { return GdipGetImageWidth(handle_, &width); }
GxStatus GxImage::GetImageHeight(unsigned& height) { return GdipGetImageHeight(handle_, &height); }

GxStatus GxImage::CreateBitmapFromGraphics(int width, int height, const GxGraphics& target) {
    return createInto(*this, GdipCreateBitmapFromGraphics, width, height, target.GetHandle());
}

GxStatus GxImage::CreateBitmapFromHBITMAP(BitmapHandle bitmap, PaletteHandle palette) {
    return createInto(*this, GdipCreateBitmapFromHBITMAP, bitmap, palette);
}

GxStatus GxImage::CreateBitmapFromHICON(IconHandle icon) { return createInto(*this, GdipCreateBitmapFromHICON, icon); }

GxStatus GxImage::CreateHBITMAPFromBitmap(BitmapHandle& bitmap, GxArgb background) {
    return GdipCreateHBITMAPFromBitmap(handle_, &bitmap, background);
}

GxStatus GxImage::CreateHICONFromBitmap(IconHandle& icon) { return GdipCreateHICONFromBitmap(handle_, &icon); }

GxStatus GxImage::BitmapSetPixel(int x, int y, GxArgb color) { return GdipBitmapSetPixel(handle_, x, y, color); }
GxStatus GxImage::BitmapGetPixel(int x, int y, GxArgb& color) { return GdipBitmapGetPixel(handle_, x, y, &color); }
GxStatus GxImage::BitmapSetResolution(float xDpi, float yDpi) { return GdipBitmapSetResolution(handle_, xDpi, yDpi); }

GxStatus GxImage::GetImageRawFormat(GxGuid& format) { return GdipGetImageRawFormat(handle_, &format); }

GxStatus GxImage::SaveImageToFile(const Text& fileName, const std::optional<GxGuid>& encoder) {
    const std::u16string wide = toFlatText(fileName);
    return GdipSaveImageToFile(handle_, wide.c_str(), encoderOrNull(encoder), nullptr);
}

GxStatus GxImage::GetEncoderParameterList(const GxGuid& encoder, std::vector<GxEncoderParameter>& parameters) {
    UINT size = 0;
    GxStatus status = GdipGetEncoderParameterListSize(handle_, &encoder, &size);
    if (status != Ok) return status;
    // Raised to at least one EncoderParameters record so that reading list->count stays inside the
    // buffer.
    if (size < sizeof(EncoderParameters)) size = sizeof(EncoderParameters);
    // Aligned storage because the records hold pointers and 32-bit fields.
    std::vector<std::max_align_t> buffer = recordBuffer(size);
    auto* list = reinterpret_cast<EncoderParameters*>(buffer.data());
    status = GdipGetEncoderParameterList(handle_, &encoder, size, list);
    if (status != Ok) return status;
    // Cleared only after both calls succeed, so a failure leaves the caller's list as it was.
    parameters.clear();
    // Each value block is copied out here, while the buffer it points into is still alive.
    for (UINT i = 0; i < list->count; ++i) parameters.push_back(parameterRecord(list->parameter[i]));
    return status;
}

GxStatus GxImage::GetImageDimension(float& width, float& height) {
    return GdipGetImageDimension(handle_, &width, &height);
}

GxStatus GxImage::GetImageBounds(GxRectF& rect, int& unit) { return GdipGetImageBounds(handle_, &rect, &unit); }

GxStatus GxImage::GetImageHorizontalResolution(float& resolution) {
    return GdipGetImageHorizontalResolution(handle_, &resolution);
}

GxStatus GxImage::GetImageVerticalResolution(float& resolution) {
    return GdipGetImageVerticalResolution(handle_, &resolution);
}

GxStatus GxImage::GetImageFlags(unsigned& flags) { return GdipGetImageFlags(handle_, &flags); }
GxStatus GxImage::GetImagePixelFormat(int& format) { return GdipGetImagePixelFormat(handle_, &format); }

GxStatus GxImage::GetImageEncoders(std::vector<GxImageCodec>& encoders) {
    UINT count = 0;
    UINT size = 0;
    GxStatus status = GdipGetImageEncodersSize(&count, &size);
    if (status != Ok) return status;
    // Cleared before the count check: no encoders gives an empty list and Ok, while a failure of
    // the second call leaves the list empty.
    encoders.clear();
    if (count == 0) return status;
    std::vector<std::max_align_t> buffer = recordBuffer(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    // Count and size are passed back as reported so the library writes the records and the strings
    // they point to into the one buffer.
    status = GdipGetImageEncoders(count, size, codecs);
    if (status != Ok) return status;
    for (UINT i = 0; i < count; ++i) encoders.push_back(codecRecord(codecs[i]));
    return status;
}

}  // namespace pindora
