// Geometry, state, regions, capture, cursors and icons of windows, over QWidget and QWindow.

#include "platform/window/window_control.h"

#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPainterPath>
#include <QPixmap>
#include <QToolTip>
#include <QWindow>
#include <map>

#include "platform/codepage/codepage.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_binding.h"
#include "platform/window/x11_window_drag.h"

namespace pindora {

namespace {

// The images behind the handles smallIcon hands out, kept for iconPng; nothing in this file
// removes an entry.
std::map<IconHandle, QImage> icons;
// The last handle given out; the first is 1, so 0 stays free to mean no icon.
IconHandle lastIcon = 0;

// The QWindow of the widget's top-level window, so a child control maps to its top-level window;
// null when there is no widget or Qt has made no native window yet.
QWindow* nativeWindowOf(WindowHandle window) {
    QWidget* widget = widgetOf(window);
    return widget ? widget->window()->windowHandle() : nullptr;
}

// Qt's addRoundedRect takes radii, hence the halving: an ellipse of 10x10 gives corner radii of 5.
// The path is flattened to a polygon, so the corners become stepped pixel edges.
QRegion roundRectRegion(const Rect& rect, int ellipseWidth, int ellipseHeight) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect.left, rect.top, rect.width(), rect.height()), ellipseWidth / 2.0,
                        ellipseHeight / 2.0);
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
}

QRegion plainRegion(const Rect& rect) { return QRegion(rect.left, rect.top, rect.width(), rect.height()); }

}  // namespace

Rect windowRect(WindowHandle window) {
    QWidget* widget = widgetOf(window);
    if (!widget) return {};
    // A top-level window reports its frame, decorations included; a child reports its own area
    // mapped to screen coordinates.
    QRect frame =
        widget->isWindow() ? widget->frameGeometry() : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return {frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()};
}

void moveWindow(WindowHandle window, const Rect& screenRect) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    // The rectangle is the outer one, decorations included, as windowRect reads it.
    widget->move(screenRect.left, screenRect.top);
    // Decorations are the frame size minus the client size: a frame of 810x630 around an 800x600
    // client leaves 10x30, so a 810x630 rectangle gives back an 800x600 client.
    QSize decorations = widget->isWindow() ? widget->frameGeometry().size() - widget->size() : QSize(0, 0);
    widget->resize(screenRect.width() - decorations.width(), screenRect.height() - decorations.height());
}

WindowState windowState(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget) return WindowState::Normal;
    // Minimised comes from Qt, but maximised comes from the binding, because Qt loses that state
    // once the window is moved.
    if (binding->widget->isMinimized()) return WindowState::Minimised;
    return binding->maximised ? WindowState::Maximised : WindowState::Normal;
}

void showWindow(WindowHandle window) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    widget->show();
    // Only top-level windows are raised and activated; a child control just becomes visible.
    if (widget->isWindow()) {
        widget->raise();
        widget->activateWindow();
    }
}

void maximiseWindow(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget) return;
    QWidget* widget = binding->widget;
    // The normal geometry is saved only on the first maximise, so maximising twice does not record
    // the maximised geometry as the place to restore.
    if (!binding->maximised) binding->normalGeometry = widget->geometry();
    binding->maximised = true;
    widget->showMaximized();
    // The binding is looked up again, since the window may be gone after showMaximized.
    if ((binding = findBinding(window))) sendSizeNotice(*binding);
}

void restoreWindow(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget) return;
    QWidget* widget = binding->widget;
    // Read before clearing, because the geometry check after showNormal needs it.
    bool wasMaximised = binding->maximised;
    binding->maximised = false;
    widget->showNormal();
    // Qt may have forgotten the maximised state (the window was moved meanwhile): put the
    // window back where it was before maximising.
    if ((binding = findBinding(window)) && wasMaximised && binding->normalGeometry.isValid() &&
        widget->geometry() != binding->normalGeometry) {
        widget->setGeometry(binding->normalGeometry);
    }
    if ((binding = findBinding(window))) sendSizeNotice(*binding);
}

void minimiseWindow(WindowHandle window) {
    // The binding's maximised flag stays as it is, so a maximised window that was minimised still
    // reads Maximised once Qt no longer reports it minimised.
    if (QWidget* widget = widgetOf(window)) widget->showMinimized();
}

void destroyWindow(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    if (!binding) return;
    // Popups owned by the window go first, each hearing its own Destroy (and ending the loop it
    // runs) before the owner hears its own.
    if (QWidget* owner = binding->widget) {
        // Direct children that are top-level windows are the windows made with this one as owner.
        // A widget never named gets handle 0, which names no window, so the recursive call does
        // nothing.
        for (QWidget* owned : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (owned->isWindow()) destroyWindow(boundHandleOf(owned));
        }
        // A child's Destroy handling may have destroyed this window too, so the binding is fetched
        // again.
        binding = findBinding(window);
        if (!binding) return;
    }
    // destroySent limits Destroy to one delivery, even when destroyWindow is entered again from
    // the Destroy handling.
    if (!binding->destroySent) {
        binding->destroySent = true;
        sendMessage(window, Message::Destroy);
    }
    // The widget is read before forgetWindow, because the handle names nothing afterwards.
    QWidget* widget = widgetOf(window);
    forgetWindow(window);
    if (!widget) return;
    // A hidden widget would otherwise keep the mouse grab.
    if (QWidget::mouseGrabber() == widget) widget->releaseMouse();
    widget->hide();
    // The window may be destroyed from inside its own event handling: free it afterwards.
    freeWhenIdle(widget);
}

void setTopmost(WindowHandle window, bool topmost) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    if (QWindow* native = nativeWindowOf(window)) {
        native->setFlag(Qt::WindowStaysOnTopHint, topmost);
    }
    // Only turning topmost on raises the window; turning it off leaves the stacking order as it
    // is.
    if (topmost) widget->window()->raise();
}

void allowMaximiseAndMinimise(WindowHandle window) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    constexpr Qt::WindowFlags capabilities = Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint;
    // Changing a shown widget's flags would hide it; its native window takes them in place.
    if (QWindow* native = nativeWindowOf(window)) {
        native->setFlags(native->flags() | capabilities);
    } else {
        widget->window()->setWindowFlags(widget->window()->windowFlags() | capabilities);
    }
}

// Only records the request; the drag itself starts later, once the pointer passes the drag
// distance. With no left button held the request is dropped, so a later press does not inherit it.
void armSystemDrag(WindowHandle window, std::optional<ResizeEdge> edge) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->leftHeld) return;
    binding->pendingDrag = WindowBinding::PendingDrag{edge};
}

void startSystemDrag(WindowHandle window, std::optional<ResizeEdge> edge, QPoint pressedAt) {
    QWindow* native = nativeWindowOf(window);
    if (!native) return;
    // Qt's own start takes the pointer's position at this moment, which is already past the
    // drag distance: the window (or its edge) would lag behind the pointer for the whole drag.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // The press position is in Qt's window pixels and X11 wants device pixels: (100,40) at a
        // ratio of 2 becomes (200,80). Without the X11 native interface nothing happens, and Qt's
        // own start is not used on xcb.
        const QPoint device = pressedAt * native->devicePixelRatio();
        if (x11) startX11WindowDrag(x11->display(), native->winId(), device.x(), device.y(), x11DragDirection(edge));
        return;
    }
    // On other platforms Qt's own move, or resize from the edges below, is used.
    if (!edge) {
        native->startSystemMove();
        return;
    }
    // Each ResizeEdge maps to one Qt edge, or to two for a corner.
    Qt::Edges edges;
    switch (*edge) {
    case ResizeEdge::Left: edges = Qt::LeftEdge; break;
    case ResizeEdge::Right: edges = Qt::RightEdge; break;
    case ResizeEdge::Top: edges = Qt::TopEdge; break;
    case ResizeEdge::TopLeft: edges = Qt::TopEdge | Qt::LeftEdge; break;
    case ResizeEdge::TopRight: edges = Qt::TopEdge | Qt::RightEdge; break;
    case ResizeEdge::Bottom: edges = Qt::BottomEdge; break;
    case ResizeEdge::BottomLeft: edges = Qt::BottomEdge | Qt::LeftEdge; break;
    case ResizeEdge::BottomRight: edges = Qt::BottomEdge | Qt::RightEdge; break;
    }
    native->startSystemResize(edges);
}

Text windowTitle(WindowHandle window) {
    QWidget* widget = widgetOf(window);
    // Qt's UTF-16 title is converted to the program's Text with utf16ToCp936; an unknown window
    // gives empty text.
    return widget ? utf16ToCp936(widget->windowTitle().toStdU16String()) : Text();
}

bool setRoundRectRegion(WindowHandle window, const Rect& rect, int ellipseWidth, int ellipseHeight) {
    QWidget* widget = widgetOf(window);
    if (!widget) return false;
    // The region becomes the widget's mask, in the widget's own coordinates, and replaces any
    // earlier one.
    widget->setMask(roundRectRegion(rect, ellipseWidth, ellipseHeight));
    return true;
}

bool setRoundRectUnionRegion(WindowHandle window, const Rect& rounded, int ellipseWidth, int ellipseHeight,
                             const Rect& plain) {
    QWidget* widget = widgetOf(window);
    if (!widget) return false;
    // A pixel in either shape is shown: the rounded rectangle united with the plain one.
    widget->setMask(roundRectRegion(rounded, ellipseWidth, ellipseHeight).united(plainRegion(plain)));
    return true;
}

void clearWindowRegion(WindowHandle window) {
    if (QWidget* widget = widgetOf(window)) widget->clearMask();
}

bool windowRegionContains(WindowHandle window, Point pixel) {
    QWidget* widget = widgetOf(window);
    if (!widget) return false;
    QPoint point(pixel.x, pixel.y);
    QRegion mask = widget->mask();
    // An empty mask means no region is set, so the whole widget rectangle counts; the point is in
    // widget coordinates.
    return mask.isEmpty() ? widget->rect().contains(point) : mask.contains(point);
}

void setCapture(WindowHandle window) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    // A hidden widget cannot grab the mouse, so any current grab is released and the window waits
    // in pendingCapture.
    if (widget->isVisible()) {
        widget->grabMouse();
        QWindow* native = nativeWindowOf(window);
        // A window that is visible but not yet exposed is marked, so the grab is made again at its
        // first paint.
        if (WindowBinding* binding = findBinding(window)) binding->grabAgainWhenShown = !native || !native->isExposed();
    } else {
        releaseCapture();
        pendingCapture = window;
    }
}

void releaseCapture() {
    // Clearing the waiting window as well stops it from grabbing when it is later shown.
    pendingCapture = 0;
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

WindowHandle captureWindow() {
    // A waiting capture counts as the capture, so callers see the window they asked for before it
    // is shown.
    if (pendingCapture) return pendingCapture;
    return handleOf(QWidget::mouseGrabber());
}

void setWindowToolTip(WindowHandle window, const Text& text) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    const QString tip = QString::fromStdU16String(cp936ToUtf16(text));
    // An unchanged tip returns early and leaves any tooltip on display alone.
    if (widget->toolTip() == tip) return;
    widget->setToolTip(tip);
    // A tooltip already showing belongs to the part the pointer has left.
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else if (QToolTip::isVisible()) {
        QToolTip::showText(QCursor::pos(), tip, widget);
    }
}

void setWindowCursor(WindowHandle window, CursorShape shape) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    switch (shape) {
    // Unsetting lets the widget take its parent's cursor again.
    case CursorShape::Default: widget->unsetCursor(); break;
    case CursorShape::SizeNS: widget->setCursor(Qt::SizeVerCursor); break;
    case CursorShape::SizeWE: widget->setCursor(Qt::SizeHorCursor); break;
    case CursorShape::SizeNWSE: widget->setCursor(Qt::SizeFDiagCursor); break;
    case CursorShape::SizeNESW: widget->setCursor(Qt::SizeBDiagCursor); break;
    }
}

CursorShape windowCursor(WindowHandle window) {
    QWidget* widget = widgetOf(window);
    // Qt sets WA_SetCursor only when a cursor was set on the widget itself; without it the cursor
    // comes from the parent and is reported as Default.
    if (!widget || !widget->testAttribute(Qt::WA_SetCursor)) return CursorShape::Default;
    switch (widget->cursor().shape()) {
    case Qt::SizeVerCursor: return CursorShape::SizeNS;
    case Qt::SizeHorCursor: return CursorShape::SizeWE;
    case Qt::SizeFDiagCursor: return CursorShape::SizeNWSE;
    case Qt::SizeBDiagCursor: return CursorShape::SizeNESW;
    default: return CursorShape::Default;
    }
}

bool setSmallIcon(WindowHandle window, const Bytes& picture) {
    QWidget* widget = widgetOf(window);
    if (!widget) return false;
    QImage image;
    // Any format Qt's image readers know is accepted; bytes that do not decode leave the icon
    // unchanged and return false.
    if (!image.loadFromData(picture.data(), static_cast<int>(picture.size()))) return false;
    widget->setWindowIcon(QIcon(QPixmap::fromImage(image)));
    return true;
}

IconHandle smallIcon(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget) return 0;
    QIcon icon = binding->widget->windowIcon();
    if (icon.isNull()) return 0;
    QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.size() != QSize(16, 16)) {
        // pixmap can return another size, smaller when the icon has nothing of 16 pixels or larger
        // at a device pixel ratio above 1, so the image is forced to exactly 16x16.
        image = image.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Each window gets one handle on its first request and keeps it; the image is stored again on
    // every call, so iconPng encodes the current icon.
    if (!binding->iconId) binding->iconId = ++lastIcon;
    icons[binding->iconId] = image;
    return binding->iconId;
}

Bytes iconPng(IconHandle icon) {
    auto found = icons.find(icon);
    // An unknown handle, 0 included, gives empty bytes.
    if (found == icons.end()) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    found->second.save(&buffer, "PNG");
    return Bytes(png.begin(), png.end());
}

}  // namespace pindora
