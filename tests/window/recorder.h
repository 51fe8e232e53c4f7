#pragma once
// The window layer's tests: shown windows, the recording procedure and real mouse events.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/window/qt_window.h"
#include "platform/window/window.h"
#include "tests/support/recording_procedure.h"

namespace pindora {

// Gives the widget that size, shows it and returns its window's handle.
inline WindowHandle showWindow(QWidget& widget, int width, int height) {
    widget.resize(width, height);
    widget.show();
    return handleOf(&widget);
}

// Sends a real mouse event to a widget, as Qt delivers it.
inline bool sendMouse(QObject* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(at), button, held, Qt::NoModifier);
    return QApplication::sendEvent(target, &event);
}

}  // namespace pindora
