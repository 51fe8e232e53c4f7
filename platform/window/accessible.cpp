// Drawn items for assistive technology, over Qt's accessibility interfaces: a window that has
// drawn items gets an interface of its own, whose first children are the drawn items and whose
// further children are the widget's real ones.

#include "platform/window/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <map>
#include <optional>

#include "platform/codepage/codepage.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_binding.h"

namespace pindora {

namespace {

struct DrawnItems {
    AccessibleItemSource source;
    AccessibleWindowKind kind = AccessibleWindowKind::Window;
    // What screen readers were last told, to tell them only of changes.
    std::vector<std::pair<Text, AccessibleState>> reported;
};

std::map<WindowHandle, DrawnItems>& drawnItems() {
    static std::map<WindowHandle, DrawnItems> items;
    return items;
}

std::vector<AccessibleItem> itemsOf(WindowHandle window) {
    const auto found = drawnItems().find(window);
    if (found == drawnItems().end() || !found->second.source || !isWindow(window)) return {};
    return found->second.source();
}

QString toQString(const Text& cp936) { return QString::fromStdU16String(cp936ToUtf16(cp936)); }

QAccessible::Role qtRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::PushButton: return QAccessible::Button;
    case AccessibleRole::PageTab: return QAccessible::PageTab;
    case AccessibleRole::ListItem: return QAccessible::ListItem;
    case AccessibleRole::StaticText: return QAccessible::StaticText;
    }
    return QAccessible::StaticText;
}

QAccessible::State qtState(const AccessibleItem& item) {
    QAccessible::State state;
    state.pressed = item.state.pressed;
    state.selected = item.state.selected;
    state.selectable = item.role == AccessibleRole::PageTab || item.role == AccessibleRole::ListItem;
    state.focused = item.state.focused;
    state.hotTracked = item.state.hotTracked;
    state.defaultButton = item.state.defaultButton;
    return state;
}

// The states that differ between two readings; none when they agree.
QAccessible::State changedStates(const AccessibleState& before, const AccessibleState& after) {
    QAccessible::State changed;
    changed.pressed = before.pressed != after.pressed;
    changed.selected = before.selected != after.selected;
    changed.focused = before.focused != after.focused;
    changed.hotTracked = before.hotTracked != after.hotTracked;
    changed.defaultButton = before.defaultButton != after.defaultButton;
    return changed;
}

// One drawn item, known by its window and its place among the window's items.
class DrawnItemInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DrawnItemInterface(WindowHandle window, int index) : window_(window), index_(index) {}

    bool isValid() const override { return item().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QWidget* widget = widgetOf(window_);
        return widget ? widget->window()->windowHandle() : nullptr;
    }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation /*match*/) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widgetOf(window_)); }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        const std::optional<AccessibleItem> drawn = item();
        // Labels are padded with blanks for their place in the drawing, not for reading.
        return drawn && kind == QAccessible::Name ? toQString(drawn->name).trimmed() : QString();
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QRect rect() const override {
        const std::optional<AccessibleItem> drawn = item();
        QWidget* widget = widgetOf(window_);
        if (!drawn || !widget) return {};
        const Rect& r = drawn->rect;
        return {widget->mapToGlobal(QPoint(r.left, r.top)), QSize(r.width(), r.height())};
    }
    QAccessible::Role role() const override {
        const std::optional<AccessibleItem> drawn = item();
        return drawn ? qtRole(drawn->role) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        const std::optional<AccessibleItem> drawn = item();
        QAccessible::State state;
        if (drawn) {
            state = qtState(*drawn);
        } else {
            state.invalid = true;
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        const std::optional<AccessibleItem> drawn = item();
        return drawn && drawn->press ? QStringList{pressAction()} : QStringList{};
    }
    // The press runs from the message loop: the screen reader's request returns first, and a
    // press that opens a popup runs the popup's loop outside it.
    void doAction(const QString& action) override {
        const std::optional<AccessibleItem> drawn = item();
        QWidget* widget = widgetOf(window_);
        if (action != pressAction() || !drawn || !drawn->press || !widget) return;
        QMetaObject::invokeMethod(widget, drawn->press, Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

private:
    std::optional<AccessibleItem> item() const {
        std::vector<AccessibleItem> items = itemsOf(window_);
        if (index_ < 0 || static_cast<std::size_t>(index_) >= items.size()) return std::nullopt;
        return std::move(items[static_cast<std::size_t>(index_)]);
    }

    WindowHandle window_;
    int index_;
};

// A window with drawn items: those first, then the widget's own children.
class DrawnWindowInterface : public QAccessibleWidget {
public:
    DrawnWindowInterface(QWidget* widget, WindowHandle window)
        : QAccessibleWidget(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Client), window_(window) {}
    ~DrawnWindowInterface() override {
        for (const QAccessible::Id id : drawnIds_) QAccessible::deleteAccessibleInterface(id);
    }
    DrawnWindowInterface(const DrawnWindowInterface&) = delete;
    DrawnWindowInterface& operator=(const DrawnWindowInterface&) = delete;

    QAccessible::Role role() const override {
        const auto found = drawnItems().find(window_);
        const bool dialog = found != drawnItems().end() && found->second.kind == AccessibleWindowKind::Dialog;
        return dialog ? QAccessible::Dialog : QAccessibleWidget::role();
    }
    // A drawn item that has the keyboard (the button Return chooses), else the focused control.
    QAccessibleInterface* focusChild() const override {
        const std::vector<AccessibleItem> items = itemsOf(window_);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].state.focused) return drawnChild(static_cast<int>(i));
        }
        return QAccessibleWidget::focusChild();
    }
    int childCount() const override { return drawnCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        const int drawn = drawnCount();
        if (index < 0) return nullptr;
        return index < drawn ? drawnChild(index) : QAccessibleWidget::child(index - drawn);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < drawnIds_.size(); ++i) {
            if (QAccessible::accessibleInterface(drawnIds_[i]) == child && child->isValid()) return static_cast<int>(i);
        }
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? index : index + drawnCount();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int drawn = drawnCount();
        for (int i = 0; i < drawn; ++i) {
            QAccessibleInterface* item = drawnChild(i);
            if (item->rect().contains(x, y)) return item;
        }
        return QAccessibleWidget::childAt(x, y);
    }

    QAccessibleInterface* drawnChild(int index) const {
        while (drawnIds_.size() <= static_cast<std::size_t>(index)) {
            auto* item = new DrawnItemInterface(window_, static_cast<int>(drawnIds_.size()));
            drawnIds_.push_back(QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(drawnIds_[static_cast<std::size_t>(index)]);
    }

private:
    int drawnCount() const { return static_cast<int>(itemsOf(window_).size()); }

    WindowHandle window_;
    mutable std::vector<QAccessible::Id> drawnIds_;  // one registered interface for each place
};

QAccessibleInterface* drawnWindowFactory(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    const WindowHandle window = widget ? boundHandleOf(widget) : 0;
    if (window == 0 || !drawnItems().contains(window)) return nullptr;
    return new DrawnWindowInterface(widget, window);
}

// The window's interface, made anew as ours when Qt made a plain one before the items came.
DrawnWindowInterface* drawnWindowInterface(QWidget* widget) {
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(widget);
    if (auto* ours = dynamic_cast<DrawnWindowInterface*>(current)) return ours;
    if (current) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
    return dynamic_cast<DrawnWindowInterface*>(QAccessible::queryAccessibleInterface(widget));
}

// Tells screen readers of each item whose name or state differs from what they were told. Items
// seen for the first time are not told: screen readers read them when they walk the tree.
void announceChanges(DrawnWindowInterface* windowInterface,
                     const std::vector<std::pair<Text, AccessibleState>>& reported,
                     const std::vector<AccessibleItem>& items) {
    for (std::size_t i = 0; i < items.size() && i < reported.size() && windowInterface; ++i) {
        QAccessibleInterface* item = windowInterface->drawnChild(static_cast<int>(i));
        if (reported[i].first != items[i].name) {
            QAccessibleEvent nameChanged(item, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nameChanged);
        }
        const QAccessible::State changed = changedStates(reported[i].second, items[i].state);
        if (changed != QAccessible::State()) {
            QAccessibleStateChangeEvent stateChanged(item, changed);
            QAccessible::updateAccessibility(&stateChanged);
        }
    }
}

void forgetDeadWindows() {
    std::erase_if(drawnItems(), [](const auto& entry) { return !isWindow(entry.first); });
}

}  // namespace

void setAccessibleItems(WindowHandle window, AccessibleItemSource source) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(drawnWindowFactory);
        return true;
    }();
    (void)factoryInstalled;
    forgetDeadWindows();
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    DrawnItems& entry = drawnItems()[window];
    entry.source = std::move(source);
    entry.reported.clear();
    drawnWindowInterface(widget);
}

void setAccessibleWindow(WindowHandle window, const Text& name, AccessibleWindowKind kind) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    forgetDeadWindows();
    drawnItems()[window].kind = kind;
    widget->setAccessibleName(toQString(name));
}

void notifyAccessibleItemsChanged(WindowHandle window) {
    const auto found = drawnItems().find(window);
    QWidget* widget = widgetOf(window);
    if (found == drawnItems().end() || !widget) return;
    // The states are noted even with no screen reader listening, so that the first change after
    // one starts is told too.
    const std::vector<AccessibleItem> items = itemsOf(window);
    auto& reported = found->second.reported;
    if (QAccessible::isActive()) announceChanges(drawnWindowInterface(widget), reported, items);
    reported.clear();
    for (const AccessibleItem& item : items) reported.emplace_back(item.name, item.state);
}

}  // namespace pindora
