#pragma once
// GxFont: owns one GDI+ font. Copy is a real clone (GdipCloneFont).

#include "gfx/gx_handle.h"

namespace pindora {

class GxGraphics;

class GxFont : public GxHandle<GxFont, gdiplus::GpFont, gdiplus::GdipDeleteFont, gdiplus::GdipCloneFont> {
public:
    GxStatus DeleteFont() { return Release(); }
    // Through a temporary family made from the name (program text). style: a combination of the
    // gdiplus::FontStyle bits; unit: a gdiplus::Unit.
    GxStatus CreateFont(const Text& familyName, float emSize, int style = gdiplus::FontStyleRegular,
                        int unit = gdiplus::UnitWorld);
    GxStatus CreateFontFromDC(gdiplus::DeviceContext dc);
    GxStatus GetFontStyle(int& style);
    GxStatus GetFontSize(float& size);
    GxStatus GetFontUnit(int& unit);
    GxStatus GetFontHeight(const GxGraphics& graphics, float& height);
};

}  // namespace pindora
