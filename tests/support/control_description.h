#pragma once
// Controls for the test forms, described in UTF-8 and held, as the form runtime holds them, in
// code page 936.

#include "platform/codepage/codepage.h"
#include "platform/form/form.h"

namespace pindora {

inline ControlDescription control(ControlKind kind, const char* name, const char* parent, int x = 0, int y = 0,
                                  int width = 80, int height = 24, const char* text = "") {
    ControlDescription description;
    description.kind = kind;
    description.formName = utf8ToCp936(name);
    description.parentName = utf8ToCp936(parent);
    description.x = x;
    description.y = y;
    description.width = width;
    description.height = height;
    description.text = utf8ToCp936(text);
    return description;
}

}  // namespace pindora
