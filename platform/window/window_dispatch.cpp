// Window handles, procedures and the event filter that turns Qt events into messages.

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QThread>
#include <QVariant>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/window/painting.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_binding.h"
#include "platform/window/window_control.h"

namespace pindora {

namespace {

constexpr const char* handleProperty = "pindoraWindowHandle";

std::unordered_map<WindowHandle, std::unique_ptr<WindowBinding>> bindings;
WindowHandle lastHandle = 0;

// One entry per message being handled: a message from a toolkit event lets the toolkit handle
// the event when its procedure calls the default procedure; a sent message gets the default
// action instead.
struct DispatchFrame {
    WindowHandle window;
    Message message;
    bool fromEvent;
    bool passToToolkit = false;
};
std::vector<DispatchFrame> frames;

// Widgets of windows destroyed while a procedure ran. Qt frees a deleteLater'd widget at the
// first turn of any loop below the one it was asked in, so a window destroyed inside a popup's
// loop would be freed as that loop returns, under the event that opened the popup. They are
// handed to deleteLater only once no procedure runs any more.
std::vector<QPointer<QWidget>> widgetsToFree;

void freeWidgetsOfDestroyedWindows() {
    for (const QPointer<QWidget>& widget : std::exchange(widgetsToFree, {})) {
        if (widget) widget->deleteLater();
    }
}

// The nested loops running, innermost last; a loop asked to end stays here until it has.
struct RunningLoop {
    QEventLoop* loop;
    bool ending = false;
};
std::vector<RunningLoop> loops;

MessageResult runProcedure(WindowHandle window, Message message, WParam wParam, LParam lParam, bool fromEvent,
                           bool* toToolkit = nullptr) {
    WindowBinding* binding = findBinding(window);
    if (!binding) return 0;
    WindowProcedure procedure = binding->procedure;  // kept alive even if replaced meanwhile
    frames.push_back({window, message, fromEvent});
    MessageResult result =
        procedure ? procedure(window, message, wParam, lParam) : defaultProcedure(window, message, wParam, lParam);
    if (toToolkit) *toToolkit = frames.back().passToToolkit;
    frames.pop_back();
    if (frames.empty()) freeWidgetsOfDestroyedWindows();
    return result;
}

void notify(WindowBinding& binding, Message message, WParam wParam = 0, LParam lParam = 0) {
    if (binding.procedure) runProcedure(binding.handle, message, wParam, lParam, true);
}

bool onPaint(WindowBinding& binding, QPaintEvent* event) {
    WindowHandle window = binding.handle;
    if (binding.grabAgainWhenShown) {
        binding.grabAgainWhenShown = false;
        if (QWidget::mouseGrabber() == binding.widget) binding.widget->grabMouse();
    }
    binding.pending -= event->region();
    binding.inPaint = true;
    binding.paintRect = event->rect();
    binding.paintErase = binding.pendingErase;
    binding.pendingErase = false;
    binding.paintDrew = false;
    bool toToolkit = !binding.procedure || dispatchEvent(window, Message::Paint, 0, 0);
    WindowBinding* after = findBinding(window);
    if (!after) return true;
    if (!after->paintDrew && !after->layeredPicture.isNull()) paintLayeredPicture(*after);
    after->inPaint = false;
    return !toToolkit;
}

// Starts the move or resize asked for during the press once the pointer has gone past the
// drag distance with the left button held; a release, or a move without the button, drops it.
void followPendingDrag(WindowHandle window, QMouseEvent* event) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->pendingDrag) return;
    if (!(event->buttons() & Qt::LeftButton)) {
        binding->pendingDrag.reset();
        return;
    }
    const QPoint travelled = event->globalPosition().toPoint() - binding->leftPressedAt;
    if (travelled.manhattanLength() < QApplication::startDragDistance()) return;
    const std::optional<ResizeEdge> edge = binding->pendingDrag->edge;
    binding->pendingDrag.reset();
    binding->leftHeld = false;  // the window system has the button from here on
    startSystemDrag(window, edge, binding->leftPressedAt);
}

bool onMouse(WindowBinding& binding, QMouseEvent* event) {
    if (!binding.procedure) return false;
    // A press that a child control left unhandled travels up to its parents: it belongs to the
    // child, so it is no message of this window (the frame must not move or size for it). So is
    // a release, unless the press was this window's.
    const bool onChild = binding.widget->childAt(event->position().toPoint()) != nullptr;
    const bool released = event->type() == QEvent::MouseButtonRelease;
    if (event->type() != QEvent::MouseMove && onChild && !(released && binding.leftHeld)) return false;
    Message message;
    Qt::MouseButton button = event->button();
    switch (event->type()) {
    case QEvent::MouseMove: message = Message::MouseMove; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (button == Qt::RightButton) {
            message = Message::RightDown;
        } else if (button == Qt::LeftButton) {
            bool twice = event->type() == QEvent::MouseButtonDblClick && binding.doubleClicks;
            message = twice ? Message::LeftDoubleClick : Message::LeftDown;
        } else {
            return false;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (button != Qt::LeftButton) return false;
        message = Message::LeftUp;
        break;
    default: return false;
    }
    if (message == Message::LeftDown || message == Message::LeftDoubleClick) {
        binding.leftHeld = true;
        binding.leftPressedAt = event->globalPosition().toPoint();
        binding.pendingDrag.reset();
    } else if (message == Message::LeftUp) {
        binding.leftHeld = false;
        binding.pendingDrag.reset();
    }
    const WindowHandle window = binding.handle;
    QPoint at = event->position().toPoint();
    WParam held = (event->buttons() & Qt::LeftButton ? WParam{LeftButtonHeld} : 0) |
                  (event->buttons() & Qt::RightButton ? WParam{RightButtonHeld} : 0);
    const bool consumed = !dispatchEvent(window, message, held, packPosition(at.x(), at.y()));
    if (message == Message::MouseMove) followPendingDrag(window, event);
    return consumed;
}

// The window's own key for a toolkit key (the keypad's Enter counts as Return); nothing for any
// other key.
std::optional<Key> windowKey(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Return;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Tab: return Key::Tab;
    default: return std::nullopt;
    }
}

// A key pressed while the window itself has the keyboard (no child control of it has the
// focus: keys a child leaves unhandled travel up to its parents).
bool onKey(WindowBinding& binding, QKeyEvent* event) {
    if (!binding.procedure) return false;
    QWidget* focus = binding.widget->focusWidget();
    if (focus && focus != binding.widget) return false;
    const std::optional<Key> key = windowKey(event);
    if (!key) return false;
    return !dispatchEvent(binding.handle, Message::KeyDown, static_cast<WParam>(*key), 0);
}

// Installed on every widget that has a handle.
class WindowEventFilter : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        QVariant property = object->property(handleProperty);
        if (!property.isValid()) return false;
        WindowBinding* binding = findBinding(property.value<WindowHandle>());
        if (!binding || !binding->widget) return false;
        QWidget* widget = binding->widget;
        switch (event->type()) {
        case QEvent::Paint: return onPaint(*binding, static_cast<QPaintEvent*>(event));
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return onMouse(*binding, static_cast<QMouseEvent*>(event));
        case QEvent::KeyPress: return onKey(*binding, static_cast<QKeyEvent*>(event));
        case QEvent::Leave:
            if (binding->leaveRequested) {
                binding->leaveRequested = false;
                notify(*binding, Message::MouseLeave);
            }
            return false;
        case QEvent::WindowStateChange:
            if (widget->isMaximized()) {
                binding->maximised = true;
            } else if (!widget->isMinimized()) {
                binding->maximised = false;
            }
            if (widget->isWindow()) sendSizeNotice(*binding);
            return false;
        case QEvent::Resize:
            if (widget->isWindow()) sendSizeNotice(*binding);
            return false;
        case QEvent::EnabledChange: notify(*binding, Message::Enable, widget->isEnabled() ? 1 : 0); return false;
        case QEvent::WindowDeactivate: notify(*binding, Message::KillFocus); return false;
        case QEvent::Show:
            if (pendingCapture == binding->handle) {
                pendingCapture = 0;
                widget->grabMouse();
                binding->grabAgainWhenShown = true;
            }
            return false;
        case QEvent::Close:
            if (binding->procedure && !dispatchEvent(binding->handle, Message::Close, 0, 0)) {
                event->ignore();
                return true;
            }
            return false;
        default: return false;
        }
    }
};

WindowEventFilter* eventFilter() {
    static WindowEventFilter* filter = new WindowEventFilter;
    return filter;
}

// A widget is gone without destroyWindow (its parent went, or Qt deleted it on close): its
// procedure still hears Destroy, with a handle that names nothing any more.
void onWidgetGone(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    if (!binding) return;
    if (!binding->destroySent) {
        binding->destroySent = true;
        runProcedure(window, Message::Destroy, 0, 0, false);
    }
    forgetWindow(window);
}

}  // namespace

WindowHandle pendingCapture = 0;

void sendSizeNotice(WindowBinding& binding) {
    QWidget* widget = binding.widget;
    if (!widget) return;
    SizeKind kind = widget->isMinimized() ? SizeKind::Minimised
                    : binding.maximised   ? SizeKind::Maximised
                                          : SizeKind::Restored;
    QSize size = widget->size();
    if (static_cast<int>(kind) == binding.lastSizeKind && size == binding.lastSize) return;
    binding.lastSizeKind = static_cast<int>(kind);
    binding.lastSize = size;
    notify(binding, Message::Size, static_cast<WParam>(kind), packPosition(size.width(), size.height()));
}

void freeWhenIdle(QWidget* widget) {
    widgetsToFree.emplace_back(widget);
    if (frames.empty()) freeWidgetsOfDestroyedWindows();
}

WindowBinding* findBinding(WindowHandle window) {
    auto found = bindings.find(window);
    return found == bindings.end() ? nullptr : found->second.get();
}

void forgetWindow(WindowHandle window) {
    auto found = bindings.find(window);
    if (found == bindings.end()) return;
    if (QWidget* widget = found->second->widget) {
        widget->removeEventFilter(eventFilter());
        widget->setProperty(handleProperty, QVariant());
    }
    if (pendingCapture == window) pendingCapture = 0;
    bindings.erase(found);
}

bool dispatchEvent(WindowHandle window, Message message, WParam wParam, LParam lParam) {
    WindowBinding* binding = findBinding(window);
    if (!binding) return false;
    if (!binding->procedure) return true;
    bool toToolkit = false;
    runProcedure(window, message, wParam, lParam, true, &toToolkit);
    return toToolkit;
}

WindowHandle boundHandleOf(QWidget* widget) {
    if (!widget) return 0;
    QVariant property = widget->property(handleProperty);
    return property.isValid() && findBinding(property.value<WindowHandle>()) ? property.value<WindowHandle>() : 0;
}

WindowHandle handleOf(QWidget* widget) {
    if (!widget) return 0;
    if (WindowHandle bound = boundHandleOf(widget)) return bound;
    WindowHandle window = ++lastHandle;
    auto binding = std::make_unique<WindowBinding>();
    binding->handle = window;
    binding->widget = widget;
    bindings.emplace(window, std::move(binding));
    widget->setProperty(handleProperty, QVariant::fromValue(window));
    widget->installEventFilter(eventFilter());
    QObject::connect(widget, &QObject::destroyed, [window] { onWidgetGone(window); });
    return window;
}

QWidget* widgetOf(WindowHandle window) {
    WindowBinding* binding = findBinding(window);
    return binding ? binding->widget.data() : nullptr;
}

bool isWindow(WindowHandle window) { return widgetOf(window) != nullptr; }

WindowProcedure subclassWindow(WindowHandle window, WindowProcedure procedure) {
    WindowBinding* binding = findBinding(window);
    if (!binding || !binding->widget) return {};
    WindowProcedure previous = binding->procedure ? binding->procedure : WindowProcedure(&defaultProcedure);
    using Plain = MessageResult (*)(WindowHandle, Message, WParam, LParam);
    const Plain* plain = procedure.target<Plain>();
    binding->procedure = (plain && *plain == &defaultProcedure) ? WindowProcedure() : std::move(procedure);
    // Moves without a button held are messages too.
    binding->widget->setMouseTracking(true);
    return previous;
}

MessageResult callProcedure(const WindowProcedure& previous, WindowHandle window, Message message, WParam wParam,
                            LParam lParam) {
    return previous ? previous(window, message, wParam, lParam) : defaultProcedure(window, message, wParam, lParam);
}

MessageResult defaultProcedure(WindowHandle window, Message message, WParam wParam, LParam lParam) {
    (void)lParam;
    if (!frames.empty()) {
        DispatchFrame& current = frames.back();
        if (current.fromEvent && current.window == window && current.message == message) {
            current.passToToolkit = true;
            return 0;
        }
    }
    switch (message) {
    case Message::Close: destroyWindow(window); return 0;
    case Message::CaptionLeftDown: armSystemDrag(window, std::nullopt); return 0;
    case Message::GetIcon: return static_cast<MessageResult>(smallIcon(window));
    case Message::SystemCommand: {
        WParam firstEdge = sizeCommand(ResizeEdge::Left), lastEdge = sizeCommand(ResizeEdge::BottomRight);
        if (wParam >= firstEdge && wParam <= lastEdge) {
            armSystemDrag(window, static_cast<ResizeEdge>(wParam - sizeCommand(ResizeEdge::Left) + 1));
            return 0;
        }
        switch (static_cast<SystemCommand>(wParam)) {
        case SystemCommand::Close: sendMessage(window, Message::Close); break;
        case SystemCommand::Maximise: maximiseWindow(window); break;
        case SystemCommand::Restore: restoreWindow(window); break;
        case SystemCommand::Minimise: minimiseWindow(window); break;
        default: break;
        }
        return 0;
    }
    default: return 0;
    }
}

MessageResult sendMessage(WindowHandle window, Message message, WParam wParam, LParam lParam) {
    WindowBinding* binding = findBinding(window);
    if (!binding) return 0;
    if (message == Message::Paint && !binding->inPaint) {
        // Painting needs the toolkit's paint event: paint what is invalid now.
        updateNow(window);
        return 0;
    }
    return runProcedure(window, message, wParam, lParam, false);
}

bool postMessage(WindowHandle window, Message message, WParam wParam, LParam lParam) {
    // Without an application there is no window to post to. From another thread the window is
    // looked up only when the message is sent.
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return false;
    if (QThread::currentThread() == application->thread() && !isWindow(window)) return false;
    QMetaObject::invokeMethod(
        application, [=] { sendMessage(window, message, wParam, lParam); }, Qt::QueuedConnection);
    return true;
}

int runMessageLoop() {
    // A press in progress when a popup's loop starts is the popup's from now on: the window it
    // began on must not move or size itself for it afterwards.
    for (auto& [handle, binding] : bindings) {
        binding->leftHeld = false;
        binding->pendingDrag.reset();
    }
    QEventLoop loop;
    loops.push_back({&loop});
    int code = loop.exec();
    loops.pop_back();
    return code;
}

void postQuit(int code) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [code] {
            // Two quits taken in one turn of a nested loop end that loop and the one around it,
            // as they would if the first had been taken and the loop had returned.
            for (auto running = loops.rbegin(); running != loops.rend(); ++running) {
                if (running->ending) continue;
                running->ending = true;
                running->loop->exit(code);
                return;
            }
            QCoreApplication::exit(code);
        },
        Qt::QueuedConnection);
}

void requestLeaveNotice(WindowHandle window) {
    if (WindowBinding* binding = findBinding(window)) binding->leaveRequested = true;
}

}  // namespace pindora
