// The names screen readers give the form's controls.

#include <QWidget>

#include "platform/codepage/codepage.h"
#include "platform/form/form.h"
#include "platform/form/form_qt.h"

namespace pindora {

void setAccessibleName(ControlRef control, const Text& name) {
    if (QWidget* widget = controlWidget(control))
        widget->setAccessibleName(QString::fromStdU16String(cp936ToUtf16(name)));
}

}  // namespace pindora
