#pragma once
// GxFontFamily: owns one GDI+ font family. Copy is a real clone (GdipCloneFontFamily).

#include "gfx/gx_handle.h"

namespace pindora {

class GxFontFamily : public GxHandle<GxFontFamily, gdiplus::GpFontFamily, gdiplus::GdipDeleteFontFamily,
                                     gdiplus::GdipCloneFontFamily> {
public:
    GxStatus DeleteFontFamily() { return Release(); }
    // From the installed fonts (no font collection); the name is program text.
    GxStatus CreateFontFamilyFromName(const Text& name);
};

}  // namespace pindora
