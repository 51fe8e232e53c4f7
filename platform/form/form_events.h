#pragma once
// Internal to the form runtime: turning toolkit signals and mouse presses into form events.

#include <QPoint>
#include <QWidget>
#include <optional>

#include "platform/form/form.h"

namespace pindora {

// Clicks of buttons, left and right presses of picture boxes and labels, and the keys of
// picture boxes and transparent labels (which then take the focus by Tab) become events of the
// control `ref`.
void connectControlEvents(QWidget* widget, ControlKind kind, ControlRef ref);

// The window's own keys (WindowKey) go to the handlers set for window `ref`.
void connectWindowKeys(QWidget* window, ControlRef ref);

// While a key's event is being delivered: the screen point a menu it opens appears at (the
// middle of the control that had the key); nothing while a mouse event is delivered.
std::optional<QPoint> keyedMenuPlace();

}  // namespace pindora
