/*
 * Creates GDI+ fonts from a family name or a device context and reads back their style, size, unit
 * and height. Each method returns the GDI+ status.
 */
#include "gfx/gx_font.h"

#include "gfx/gx_font_family.h"
#include "gfx/gx_graphics.h"

namespace pindora {

using namespace gdiplus;

GxStatus GxFont::CreateFont(const Text& familyName, float emSize, int style, int unit) {
    GxFontFamily family;
    // The family is local, so its handle stays valid throughout GdipCreateFont. The returned
    // status is that call's alone.
    family.CreateFontFamilyFromName(familyName);
    return createInto(*this, GdipCreateFont, family.GetHandle(), emSize, style, unit);
}

GxStatus GxFont::CreateFontFromDC(DeviceContext dc) { return createInto(*this, GdipCreateFontFromDC, dc); }

GxStatus GxFont::GetFontStyle(int& style) { return GdipGetFontStyle(handle_, &style); }
GxStatus GxFont::GetFontSize(float& size) { return GdipGetFontSize(handle_, &size); }
GxStatus GxFont::GetFontUnit(int& unit) { return GdipGetFontUnit(handle_, &unit); }
GxStatus GxFont::GetFontHeight(const GxGraphics& graphics, float& height) {
    return GdipGetFontHeight(handle_, graphics.GetHandle(), &height);
}

}  // namespace pindora
