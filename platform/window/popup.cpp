// Popup classes and popup windows.

#include "platform/window/popup.h"

#include <QWidget>
#include <map>

#include "platform/window/painting.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_binding.h"
#include "platform/window/window_control.h"

namespace pindora {

namespace {
// Maps each class name to its procedure; a name holds at most one procedure, and createPopupWindow
// finds classes only here.
std::map<Text, WindowProcedure> popupClasses;
}

bool registerPopupClass(const Text& className, WindowProcedure procedure) {
    // An empty name or an empty procedure is refused; emplace leaves an existing entry in place,
    // so a duplicate name returns false.
    if (className.empty() || !procedure) return false;
    return popupClasses.emplace(className, std::move(procedure)).second;
}

bool unregisterPopupClass(const Text& className) { return popupClasses.erase(className) > 0; }

WindowHandle createPopupWindow(const Text& className, const Rect& screenRect, WindowHandle owner) {
    auto found = popupClasses.find(className);
    if (found == popupClasses.end()) return 0;
    // The owner's widget becomes the Qt parent, which is how destroyWindow on the owner finds the
    // popup among its direct children.
    auto* widget = new QWidget(widgetOf(owner), Qt::Tool | Qt::FramelessWindowHint);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setAttribute(Qt::WA_DeleteOnClose);
    widget->setGeometry(screenRect.left, screenRect.top, screenRect.width(), screenRect.height());
    WindowHandle window = handleOf(widget);
    WindowBinding* binding = findBinding(window);
    binding->doubleClicks = false;
    subclassWindow(window, found->second);
    // The procedure may destroy the window while it handles Create; isWindow then fails and 0 is
    // returned.
    sendMessage(window, Message::Create);
    return isWindow(window) ? window : 0;
}

ModalPopupEnd runModalPopup(const ModalPopup& popup, const std::function<void(WindowHandle)>& made) {
    // A taken name returns at once, so the other registration is neither used nor removed.
    if (!registerPopupClass(popup.className, popup.procedure)) return ModalPopupEnd::ClassNotRegistered;
    const WindowHandle window = createPopupWindow(popup.className, popup.screenRect, popup.owner);
    if (window == 0) {
        unregisterPopupClass(popup.className);
        return ModalPopupEnd::NotCreated;
    }
    // The caller sees the window before it is shown, while it is still hidden.
    made(window);
    showWindow(window);
    // Paints any invalidated part at once, so the popup does not first appear unpainted.
    updateNow(window);
    runMessageLoop();
    unregisterPopupClass(popup.className);
    return ModalPopupEnd::Closed;
}

}  // namespace pindora
