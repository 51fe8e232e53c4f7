// Building the main window from its description, and the toolkit-side lookups.

#include <QGroupBox>
#include <QRadioButton>
#include <map>

#include "platform/form/control_registry.h"
#include "platform/form/control_widgets.h"
#include "platform/form/form_events.h"
#include "platform/form/form_qt.h"
#include "platform/form/picture_box.h"
#include "platform/form/web_view.h"

namespace pindora {
namespace {

// Picture boxes, radio buttons and group boxes are built here; every other kind goes to
// createOtherWidget.
QWidget* createWidget(const ControlDescription& description, QWidget* parent) {
    switch (description.kind) {
    case ControlKind::PictureBox: return new PictureBox(parent);
    case ControlKind::RadioButton: {
        auto* button = new QRadioButton(toQString(description.text), parent);
        // Set before followRadioButton is connected in registerMainWindow, so this toggle reaches
        // no registry code; the record takes its checked state from the description instead.
        button->setChecked(description.checked);
        return button;
    }
    case ControlKind::GroupBox: return new QGroupBox(toQString(description.text), parent);
    default: return createOtherWidget(description, parent);
    }
}

// Keeps the runtime's checked state in step with clicks on the window thread.
void followRadioButton(QRadioButton* button, ControlRef ref) {
    // In an exclusive group, toggled fires for both the newly checked and the unchecked button, so
    // checkInGroup hears each change; a reference whose record is gone finds nothing and does
    // nothing.
    QObject::connect(button, &QAbstractButton::toggled, button, [ref](bool checked) {
        ControlRegistry& registry = controlRegistry();
        std::lock_guard lock(registry.mutex);
        if (ControlRecord* record = registry.find(ref)) registry.checkInGroup(*record, checked);
    });
}

QWidget* createWindowWidget(const FormDescription& description) {
    // No parent: a top-level window, deleted by destroyMainWindow.
    auto* window = new QWidget;
    window->setWindowTitle(toQString(description.title));
    if (description.frameless) window->setWindowFlag(Qt::FramelessWindowHint);
    if (!description.icons.empty()) window->setWindowIcon(iconFromBytes(description.icons));
    if (!description.fontFamily.empty()) window->setFont(formFont(description.fontFamily, description.fontPixelSize));
    // Set before the geometry, so a width or height below the minimum is raised to it.
    window->setMinimumSize(description.minimumWidth, description.minimumHeight);
    window->setGeometry(description.x, description.y, description.width, description.height);
    return window;
}

// The toolkit side of one control: its widget (none for menu items, file dialogs and timers),
// placed, with its picture and events.
QWidget* createControlWidget(const ControlDescription& control, QWidget* parent, ControlRef ref) {
    // A menu item has no widget of its own; it is added to the widget its parent resolved to.
    if (control.kind == ControlKind::MenuItem) {
        addMenuItem(parent, control, ref);
        return nullptr;
    }
    if (control.kind == ControlKind::FileDialog || control.kind == ControlKind::Timer) return nullptr;
    QWidget* widget = createWidget(control, parent);
    // A menu is not placed here; it opens at the mouse position or at the keyed control.
    if (control.kind != ControlKind::Menu) widget->setGeometry(control.x, control.y, control.width, control.height);
    if (control.handCursor) widget->setCursor(Qt::PointingHandCursor);
    // controlRecord copies the same bytes, so pictureBytes reads back what is shown.
    if (control.kind == ControlKind::PictureBox && !control.picture.empty()) {
        static_cast<PictureBox*>(widget)->showImage(control.picture);
    }
    connectControlEvents(widget, control.kind, ref);
    return widget;
}

ControlRecord controlRecord(const ControlDescription& control, std::uint32_t id, std::uint32_t group, QWidget* widget) {
    ControlRecord record;
    record.id = id;
    record.formName = control.formName;
    record.tag = control.tag;
    record.kind = control.kind;
    record.group = group;
    // Only radio buttons can start checked in the registry.
    record.checked = control.kind == ControlKind::RadioButton && control.checked;
    record.picture = control.picture;
    record.widget = widget;
    return record;
}

// Creates the controls in order, each inside the control its parentName names (the window for
// none), and returns their records, numbered from 1.
std::vector<ControlRecord> createControls(const std::vector<ControlDescription>& controls, QWidget* window,
                                          std::uint32_t windowNumber) {
    // byName holds only controls with widgets, idByName all of them; a parentName naming no
    // earlier control with a widget puts the child in the window, which is why parents must come
    // first.
    std::map<Text, QWidget*> byName;
    std::map<Text, std::uint32_t> idByName;
    std::vector<ControlRecord> records;
    for (const ControlDescription& control : controls) {
        const auto parentEntry = byName.find(control.parentName);
        QWidget* parent = parentEntry != byName.end() ? childParent(parentEntry->second, control) : window;
        // Numbers follow position: the third control gets 3, and 0 stays the window's.
        const auto id = static_cast<std::uint32_t>(records.size() + 1);
        QWidget* widget = createControlWidget(control, parent, {windowNumber, id});
        // A repeated formName overwrites the earlier entry, so later children go into the last
        // control of that name.
        if (widget != nullptr) byName[control.formName] = widget;
        idByName[control.formName] = id;
        const auto parentId = idByName.find(control.parentName);
        // The group is the parent's number (0 for none), so radio buttons sharing a parent share a
        // group.
        records.push_back(controlRecord(control, id, parentId != idByName.end() ? parentId->second : 0, widget));
    }
    return records;
}

// Makes the window and its controls the runtime's current ones.
ControlRef registerMainWindow(QWidget* window, std::vector<ControlRecord> records) {
    ControlRegistry& registry = controlRegistry();
    std::lock_guard lock(registry.mutex);
    // Gives the same number createMainWindow computed earlier, which the controls' event
    // connections already carry.
    registry.window = ++registry.lastWindow;
    registry.windowWidget = window;
    // Created on the window thread, so calls queued to it run there; deleting it drops calls not
    // yet run.
    registry.dispatcher = new QObject;
    registry.controls = std::move(records);
    const ControlRef windowRef{registry.window, 0};
    // The window layer may destroy the window itself (the skin closes it): its controls go with it.
    QObject::connect(window, &QObject::destroyed, [number = registry.window] { forgetMainWindow(number); });
    connectWindowKeys(window, windowRef);
    for (ControlRecord& record : registry.controls) {
        if (record.kind == ControlKind::RadioButton) {
            followRadioButton(static_cast<QRadioButton*>(record.widget.data()), {windowRef.window, record.id});
        }
    }
    return windowRef;
}

}  // namespace

ControlRef createMainWindow(const FormDescription& description) {
    // lastWindow is not reset here, so the new window's number is never one used before.
    destroyMainWindow();
    QWidget* window = createWindowWidget(description);
    ControlRegistry& registry = controlRegistry();
    std::uint32_t windowNumber = 0;
    {
        std::lock_guard lock(registry.mutex);
        // Needed before the controls exist, because their references are fixed as they are
        // created.
        windowNumber = registry.lastWindow + 1;  // only the window thread makes windows
    }
    return registerMainWindow(window, createControls(description.controls, window, windowNumber));
}

void forgetMainWindow(std::uint32_t number) {
    ControlRegistry& registry = controlRegistry();
    {
        std::lock_guard lock(registry.mutex);
        // When destroyMainWindow deleted the window, window is already 0 and this returns at once.
        if (registry.window != number) return;
        registry.windowWidget = nullptr;
        if (registry.dispatcher != nullptr) registry.dispatcher->deleteLater();
        registry.dispatcher = nullptr;
        registry.window = 0;
        registry.controls.clear();
    }
    cancelWebViewFetches();
}

void showMainWindow() {
    QWidget* window = mainWindowWidget();
    if (window == nullptr) return;
    // A dynamic property on the widget records the Created event, so showing the window again does
    // not resend it, while a new window starts without it.
    if (!window->property("pindoraCreatedSent").toBool()) {
        window->setProperty("pindoraCreatedSent", true);
        deliverEvent({controlRegistry().window, 0}, FormEvent::Created);
    }
    // The Created handler may destroy or replace the window, so it is looked up again.
    if (QWidget* still = mainWindowWidget()) still->show();
}

void destroyMainWindow() {
    ControlRegistry& registry = controlRegistry();
    QWidget* window = nullptr;
    QObject* dispatcher = nullptr;
    {
        // Taken out under the lock and deleted after it is released, because deleting the window
        // runs forgetMainWindow, which locks the same non-recursive mutex.
        std::lock_guard lock(registry.mutex);
        window = registry.windowWidget;
        dispatcher = registry.dispatcher;
        registry.windowWidget = nullptr;
        registry.dispatcher = nullptr;
        registry.window = 0;
        registry.controls.clear();
        registry.windowWork.clear();  // its queued calls go with the dispatcher
    }
    cancelWebViewFetches();
    delete dispatcher;  // drops the updates still queued for the old controls
    // Deletes the child widgets and their event filters too.
    delete window;
}

QWidget* mainWindowWidget() {
    ControlRegistry& registry = controlRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.windowWidget;
}

QWidget* controlWidget(ControlRef ref) {
    ControlRegistry& registry = controlRegistry();
    std::lock_guard lock(registry.mutex);
    const ControlRecord* record = registry.find(ref);
    // The widget is held by a pointer that reads null once the widget is gone; it is also null for
    // controls without a widget.
    return record != nullptr ? record->widget.data() : nullptr;
}

}  // namespace pindora
