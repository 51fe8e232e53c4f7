// The screen, the work area and the pointer.

#include "platform/window/screen.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/window/qt_window.h"

namespace pindora {

namespace {

// Turns Qt's position and size into the right- and bottom-exclusive Rect: a 10x20 rectangle at
// (5,5) becomes {5,5,15,25}.
Rect toRect(const QRect& rect) { return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()}; }

}  // namespace

Size screenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the size is 0x0.
    if (!screen) return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

// Takes the first edge, in the order bottom, top, left, right, where the work area falls short of
// the screen. Example: screen {0,0,1920,1080} with work area {0,0,1920,1040} gives
// {0,1040,1920,1080}; a work area covering the whole screen gives the empty strip
// {0,1080,1920,1080}.
Rect taskbarFromWorkArea(const Rect& screen, const Rect& workArea) {
    if (workArea.bottom < screen.bottom) return {screen.left, workArea.bottom, screen.right, screen.bottom};
    if (workArea.top > screen.top) return {screen.left, screen.top, screen.right, workArea.top};
    if (workArea.left > screen.left) return {screen.left, screen.top, workArea.left, screen.bottom};
    if (workArea.right < screen.right) return {workArea.right, screen.top, screen.right, screen.bottom};
    return {screen.left, screen.bottom, screen.right, screen.bottom};
}

Rect taskbarRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return taskbarFromWorkArea(toRect(screen->geometry()), toRect(screen->availableGeometry()));
}

WindowHandle windowAtPoint(Point screenPoint) {
    return handleOf(QApplication::widgetAt(QPoint(screenPoint.x, screenPoint.y)));
}

Point cursorPosition() {
    QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

void setCursorPosition(Point screenPoint) { QCursor::setPos(QPoint(screenPoint.x, screenPoint.y)); }

}  // namespace pindora
