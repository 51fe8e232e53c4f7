/*
 * Makes a font family from a name by converting the program text to UTF-16 for GDI+.
 */
#include "gfx/gx_font_family.h"

namespace pindora {

using namespace gdiplus;

GxStatus GxFontFamily::CreateFontFamilyFromName(const Text& name) {
    const std::u16string wide = toFlatText(name);
    return createInto(*this, GdipCreateFontFamilyFromName, wide.c_str(), nullptr);
}

}  // namespace pindora
