/*
 * Declares, inside the namespace, the C types, enumerations, structures and extern "C" functions
 * of the GDI+ flat interface, so that calls link against libgdiplus. Every function except
 * GdiplusShutdown returns a Status. Objects made by Create, Clone, Load or GetImageGraphicsContext
 * calls are freed with the Delete or Dispose function of their kind, such as GdipDeletePen or
 * GdipDisposeImage. GdiplusStartup comes before the other calls, and GdiplusShutdown, given the
 * token it wrote, comes last. Structures passed by pointer must match the native layout field for
 * field.
 */
#pragma once
// Our declarations of the GDI+ flat functions the drawing layer calls, written from their
// documented signatures, resolved against libgdiplus. Handles are opaque; on Linux:
// - a device context is a libgdiplus graphics of a memory bitmap (see drawing_surface.h);
// - icon and bitmap handles are GDI+ bitmaps;
// - streams over memory go through libgdiplus's delegate loader and saver (memory_stream.h).

#include <cstdint>

namespace pindora::gdiplus {

// The values mirror GDI+'s own status numbers, since libgdiplus returns them as plain integers; Ok
// is 0, so any other value is a failure, and callers test against Ok.
enum Status : int {
    Ok = 0,
    GenericError = 1,
    // DrawingSurface also sets this itself, without calling the library, when the buffer is null,
    // a side is not positive or the stride is too short.
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

using REAL = float;
using ARGB = std::uint32_t;
using BOOL = std::int32_t;
using INT = std::int32_t;
using UINT = std::uint32_t;
using BYTE = std::uint8_t;
using WCHAR = char16_t;

// Enumerations travel as plain integers; the values callers use are named here.
using GpUnit = INT;
using GpFillMode = INT;
using GpWrapMode = INT;
using GpMatrixOrder = INT;
using GpCombineMode = INT;
using GpSmoothingMode = INT;
using GpTextRenderingHint = INT;
using GpBrushType = INT;
using GpHatchStyle = INT;
using GpLinearGradientMode = INT;
using GpLineCap = INT;
using GpDashCap = INT;
using GpLineJoin = INT;
using GpPenAlignment = INT;
using GpPenType = INT;
using GpDashStyle = INT;
using GpImageType = INT;
using GpWarpMode = INT;
using PixelFormat = INT;

// Each enumeration's values run on from its first.
enum Unit : GpUnit { UnitWorld, UnitDisplay, UnitPixel, UnitPoint, UnitInch, UnitDocument, UnitMillimeter };
// Alternate fills by the even-odd rule and Winding by the non-zero rule; this is the fillMode
// argument of the polygon, closed-curve and path functions.
enum FillMode : GpFillMode { FillModeAlternate, FillModeWinding };
// Sets how gradient and texture brushes repeat past their area: Tile repeats, the Flip kinds
// mirror every other copy, and Clamp does not repeat.
enum WrapMode : GpWrapMode { WrapModeTile, WrapModeTileFlipX, WrapModeTileFlipY, WrapModeTileFlipXY, WrapModeClamp };
// Prepend applies the new transform before the existing one and Append applies it after; every
// Translate, Scale, Rotate and Multiply function below takes one.
enum MatrixOrder : GpMatrixOrder { MatrixOrderPrepend, MatrixOrderAppend };
// Sets how a SetClip call merges the new area with the current clip: Replace discards the old
// clip, Exclude removes the new area from it, and Complement keeps the part of the new area
// outside the old one.
enum CombineMode : GpCombineMode {
    CombineModeReplace,
    CombineModeIntersect,
    CombineModeUnion,
    CombineModeXor,
    CombineModeExclude,
    CombineModeComplement
};
// Invalid is what a failed query leaves.
enum SmoothingMode : GpSmoothingMode {
    SmoothingModeInvalid = -1,
    // Counting up from Default at 0, AntiAlias is 4.
    SmoothingModeDefault,
    SmoothingModeHighSpeed,
    SmoothingModeHighQuality,
    SmoothingModeNone,
    SmoothingModeAntiAlias
};
// The warpMode argument of GdipWarpPath.
enum WarpMode : GpWarpMode { WarpModePerspective, WarpModeBilinear };
// Font styles combine as bits.
enum FontStyle : INT {
    // Styles are combined with OR: bold and italic together are 1 | 2 = 3, which is the INT that
    // GdipCreateFont and GdipAddPathString take as style.
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};

constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
// The format DrawingSurface hands to GdipCreateBitmapFromScan0; 32bppARGB above is its
// straight-alpha counterpart.
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

// How the values of an encoder parameter are stored: a rational is two longs, a range two values.
enum EncoderParameterValueType : std::uint32_t {
    // Counting on from Byte at 1, Rational is 5 and RationalRange is 8; EncoderParameter.type
    // holds one of these.
    EncoderParameterValueTypeByte = 1,
    EncoderParameterValueTypeASCII,
    EncoderParameterValueTypeShort,
    EncoderParameterValueTypeLong,
    EncoderParameterValueTypeRational,
    EncoderParameterValueTypeLongRange,
    EncoderParameterValueTypeUndefined,
    EncoderParameterValueTypeRationalRange
};

// Float coordinates in the graphics' world units.
struct GpPointF {
    REAL x;
    REAL y;
};

// A top-left corner plus a size, not two corners.
struct GpRectF {
    REAL x;
    REAL y;
    REAL width;
    REAL height;
};

// data1, data2 and data3 take 4, 2 and 2 bytes, so these 8 bytes complete the 16 of a GUID.
constexpr int guidTailBytes = 8;

// Field order and widths must match the native GUID, since codec and format ids are passed by
// pointer and compared.
struct Guid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[guidTailBytes];
};

// Passed by pointer to GdiplusStartup, so its layout must match the native structure.
struct GdiplusStartupInput {
    UINT gdiplusVersion;
    void* debugEventCallback;
    BOOL suppressBackgroundThread;
    BOOL suppressExternalCodecs;
};

// One codec as the encoder list returns it.
struct ImageCodecInfo {
    // The id to pass as encoder to GdipSaveImageToFile or GdipSaveImageToDelegate_linux.
    Guid clsid;
    // Comparable with the Guid that GdipGetImageRawFormat gives for a loaded image.
    Guid formatId;
    const WCHAR* codecName;
    const WCHAR* dllName;
    const WCHAR* formatDescription;
    const WCHAR* filenameExtension;
    // Matching on this UTF-16 string is one way to pick an encoder by MIME type.
    const WCHAR* mimeType;
    std::uint32_t flags;
    std::uint32_t version;
    // There are sigCount signatures of sigSize bytes each, so sigPattern and sigMask each hold
    // sigCount * sigSize bytes.
    std::uint32_t sigCount;
    std::uint32_t sigSize;
    const BYTE* sigPattern;
    const BYTE* sigMask;
};

// One setting for an encoder: guid names the setting, and value points at numberOfValues items
// laid out as type says.
struct EncoderParameter {
    Guid guid;
    std::uint32_t numberOfValues;
    std::uint32_t type;
    void* value;
};

// Declared with one entry, but count entries follow one another in memory, so a list of several
// needs a buffer larger than this struct; GdipGetEncoderParameterListSize gives the size for the
// list query.
struct EncoderParameters {
    UINT count;
    EncoderParameter parameter[1];
};

// points and types are parallel arrays of count entries. The caller allocates them before
// GdipGetPathData fills them, using the count from GdipGetPointCount.
struct GpPathData {
    INT count;
    GpPointF* points;
    BYTE* types;
};

// Opaque native objects. Every brush kind is a brush and every bitmap an image.
struct GpGraphics;
// Declared only, never defined: code here holds these through pointers and hands them back to the
// library.
struct GpBrush;
struct GpImage;
struct GpPen;
struct GpFont;
struct GpPath;
struct GpFontFamily;
struct GpMatrix;
struct GpRegion;
struct GpStringFormat;
struct GpFontCollection;
struct GpImageAttributes;
using GpSolidFill = GpBrush;
using GpHatch = GpBrush;
using GpLineGradient = GpBrush;
using GpTexture = GpBrush;
using GpPathGradient = GpBrush;
using GpBitmap = GpImage;

// Platform handles, in their Linux meaning.
using DeviceContext = GpGraphics*;  // the graphics of a memory bitmap
using IconHandle = GpBitmap*;
using BitmapHandle = GpBitmap*;
using PaletteHandle = void*;
using WindowHandle = void*;
using RegionHandle = void*;

// The delegate stream callbacks of libgdiplus. They carry no user pointer.
using StreamGetHeaderCallback = INT (*)(BYTE* buffer, INT size);
using StreamGetBytesCallback = INT (*)(BYTE* buffer, INT size, BOOL peek);
using StreamSeekCallback = long (*)(INT offset, INT whence);
using StreamPutBytesCallback = INT (*)(BYTE* buffer, INT size);
using StreamCloseCallback = void (*)();
using StreamSizeCallback = long (*)();

extern "C" {

// Session
Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* output);
// Objects of the session, such as a DrawingSurface, must be gone before this call.
void GdiplusShutdown(std::uintptr_t token);

// Graphics
Status GdipDeleteGraphics(GpGraphics* graphics);
// DrawingSurface gets its device context this way, and it deletes that graphics before disposing
// of the bitmap.
Status GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
Status GdipCreateFromHWND(WindowHandle window, GpGraphics** graphics);
// A DeviceContext here is itself a graphics pointer, so this accepts what
// DrawingSurface::deviceContext() returns.
Status GdipCreateFromHDC(DeviceContext dc, GpGraphics** graphics);
// Draws a cardinal spline through points, starting at index offset, for numberOfSegments segments;
// tension 0 gives straight lines.
Status GdipDrawCurve3(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, INT offset,
                      INT numberOfSegments, REAL tension);
Status GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
Status GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
Status GdipSetSmoothingMode(GpGraphics* graphics, GpSmoothingMode mode);
Status GdipGetSmoothingMode(GpGraphics* graphics, GpSmoothingMode* mode);
Status GdipSetTextRenderingHint(GpGraphics* graphics, GpTextRenderingHint hint);
Status GdipGetTextRenderingHint(GpGraphics* graphics, GpTextRenderingHint* hint);
// text is UTF-16, and a length of -1 means it is NUL-terminated; the string is laid out within
// layout according to format.
Status GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font, const GpRectF* layout,
                      const GpStringFormat* format, const GpBrush* brush);
// Every DeviceContext obtained here must go back through GdipReleaseDC on the same graphics.
Status GdipGetDC(GpGraphics* graphics, DeviceContext* dc);
Status GdipReleaseDC(GpGraphics* graphics, DeviceContext dc);
Status GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
// Fills the whole surface with color, replacing what is there rather than blending with it.
Status GdipGraphicsClear(GpGraphics* graphics, ARGB color);
Status GdipDrawClosedCurve2(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, REAL tension);
// Angles are in degrees, measured clockwise from the x axis; the arc lies on the ellipse bounded
// by the rectangle.
Status GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle);
Status GdipDrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                      REAL y4);
// count is 3n + 1 for n segments, so 7 points give two curves that share the fourth point.
Status GdipDrawBeziers(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
Status GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
Status GdipDrawRectangles(GpGraphics* graphics, GpPen* pen, const GpRectF* rects, INT count);
Status GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
Status GdipDrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle);
Status GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
Status GdipFillRectangles(GpGraphics* graphics, GpBrush* brush, const GpRectF* rects, INT count);
// With FillModeAlternate a self-crossing star leaves its centre empty; with FillModeWinding the
// centre is filled.
Status GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, GpFillMode fillMode);
Status GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
Status GdipFillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle);
Status GdipFillClosedCurve2(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, REAL tension,
                            GpFillMode fillMode);
Status GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
Status GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
Status GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region);
Status GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y);
// Scales the whole image into the destination rectangle.
Status GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height);
// The source rectangle is read in srcUnit; attributes may be null, in which case the image is
// drawn unchanged.
Status GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstX, REAL dstY, REAL dstWidth, REAL dstHeight,
                             REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, GpUnit srcUnit,
                             const GpImageAttributes* attributes, void* abortCallback, void* callbackData);
// The points give the destination's upper-left, upper-right and lower-left corners, so three
// points can skew the image into a parallelogram.
Status GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const GpPointF* points, INT count);
Status GdipDrawImagePointRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL srcX, REAL srcY, REAL srcWidth,
                              REAL srcHeight, GpUnit srcUnit);
// Each SetClip function merges the given area into the current clip according to mode;
// GdipResetClip returns to an unbounded clip.
Status GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* source, GpCombineMode mode);
Status GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, GpCombineMode mode);
Status GdipSetClipPath(GpGraphics* graphics, GpPath* path, GpCombineMode mode);
Status GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, GpCombineMode mode);
Status GdipSetClipHrgn(GpGraphics* graphics, RegionHandle region, GpCombineMode mode);
Status GdipResetClip(GpGraphics* graphics);
Status GdipTranslateClip(GpGraphics* graphics, REAL dx, REAL dy);
// Writes into a region the caller has already made, rather than creating one.
Status GdipGetClip(GpGraphics* graphics, GpRegion* region);
Status GdipGetClipBounds(GpGraphics* graphics, GpRectF* rect);
Status GdipIsClipEmpty(GpGraphics* graphics, BOOL* result);
Status GdipGetVisibleClipBounds(GpGraphics* graphics, GpRectF* rect);
Status GdipIsVisibleClipEmpty(GpGraphics* graphics, BOOL* result);
Status GdipIsVisiblePoint(GpGraphics* graphics, REAL x, REAL y, BOOL* result);
// result is nonzero when any part of the rectangle lies in the visible clip.
Status GdipIsVisibleRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, BOOL* result);
Status GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
Status GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
Status GdipResetWorldTransform(GpGraphics* graphics);
// Each of these combines one transform with the world transform in the given order; Rotate takes
// degrees.
Status GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order);
Status GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order);
Status GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, GpMatrixOrder order);
// The dots per inch of the graphics, which relate points and inches to pixels.
Status GdipGetDpiX(GpGraphics* graphics, REAL* dpi);
Status GdipGetDpiY(GpGraphics* graphics, REAL* dpi);

// Matrices: an identity made, its six elements (m11, m12, m21, m22, dx, dy) read, and freed.
Status GdipCreateMatrix(GpMatrix** matrix);
// elements must have room for six REALs.
Status GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements);
Status GdipDeleteMatrix(GpMatrix* matrix);

// Brushes
Status GdipDeleteBrush(GpBrush* brush);
Status GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
// The clone is independent of the original and needs its own GdipDeleteBrush.
Status GdipCloneBrush(GpBrush* brush, GpBrush** clone);
Status GdipGetBrushType(GpBrush* brush, GpBrushType* type);
Status GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
Status GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
// Both colours are ARGB, so each carries its own alpha.
Status GdipCreateHatchBrush(GpHatchStyle style, ARGB foreColor, ARGB backColor, GpHatch** brush);
Status GdipGetHatchStyle(GpHatch* brush, GpHatchStyle* style);
Status GdipGetHatchForegroundColor(GpHatch* brush, ARGB* color);
Status GdipGetHatchBackgroundColor(GpHatch* brush, ARGB* color);
// The gradient runs from color1 at point1 to color2 at point2; wrapMode decides what lies beyond
// them.
Status GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
                           GpWrapMode wrapMode, GpLineGradient** brush);
Status GdipCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
                                   GpWrapMode wrapMode, GpLineGradient** brush);
Status GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect, ARGB color1, ARGB color2, REAL angle,
                                            BOOL isAngleScalable, GpWrapMode wrapMode, GpLineGradient** brush);
Status GdipSetLineColors(GpLineGradient* brush, ARGB color1, ARGB color2);
// colors receives two ARGB values, the start colour and then the end colour.
Status GdipGetLineColors(GpLineGradient* brush, ARGB* colors);
Status GdipGetLineRect(GpLineGradient* brush, GpRectF* rect);
Status GdipSetLineGammaCorrection(GpLineGradient* brush, BOOL useGammaCorrection);
Status GdipGetLineGammaCorrection(GpLineGradient* brush, BOOL* useGammaCorrection);
// The count comes first, so the arrays passed to the Get call can be sized to exactly that many
// entries.
Status GdipGetLineBlendCount(GpLineGradient* brush, INT* count);
Status GdipSetLineBlend(GpLineGradient* brush, const REAL* blend, const REAL* positions, INT count);
Status GdipGetLineBlend(GpLineGradient* brush, REAL* blend, REAL* positions, INT count);
Status GdipGetLinePresetBlendCount(GpLineGradient* brush, INT* count);
// positions run from 0 at the start to 1 at the end, with one position per colour in blend.
Status GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* blend, const REAL* positions, INT count);
Status GdipGetLinePresetBlend(GpLineGradient* brush, ARGB* blend, REAL* positions, INT count);
// focus, from 0 to 1, is where the gradient peaks, and scale is how strong it is there.
Status GdipSetLineSigmaBlend(GpLineGradient* brush, REAL focus, REAL scale);
Status GdipSetLineLinearBlend(GpLineGradient* brush, REAL focus, REAL scale);
Status GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapMode);
Status GdipGetLineWrapMode(GpLineGradient* brush, GpWrapMode* wrapMode);
// Tiles image according to wrapMode; the Texture2 form uses only the given part of the image.
Status GdipCreateTexture(GpImage* image, GpWrapMode wrapMode, GpTexture** texture);
Status GdipCreateTexture2(GpImage* image, GpWrapMode wrapMode, REAL x, REAL y, REAL width, REAL height,
                          GpTexture** texture);
Status GdipSetTextureWrapMode(GpTexture* brush, GpWrapMode wrapMode);
Status GdipGetTextureWrapMode(GpTexture* brush, GpWrapMode* wrapMode);
Status GdipGetTextureImage(GpTexture* brush, GpImage** image);
Status GdipSetTextureTransform(GpTexture* brush, const GpMatrix* matrix);
Status GdipGetTextureTransform(GpTexture* brush, GpMatrix* matrix);
Status GdipResetTextureTransform(GpTexture* brush);
Status GdipMultiplyTextureTransform(GpTexture* brush, const GpMatrix* matrix, GpMatrixOrder order);
Status GdipTranslateTextureTransform(GpTexture* brush, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScaleTextureTransform(GpTexture* brush, REAL sx, REAL sy, GpMatrixOrder order);
Status GdipRotateTextureTransform(GpTexture* brush, REAL angle, GpMatrixOrder order);
Status GdipSetLineTransform(GpLineGradient* brush, const GpMatrix* matrix);
Status GdipGetLineTransform(GpLineGradient* brush, GpMatrix* matrix);
Status GdipResetLineTransform(GpLineGradient* brush);
Status GdipMultiplyLineTransform(GpLineGradient* brush, const GpMatrix* matrix, GpMatrixOrder order);
Status GdipTranslateLineTransform(GpLineGradient* brush, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScaleLineTransform(GpLineGradient* brush, REAL sx, REAL sy, GpMatrixOrder order);
Status GdipRotateLineTransform(GpLineGradient* brush, REAL angle, GpMatrixOrder order);
// Colours spread from the centre point toward the boundary made by points or by path.
Status GdipCreatePathGradient(const GpPointF* points, INT count, GpWrapMode wrapMode, GpPathGradient** brush);
Status GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** brush);
Status GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB color);
Status GdipGetPathGradientCenterColor(GpPathGradient* brush, ARGB* color);
Status GdipGetPathGradientTransform(GpPathGradient* brush, GpMatrix* matrix);
Status GdipSetPathGradientTransform(GpPathGradient* brush, GpMatrix* matrix);
Status GdipResetPathGradientTransform(GpPathGradient* brush);
Status GdipMultiplyPathGradientTransform(GpPathGradient* brush, const GpMatrix* matrix, GpMatrixOrder order);
Status GdipTranslatePathGradientTransform(GpPathGradient* brush, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScalePathGradientTransform(GpPathGradient* brush, REAL sx, REAL sy, GpMatrixOrder order);
Status GdipRotatePathGradientTransform(GpPathGradient* brush, REAL angle, GpMatrixOrder order);
Status GdipSetPathGradientPath(GpPathGradient* brush, const GpPath* path);
Status GdipGetPathGradientPath(GpPathGradient* brush, GpPath* path);
Status GdipSetPathGradientCenterPoint(GpPathGradient* brush, const GpPointF* point);
Status GdipGetPathGradientCenterPoint(GpPathGradient* brush, GpPointF* point);
Status GdipGetPathGradientRect(GpPathGradient* brush, GpRectF* rect);
Status GdipSetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode wrapMode);
Status GdipGetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode* wrapMode);

// Images and bitmaps
Status GdipDisposeImage(GpImage* image);
Status GdipCloneImage(GpImage* image, GpImage** clone);
// fileName is NUL-terminated UTF-16.
Status GdipLoadImageFromFile(const WCHAR* fileName, GpImage** image);
// The callbacks carry no user pointer, so the stream they serve must be reachable without one.
Status GdipLoadImageFromDelegate_linux(StreamGetHeaderCallback getHeader, StreamGetBytesCallback getBytes,
                                       StreamPutBytesCallback putBytes, StreamSeekCallback seek,
                                       StreamCloseCallback close, StreamSizeCallback size, GpImage** image);
// encoder is a codec clsid from GdipGetImageEncoders, and parameters adds encoder settings.
Status GdipSaveImageToDelegate_linux(GpImage* image, StreamGetBytesCallback getBytes, StreamPutBytesCallback putBytes,
                                     StreamSeekCallback seek, StreamCloseCallback close, StreamSizeCallback size,
                                     const Guid* encoder, const EncoderParameters* parameters);
Status GdipGetImageType(GpImage* image, GpImageType* type);
Status GdipCreateBitmapFromFile(const WCHAR* fileName, GpBitmap** bitmap);
// The bitmap uses scan0 itself, not a copy, so the buffer must outlive the bitmap; stride is in
// bytes per row.
Status GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0, GpBitmap** bitmap);
Status GdipGetImageWidth(GpImage* image, UINT* width);
Status GdipGetImageHeight(GpImage* image, UINT* height);
Status GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap);
Status GdipCreateBitmapFromHBITMAP(BitmapHandle bitmapHandle, PaletteHandle palette, GpBitmap** bitmap);
Status GdipCreateBitmapFromHICON(IconHandle icon, GpBitmap** bitmap);
// background is used where the bitmap is transparent.
Status GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, BitmapHandle* bitmapHandle, ARGB background);
Status GdipCreateHICONFromBitmap(GpBitmap* bitmap, IconHandle* icon);
// Colours here are straight ARGB, unlike the premultiplied buffer under a DrawingSurface.
Status GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color);
Status GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
Status GdipBitmapSetResolution(GpBitmap* bitmap, REAL xDpi, REAL yDpi);
Status GdipGetImageRawFormat(GpImage* image, Guid* format);
Status GdipSaveImageToFile(GpImage* image, const WCHAR* fileName, const Guid* encoder,
                           const EncoderParameters* parameters);
// Ask for the size first, then pass a buffer of that many bytes to the list query; see
// EncoderParameters.
Status GdipGetEncoderParameterListSize(GpImage* image, const Guid* encoder, UINT* size);
Status GdipGetEncoderParameterList(GpImage* image, const Guid* encoder, UINT size, EncoderParameters* buffer);
Status GdipGetImageDimension(GpImage* image, REAL* width, REAL* height);
Status GdipGetImageBounds(GpImage* image, GpRectF* rect, GpUnit* unit);
Status GdipGetImageHorizontalResolution(GpImage* image, REAL* resolution);
Status GdipGetImageVerticalResolution(GpImage* image, REAL* resolution);
Status GdipGetImageFlags(GpImage* image, UINT* flags);
Status GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
// The same two-step pattern: first the count and total size, then a buffer of size bytes that
// holds count ImageCodecInfo entries.
Status GdipGetImageEncodersSize(UINT* count, UINT* size);
Status GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);

// Pens
Status GdipDeletePen(GpPen* pen);
// width is measured in unit; the Pen2 form paints its stroke with the given brush.
Status GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
Status GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen);
Status GdipClonePen(GpPen* pen, GpPen** clone);
Status GdipSetPenWidth(GpPen* pen, REAL width);
Status GdipGetPenWidth(GpPen* pen, REAL* width);
// Sets the start, end and dash caps in one call.
Status GdipSetPenLineCap197819(GpPen* pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap);
Status GdipSetPenStartCap(GpPen* pen, GpLineCap cap);
Status GdipSetPenEndCap(GpPen* pen, GpLineCap cap);
Status GdipSetPenDashCap197819(GpPen* pen, GpDashCap cap);
Status GdipGetPenStartCap(GpPen* pen, GpLineCap* cap);
Status GdipGetPenEndCap(GpPen* pen, GpLineCap* cap);
Status GdipGetPenDashCap197819(GpPen* pen, GpDashCap* cap);
Status GdipSetPenLineJoin(GpPen* pen, GpLineJoin join);
Status GdipGetPenLineJoin(GpPen* pen, GpLineJoin* join);
Status GdipSetPenMiterLimit(GpPen* pen, REAL limit);
Status GdipGetPenMiterLimit(GpPen* pen, REAL* limit);
Status GdipSetPenMode(GpPen* pen, GpPenAlignment alignment);
Status GdipGetPenMode(GpPen* pen, GpPenAlignment* alignment);
Status GdipGetPenFillType(GpPen* pen, GpPenType* type);
Status GdipSetPenColor(GpPen* pen, ARGB color);
Status GdipGetPenColor(GpPen* pen, ARGB* color);
Status GdipSetPenBrushFill(GpPen* pen, GpBrush* brush);
Status GdipGetPenBrushFill(GpPen* pen, GpBrush** brush);
Status GdipSetPenDashStyle(GpPen* pen, GpDashStyle style);
Status GdipGetPenDashStyle(GpPen* pen, GpDashStyle* style);
Status GdipSetPenDashOffset(GpPen* pen, REAL offset);
Status GdipGetPenDashOffset(GpPen* pen, REAL* offset);
// dashes holds count lengths, in pen widths, alternating between dash and gap.
Status GdipSetPenDashArray(GpPen* pen, const REAL* dashes, INT count);
Status GdipGetPenDashArray(GpPen* pen, REAL* dashes, INT count);
// Gives the size that the array for GdipGetPenDashArray needs.
Status GdipGetPenDashCount(GpPen* pen, INT* count);
// compounds are pairs of fractions from 0 to 1 across the pen width, and each pair makes one
// parallel line.
Status GdipSetPenCompoundArray(GpPen* pen, const REAL* compounds, INT count);
Status GdipGetPenCompoundArray(GpPen* pen, REAL* compounds, INT count);
Status GdipGetPenCompoundCount(GpPen* pen, INT* count);
Status GdipSetPenUnit(GpPen* pen, GpUnit unit);
Status GdipGetPenUnit(GpPen* pen, GpUnit* unit);
Status GdipSetPenTransform(GpPen* pen, GpMatrix* matrix);
Status GdipGetPenTransform(GpPen* pen, GpMatrix* matrix);
Status GdipResetPenTransform(GpPen* pen);
Status GdipMultiplyPenTransform(GpPen* pen, const GpMatrix* matrix, GpMatrixOrder order);
Status GdipTranslatePenTransform(GpPen* pen, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScalePenTransform(GpPen* pen, REAL sx, REAL sy, GpMatrixOrder order);
Status GdipRotatePenTransform(GpPen* pen, REAL angle, GpMatrixOrder order);

// Fonts and font families
Status GdipDeleteFont(GpFont* font);
Status GdipCloneFont(GpFont* font, GpFont** clone);
// style combines FontStyle bits, and emSize is measured in unit.
Status GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, GpUnit unit, GpFont** font);
Status GdipCreateFontFromDC(DeviceContext dc, GpFont** font);
Status GdipGetFontStyle(GpFont* font, INT* style);
Status GdipGetFontSize(GpFont* font, REAL* size);
Status GdipGetFontUnit(GpFont* font, GpUnit* unit);
// The height depends on graphics because it is given in that graphics' units.
Status GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, REAL* height);
Status GdipDeleteFontFamily(GpFontFamily* family);
Status GdipCloneFontFamily(GpFontFamily* family, GpFontFamily** clone);
// A null collection looks the name up among the installed fonts.
Status GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection, GpFontFamily** family);

// Paths
Status GdipDeletePath(GpPath* path);
Status GdipCreatePath(GpFillMode fillMode, GpPath** path);
// points and types are parallel arrays of count entries.
Status GdipCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode fillMode, GpPath** path);
Status GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
Status GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count);
Status GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
Status GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
Status GdipAddPathBeziers(GpPath* path, const GpPointF* points, INT count);
Status GdipAddPathCurve3(GpPath* path, const GpPointF* points, INT count, INT offset, INT numberOfSegments,
                         REAL tension);
Status GdipAddPathClosedCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension);
Status GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height);
Status GdipAddPathRectangles(GpPath* path, const GpRectF* rects, INT count);
Status GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height);
Status GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
Status GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count);
// With connect nonzero, the first figure added joins the path's last figure.
Status GdipAddPathPath(GpPath* path, const GpPath* addingPath, BOOL connect);
Status GdipAddPathString(GpPath* path, const WCHAR* text, INT length, const GpFontFamily* family, INT style,
                         REAL emSize, const GpRectF* layout, const GpStringFormat* format);
Status GdipClonePath(GpPath* path, GpPath** clone);
Status GdipResetPath(GpPath* path);
Status GdipSetPathFillMode(GpPath* path, GpFillMode fillMode);
Status GdipGetPathFillMode(GpPath* path, GpFillMode* fillMode);
Status GdipGetPointCount(GpPath* path, INT* count);
Status GdipGetPathData(GpPath* path, GpPathData* data);
// Starts a new figure without closing the current one; the Close functions close the current
// figure or every figure.
Status GdipStartPathFigure(GpPath* path);
Status GdipClosePathFigure(GpPath* path);
Status GdipClosePathFigures(GpPath* path);
Status GdipSetPathMarker(GpPath* path);
Status GdipClearPathMarkers(GpPath* path);
Status GdipReversePath(GpPath* path);
Status GdipGetPathLastPoint(GpPath* path, GpPointF* point);
// types and points must hold count entries, with the count taken from GdipGetPointCount.
Status GdipGetPathTypes(GpPath* path, BYTE* types, INT count);
Status GdipGetPathPoints(GpPath* path, GpPointF* points, INT count);
Status GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics* graphics, BOOL* result);
// result is true where the point falls on the outline as drawn by pen, not just inside the fill.
Status GdipIsOutlineVisiblePathPoint(GpPath* path, REAL x, REAL y, GpPen* pen, GpGraphics* graphics, BOOL* result);
// Turns curves into line segments within flatness, after applying matrix.
Status GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness);
Status GdipTransformPath(GpPath* path, GpMatrix* matrix);
// With a pen, the bounds include the width of the stroke.
Status GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen);
// Replaces the path with the outline that a stroke by pen would cover.
Status GdipWidenPath(GpPath* path, GpPen* pen, GpMatrix* matrix, REAL flatness);
Status GdipWindingModeOutline(GpPath* path, GpMatrix* matrix, REAL flatness);
// Maps the source rectangle onto the shape given by points (three or four), using warpMode.
Status GdipWarpPath(GpPath* path, GpMatrix* matrix, const GpPointF* points, INT count, REAL srcX, REAL srcY,
                    REAL srcWidth, REAL srcHeight, GpWarpMode warpMode, REAL flatness);

}  // extern "C"

}  // namespace pindora::gdiplus
