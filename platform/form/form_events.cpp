// Event handlers of the main window's controls and the routing of one control's events to
// another's handler. Window thread only.

#include "platform/form/form_events.h"

#include "platform/form/picture_box.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <map>
#include <optional>
#include <utility>

namespace pindora {
namespace {

using EventKey = std::pair<std::uint64_t, FormEvent>;

// Packs the window number into the high 32 bits and the control number into the low ones, so
// window 2, control 5 becomes 0x0000000200000005; each pair gets its own key, and control 0 keys
// the window itself.
std::uint64_t controlKey(ControlRef ref) { return (std::uint64_t{ref.window} << 32) | ref.control; }

// Keys carry the window number, which is never reused, so entries of an old window never match.
std::map<EventKey, FormEventHandler>& handlers() {
    // A second setEventHandler for the same control and event replaces the entry here rather than
    // adding one.
    static std::map<EventKey, FormEventHandler> all;
    return all;
}
// Maps a (source, event) key to the control whose handler runs; deliverEvent follows one hop only,
// so a route to a control that has its own route does not chain.
std::map<EventKey, ControlRef>& routes() {
    static std::map<EventKey, ControlRef> all;
    return all;
}

// The control whose key is being delivered, for keyedMenuPlace.
QPointer<QWidget>& keyedControl() {
    // A QPointer turns null if the widget is destroyed, so keyedMenuPlace never reads a deleted
    // control.
    static QPointer<QWidget> control;
    return control;
}

bool isEnter(const QKeyEvent* key) {
    // Keypad Enter carries KeypadModifier; masking it lets both Enter keys count, while
    // Shift+Enter or Ctrl+Enter do not.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isMenuKey(const QKeyEvent* key) {
    // The Menu key counts with any modifiers; F10 only with Shift alone, so Ctrl+Shift+F10 is no
    // RightPress.
    return key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

// The event a key stands for on a focused control of that kind.
std::optional<FormEvent> keyEvent(const QKeyEvent* key, ControlKind kind) {
    // Enter and the menu keys are checked first and hold for every kind; Ctrl+C on a transparent
    // label yields no event.
    if (isEnter(key)) return FormEvent::LeftPress;
    if (isMenuKey(key)) return FormEvent::RightPress;
    if (kind == ControlKind::PictureBox && key->matches(QKeySequence::Copy)) return FormEvent::Copy;
    return std::nullopt;
}

// Presses of the mouse and, on a control that takes the focus, its keys. A link label shows the
// focus by underlining its text.
class ControlInputFilter : public QObject {
public:
    // The filter is a child of the control, so it is deleted with the widget.
    ControlInputFilter(QWidget* control, ControlKind kind, ControlRef ref) : QObject(control), kind_(kind), ref_(ref) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        // Presses are never consumed, so the widget still sees them (a picture box's own drag
        // handling, for one).
        case QEvent::MouseButtonPress: onPress(object, static_cast<QMouseEvent*>(event)->button()); return false;
        // A key is consumed only when a handler actually ran; otherwise it travels on, up to the
        // window's key filter.
        case QEvent::KeyPress: return onKey(static_cast<QWidget*>(object), static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Plain labels pass through this filter too but are never underlined.
            if (kind_ == ControlKind::TransparentLabel)
                underline(static_cast<QWidget*>(object), event->type() == QEvent::FocusIn);
            return false;
        default: return false;
        }
    }

private:
    void onPress(const QObject* control, Qt::MouseButton button) const {
        // A box that can be dragged from clicks when the button comes up (PictureBox).
        const auto* box = dynamic_cast<const PictureBox*>(control);
        // The cast gives null for labels, which therefore always deliver LeftPress at the press.
        const bool clicksOnRelease = box != nullptr && box->clicksOnRelease();
        // Buttons other than left and right deliver nothing.
        if (button == Qt::LeftButton && !clicksOnRelease) deliverEvent(ref_, FormEvent::LeftPress);
        if (button == Qt::RightButton) deliverEvent(ref_, FormEvent::RightPress);
    }

    bool onKey(QWidget* control, const QKeyEvent* key) const {
        // connectControlEvents gives Tab focus only to picture boxes and transparent labels, so
        // keys reaching a control without focus are left alone here.
        if (control->focusPolicy() == Qt::NoFocus) return false;
        const std::optional<FormEvent> formEvent = keyEvent(key, kind_);
        if (!formEvent) return false;
        // Set only around the delivery, so a handler that opens a menu can place it at this
        // control; cleared afterwards so mouse-driven deliveries see nothing.
        keyedControl() = control;
        const bool delivered = deliverEvent(ref_, *formEvent);
        keyedControl() = nullptr;
        return delivered;
    }

    static void underline(QWidget* label, bool on) {
        QFont font = label->font();
        font.setUnderline(on);
        label->setFont(font);
    }

    ControlKind kind_;
    ControlRef ref_;
};

std::map<std::pair<std::uint64_t, WindowKey>, FormEventHandler>& windowKeyHandlers() {
    static std::map<std::pair<std::uint64_t, WindowKey>, FormEventHandler> all;
    return all;
}

std::optional<WindowKey> windowKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && key->key() == Qt::Key_PageDown) return WindowKey::PageDown;
    if (modifiers == Qt::NoModifier && key->key() == Qt::Key_PageUp) return WindowKey::PageUp;
    // With Alt1 to Alt5 in order this is 5. Qt's Key_1 to Key_5 are consecutive, so Alt+3 gives
    // digit 2 and Alt1+2 is Alt3; Alt+0 gives -1 and Alt+6 gives 5, both rejected.
    constexpr int kAltDigits = static_cast<int>(WindowKey::Alt5) - static_cast<int>(WindowKey::Alt1) + 1;
    const int digit = key->key() - Qt::Key_1;
    if (modifiers == Qt::AltModifier && digit >= 0 && digit < kAltDigits) {
        return static_cast<WindowKey>(static_cast<int>(WindowKey::Alt1) + digit);
    }
    return std::nullopt;
}

// Sees the keys the focused control left unhandled, which travel up to the window.
class WindowKeyFilter : public QObject {
public:
    WindowKeyFilter(QObject* window, ControlRef ref) : QObject(window), ref_(ref) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Installed on the window, this sees its own presses and those a child left unhandled and
        // passed up.
        if (event->type() != QEvent::KeyPress) return false;
        const std::optional<WindowKey> key = windowKey(static_cast<QKeyEvent*>(event));
        if (!key) return false;
        const auto entry = windowKeyHandlers().find({controlKey(ref_), *key});
        if (entry == windowKeyHandlers().end() || !entry->second) return false;
        const FormEventHandler handler = entry->second;  // the handler may change the table
        handler(ref_);
        // Consuming the key stops it going further once a handler has run.
        return true;
    }

private:
    ControlRef ref_;
};

}  // namespace

void connectControlEvents(QWidget* widget, ControlKind kind, ControlRef ref) {
    switch (kind) {
    case ControlKind::RadioButton:
    case ControlKind::PushButton:
        // The widget is the connection's context, so the connection ends when the button is
        // destroyed.
        QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, widget,
                         [ref] { deliverEvent(ref, FormEvent::Click); });
        break;
    case ControlKind::PictureBox:
    case ControlKind::TransparentLabel:
        widget->setFocusPolicy(Qt::TabFocus);
        widget->installEventFilter(new ControlInputFilter(widget, kind, ref));
        break;
    // Labels get press events but keep their own focus policy, so they take no keys unless it
    // allows focus.
    case ControlKind::Label: widget->installEventFilter(new ControlInputFilter(widget, kind, ref)); break;
    default: break;
    }
}

void connectWindowKeys(QWidget* window, ControlRef ref) {
    window->installEventFilter(new WindowKeyFilter(window, ref));
}

void setWindowKeyHandler(ControlRef window, WindowKey key, FormEventHandler handler) {
    windowKeyHandlers()[{controlKey(window), key}] = std::move(handler);
}

std::optional<QPoint> keyedMenuPlace() {
    const QWidget* control = keyedControl();
    if (control == nullptr) return std::nullopt;
    // The control's centre in screen coordinates.
    return control->mapToGlobal(control->rect().center());
}

void setEventHandler(ControlRef control, FormEvent event, FormEventHandler handler) {
    handlers()[{controlKey(control), event}] = std::move(handler);
}

// A later route for the same source and event replaces the earlier one.
void routeEvents(ControlRef from, ControlRef to, FormEvent event) { routes()[{controlKey(from), event}] = to; }

// After routeEvents(A, B, Click), deliverEvent(A, Click) runs B's handler with A as its source; if
// B has none it returns false even when A has a handler of its own.
bool deliverEvent(ControlRef control, FormEvent event) {
    ControlRef target = control;
    if (const auto route = routes().find({controlKey(control), event}); route != routes().end()) {
        target = route->second;
    }
    const auto entry = handlers().find({controlKey(target), event});
    if (entry == handlers().end() || !entry->second) return false;
    const FormEventHandler handler = entry->second;  // the handler may change the tables
    handler(control);
    return true;
}

}  // namespace pindora
