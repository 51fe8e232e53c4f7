// Following the compositing manager: asked of the X server, changes reported by XFixes.

#include "platform/window/compositor.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include "platform/window/painting.h"
#include "platform/window/qt_window.h"
#include "platform/window/x11_compositor.h"

namespace pindora {

namespace {

std::optional<bool> overridden;
std::optional<bool> lastAnswer;  // the answer the translucent windows were last painted for
bool watching = false;           // XFixes reports every change: lastAnswer stays true to the display

void* x11Display() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

bool askDisplay() {
    void* display = x11Display();
    return display ? x11CompositorRunning(display) : true;
}

bool currentAnswer() { return overridden ? *overridden : askDisplay(); }

// The translucent windows are the popups (some of them owned by another window); their look
// depends on the answer.
void repaintTranslucentWindows() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isWindow() || !widget->isVisible() || !widget->testAttribute(Qt::WA_TranslucentBackground))
            continue;
        if (WindowHandle window = handleOf(widget)) invalidate(window, std::nullopt, true);
    }
}

void checkForChange() {
    const bool now = currentAnswer();
    if (lastAnswer == now) return;
    lastAnswer = now;
    repaintTranslucentWindows();
}

// Sees the toolkit's X events before it handles them and lets them all through.
class CompositorWatch : public QAbstractNativeEventFilter {
public:
    void start(int xfixesEventBase) {
        xfixesEventBase_ = xfixesEventBase;
        qGuiApp->installNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "xcb_generic_event_t" && isX11CompositorChange(message, xfixesEventBase_)) checkForChange();
        return false;
    }

private:
    int xfixesEventBase_ = -1;
};

// Starts the watch once, with the first question, while an application runs.
void watchOnce() {
    static bool started = false;
    if (started || !qGuiApp) return;
    started = true;
    void* display = x11Display();
    if (!display) return;
    const int eventBase = watchX11Compositor(display);
    static CompositorWatch watch;  // the application keeps a pointer to it: it lives as long as the program
    if (eventBase >= 0) {
        watch.start(eventBase);
        watching = true;
    }
}

}  // namespace

bool compositingActive() {
    watchOnce();
    // Every paint of a popup asks: while XFixes reports the changes, the answer is kept rather
    // than asked of the X server each time.
    if (watching && lastAnswer && !overridden) return *lastAnswer;
    const bool active = currentAnswer();
    if (!lastAnswer) lastAnswer = active;
    return active;
}

void overrideCompositing(std::optional<bool> active) {
    overridden = active;
    checkForChange();
}

}  // namespace pindora
