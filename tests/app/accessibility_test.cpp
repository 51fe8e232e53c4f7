// What a screen reader finds in the program: the skin's drawn items as children of the main
// window and of the popups, with names, roles and states, pressed through their actions; and
// the thumbnails' names.

#include <QAccessible>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/handlers.h"
#include "feed/feed_state.h"
#include "platform/codepage/codepage.h"
#include "platform/form/form_qt.h"
#include "platform/window/qt_window.h"
#include "skin/message_box_model.h"
#include "skin/skin_picker_model.h"
#include "skin/skin_state.h"
#include "tests/app/app_fixture.h"

namespace pindora {
namespace {

// The test's names are UTF-8 literals, so they go through fromUtf8 before being compared with
// accessible names.
QString utf8(const char* text) { return QString::fromUtf8(text); }

QAccessibleInterface* accessibleOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
// A window handle is reached through its widget, so the main window, the message box and the
// picker popup are looked up the same way.
QAccessibleInterface* accessibleOf(WindowHandle window) { return accessibleOf(widgetOf(window)); }

// The direct child of that name, or nullptr.
QAccessibleInterface* childNamed(QAccessibleInterface* parent, const char* utf8Name) {
    // The parent check in the loop condition makes a null parent give nullptr instead of being
    // dereferenced; only direct children are searched.
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child && child->text(QAccessible::Name) == utf8(utf8Name)) return child;
    }
    return nullptr;
}

// The names of the whole tree under `root`, depth first.
void collectNames(QAccessibleInterface* root, QStringList& names) {
    // Unlike childNamed, root must not be null; children that come back null are skipped together
    // with their subtrees.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child) continue;
        names << child->text(QAccessible::Name);
        collectNames(child, names);
    }
}

// Presses the item through its action, as a screen reader does; false when it has none.
bool pressThrough(QAccessibleInterface* item) {
    QAccessibleActionInterface* action = item ? item->actionInterface() : nullptr;
    // Checking the action list first lets the tests assert on the result instead of calling
    // doAction on an item that cannot be pressed.
    if (!action || !action->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
    action->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// Runs `step` every 20 ms while a popup's nested loop runs; a step returns true when done. A
// popup still open after five seconds is closed by `giveUp`, so that a failing press ends the loop.
[[nodiscard]] std::unique_ptr<QTimer> everyTick(std::function<bool()> step, std::function<void()> giveUp) {
    constexpr int tickMilliseconds = 20;
    // 250 ticks of 20 ms make the five-second limit.
    constexpr int ticksBeforeGivingUp = 250;
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout,
                     [t = timer.get(), step = std::move(step), giveUp = std::move(giveUp), ticks = 0]() mutable {
                         if (step()) {
                             t->stop();
                         } else if (++ticks == ticksBeforeGivingUp) {
                             giveUp();
                             t->stop();
                         }
                     });
    timer->start(tickMilliseconds);
    // The caller must keep the returned timer alive for the whole wait; destroying it stops the
    // ticks.
    return timer;
}

QRect globalRect(const ChromeRect& rect) {
    // Accessible rectangles are in screen coordinates, so the window-pixel corner is mapped
    // through the main window widget: a rect at (10, 5) in a window whose origin is at screen
    // (100, 200) becomes (110, 205).
    return {mainWindowWidget()->mapToGlobal(QPoint(rect.left, rect.top)), QSize(rect.width, rect.height)};
}

using AccessibilityTest = AppTest;

TEST_F(AccessibilityTest, TheChromeItemsAreChildrenOfTheWindowWithNamesRolesAndPlaces) {
    QAccessibleInterface* window = accessibleOf(mainWindowWidget());
    ASSERT_NE(window, nullptr);
    const SkinState& skin = skinState();
    struct Item {
        const char* name;
        QAccessible::Role role;
        ChromeRect rect;
    };
    // Rectangles come from the live skin state; systemButtons 0 to 4 and navItems 0, 1 and 4 are
    // taken by index, so those positions must keep matching these names.
    const Item items[] = {
        {"关闭", QAccessible::Button, skin.systemButtons[0].rect},
        {"最大化", QAccessible::Button, skin.systemButtons[1].rect},
        {"最小化", QAccessible::Button, skin.systemButtons[2].rect},
        {"使用提示", QAccessible::Button, skin.systemButtons[3].rect},
        {"帮助", QAccessible::Button, skin.systemButtons[4].rect},
        {"更换皮肤", QAccessible::Button, skin.pickerButton.rect},
        {"首页", QAccessible::PageTab, skin.navItems[0].rect},
        {"关于我们", QAccessible::PageTab, skin.navItems[1].rect},
        {"使用说明", QAccessible::PageTab, skin.navItems[4].rect},
    };
    for (const Item& expected : items) {
        QAccessibleInterface* item = childNamed(window, expected.name);
        ASSERT_NE(item, nullptr) << expected.name;
        EXPECT_EQ(item->role(), expected.role) << expected.name;
        EXPECT_EQ(item->rect(), globalRect(expected.rect)) << expected.name;
        // Each item must be found back three ways: as a child of the window, by its index through
        // indexOfChild, and by childAt at its centre.
        EXPECT_EQ(item->parent(), window) << expected.name;
        EXPECT_EQ(window->child(window->indexOfChild(item)), item) << expected.name;
        const QRect place = item->rect();
        EXPECT_EQ(window->childAt(place.center().x(), place.center().y()), item) << expected.name;
    }
    // At start-up the first navigation item is the selected one and the second is not.
    EXPECT_TRUE(childNamed(window, "首页")->state().selected);
    EXPECT_FALSE(childNamed(window, "关于我们")->state().selected);
    // The notice line is read as text; the window's real controls follow the drawn items.
    const QString noticeText = QString::fromStdU16String(cp936ToUtf16(appState().skin->noticeText()));
    QAccessibleInterface* notice = childNamed(window, noticeText.trimmed().toUtf8().constData());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::StaticText);
    QStringList names;
    collectNames(window, names);
    EXPECT_TRUE(names.contains(utf8("男生头像")));  // a category button, deep in the tab pages
}

TEST_F(AccessibilityTest, ThumbnailsAreNamedByCategoryPageAndPlace) {
    // Waiting for type 132 page 1 to be shown makes sure the six thumbnails have their names
    // before the tree is read.
    ASSERT_TRUE(waitForPage(132, 1));
    QStringList names;
    collectNames(accessibleOf(mainWindowWidget()), names);
    // Names are built as category, page and place: place 3 of this page reads 男生头像 第1页 第3张.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(names.contains(utf8("男生头像 第1页 第") + QString::number(n) + utf8("张"))) << n;
    }
    // Choosing 单选框3 and pressing 按钮4 loads type 131 page 2, and box 4's name then follows the new
    // category and page.
    click("单选框3");
    click("按钮4");
    ASSERT_TRUE(waitForPage(131, 2));
    // box(4) finds the thumbnail by tag 4, so its name is read from the control's own widget
    // rather than searched for in the tree.
    EXPECT_EQ(accessibleOf(controlWidget(box(4)))->text(QAccessible::Name), utf8("情侣头像 第2页 第4张"));
}

TEST_F(AccessibilityTest, PressingANavigationItemShowsItsPage) {
    QAccessibleInterface* window = accessibleOf(mainWindowWidget());
    QAccessibleInterface* contact = childNamed(window, "联系我们");
    // 联系我们 is not among the items of the first test; pressing it must bring the tab control 高级选择夹1
    // to page 2, which the test waits for.
    ASSERT_TRUE(pressThrough(contact));
    QWidget* tabs = controlWidget(named("高级选择夹1"));
    ASSERT_TRUE(waitUntil([&] { return currentTabPage(named("高级选择夹1")) == 2; }));
    // Selection moves: the pressed item is selected and 首页, selected at start-up, no longer is.
    EXPECT_TRUE(contact->state().selected);
    EXPECT_FALSE(childNamed(window, "首页")->state().selected);
    EXPECT_TRUE(tabs->isVisible());
}

TEST_F(AccessibilityTest, TheTipButtonOpensAMessageBoxWhoseButtonsArePressedThroughItsTree) {
    QAccessibleInterface* tip = childNamed(accessibleOf(mainWindowWidget()), "使用提示");
    QString title, message;
    bool okWasDefault = false;
    // The message box runs its own nested loop, so its tree is read from a timer ticking inside
    // that loop; the step waits until the box window exists, reads it, then presses 确定.
    const auto answer = everyTick(
        [&] {
            const WindowHandle box = messageBoxState().messageBoxWindow;
            if (box == 0) return false;
            QAccessibleInterface* tree = accessibleOf(box);
            // Children 0 and 2 are taken as the title and the message by position, so the box must
            // keep its children in that order.
            title = tree->child(0)->text(QAccessible::Name);
            message = tree->child(2)->text(QAccessible::Name);
            QAccessibleInterface* ok = childNamed(tree, "确定");
            // 确定 must be a button that is the default, has focus and is the tree's focus child;
            // the flag is recorded here and checked after the wait.
            okWasDefault = ok && ok->role() == QAccessible::Button && ok->state().defaultButton &&
                           ok->state().focused && tree->focusChild() == ok;
            EXPECT_NE(childNamed(tree, "取消"), nullptr);
            EXPECT_NE(childNamed(tree, "关闭"), nullptr);
            return pressThrough(ok);
        },
        [] { sendMessage(messageBoxState().messageBoxWindow, Message::Close); });
    ASSERT_TRUE(pressThrough(tip));
    // The press runs from the loop; the box's own loop runs inside this wait until 确定 closes it.
    ASSERT_TRUE(waitUntil([&] { return !title.isEmpty() && messageBoxState().messageBoxWindow == 0; }));
    EXPECT_EQ(title, utf8("提示："));
    EXPECT_TRUE(message.startsWith(utf8("请将鼠标移动到头像，点击右键。"))) << message.toStdString();
    EXPECT_TRUE(okWasDefault);
    EXPECT_EQ(messageBoxState().messageBoxResult, MessageBoxOk);
}

TEST_F(AccessibilityTest, TheMinimiseButtonMinimisesTheWindow) {
    ASSERT_TRUE(pressThrough(childNamed(accessibleOf(mainWindowWidget()), "最小化")));
    // The window state is polled, so a minimise that completes later in the event loop still
    // passes.
    EXPECT_TRUE(waitUntil([] { return mainWindowWidget()->isMinimized(); }));
}

TEST_F(AccessibilityTest, ThePickersColoursAreChosenThroughItsTree) {
    QStringList tabs;
    int swatches = 0;
    // Each press runs from the loop after the tick that asked for it; the next tick looks at its effect.
    const auto choose = everyTick(
        [&] {
            const WindowHandle popup = skinPickerState().pickerWindow;
            if (popup == 0) return false;
            QAccessibleInterface* tree = accessibleOf(popup);
            if (tabs.isEmpty()) {
                for (int i = 0; i < 2; ++i) tabs << tree->child(i)->text(QAccessible::Name);
                // Returning the negation keeps the timer running after a successful press and
                // stops it only when the press fails.
                return !pressThrough(childNamed(tree, "颜色"));
            }
            // Until the colour tab shows as selected, the tick does nothing and waits for the next
            // one.
            if (!childNamed(tree, "颜色")->state().selected) return false;
            QAccessibleInterface* darkRed = childNamed(tree, "颜色#7E0000");  // COLORREF 0x00007E
            if (swatches == 0) {
                // The count assumes the popup's children are the two tabs followed by the
                // swatches, so the swatch count is the child count minus 2.
                swatches = tree->childCount() - 2;
                return !pressThrough(darkRed);
            }
            if (!darkRed->state().selected) return false;
            // Escape closes the popup and ends its nested loop; the test then expects the chosen
            // colour to remain in skinState.
            sendMessage(popup, Message::KeyDown, static_cast<WParam>(Key::Escape));
            return true;
        },
        [] { sendMessage(skinPickerState().pickerWindow, Message::KeyDown, static_cast<WParam>(Key::Escape)); });
    ASSERT_TRUE(pressThrough(childNamed(accessibleOf(mainWindowWidget()), "更换皮肤")));
    // swatches above 0 shows the step got past the tab stage, and a zero pickerWindow shows the
    // popup has closed.
    ASSERT_TRUE(waitUntil([&] { return swatches > 0 && skinPickerState().pickerWindow == 0; }));
    EXPECT_EQ(tabs, (QStringList{utf8("图片"), utf8("颜色")}));
    // Every swatch of the columns-by-rows grid must appear as a child of the popup's tree.
    EXPECT_EQ(swatches, swatchColumns * swatchRows);
    EXPECT_EQ(skinState().skinStyle, SkinStyleColor);
    EXPECT_EQ(skinState().skinColor, 0x00007Eu);
}

}  // namespace
}  // namespace pindora
