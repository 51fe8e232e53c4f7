#pragma once
// Forms and controls for the tests, described in UTF-8 and held, as the form runtime holds them, in
// code page 936.

#include "platform/codepage/codepage.h"
#include "platform/form/form.h"

namespace pindora {

// A window of the main window's size, 650 x 667, with that title and no controls yet.
inline FormDescription mainSizedForm(const char* title) {
    FormDescription form;
    form.title = utf8ToCp936(title);
    form.width = 650;
    form.height = 667;
    return form;
}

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
