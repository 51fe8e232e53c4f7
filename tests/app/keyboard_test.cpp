// The main window by keyboard alone: real key events to the widget that has the focus.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/app_state.h"
#include "app/main_layout.h"
#include "feed/feed_state.h"
#include "platform/codepage/codepage.h"
#include "platform/form/form_qt.h"
#include "skin/message_box_model.h"
#include "skin/skin_state.h"
#include "tests/app/app_fixture.h"

namespace pindora {
namespace {

using PagesServed = std::vector<std::pair<int, int>>;

class KeyboardTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QWidget* main = mainWindowWidget();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }

    // A key pressed and released as the keyboard delivers it: to the focused widget, else the window.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : mainWindowWidget(), key, modifiers);
    }

    // The name of the control with the focus, among those of the feed page.
    std::string focusedControl() const {
        const char* const names[] = {"图片框1", "图片框2", "图片框3", "图片框4", "图片框5",
                                     "图片框6", "单选框1", "单选框2", "单选框3", "单选框4",
                                     "单选框5", "单选框6", "按钮5",   "按钮4",   "透明标签3"};
        for (const char* name : names) {
            if (controlWidget(named(name)) == QApplication::focusWidget()) return name;
        }
        return "(other)";
    }

    // Tab until the thumbnail box has the focus.
    void focusBox(int n) {
        const std::string name = "图片框" + std::to_string(n);
        for (int i = 0; i < 20 && focusedControl() != name; ++i) key(Qt::Key_Tab);
        ASSERT_EQ(focusedControl(), name);
    }
};

QMenu* contextMenu() { return static_cast<QMenu*>(controlWidget(findControl(utf8ToCp936("菜单")))); }

// The colour of the frame around a focused thumbnail, from the skin's COLORREF.
QRgb skinFrameColour() {
    const std::uint32_t colour = skinState().skinColor;
    return qRgb(static_cast<int>(colour & 0xFFU), static_cast<int>(colour >> 8 & 0xFFU),
                static_cast<int>(colour >> 16 & 0xFFU));
}

bool showsFocusFrame(ControlRef box) {
    const QImage shown = controlWidget(box)->grab().toImage();
    const int middle = mainLayout::kThumbnailSize / 2;
    return shown.pixel(0, middle) == skinFrameColour() && shown.pixel(middle, shown.height() - 1) == skinFrameColour();
}

TEST_F(KeyboardTest, TabWalksTheThumbnailsCategoriesPageButtonsAndLinkWithAFrameOnTheThumbnail) {
    // The window's activation gave the first thumbnail the focus, without the keyboard's frame.
    ASSERT_EQ(focusedControl(), "图片框1");
    EXPECT_FALSE(showsFocusFrame(box(1)));
    std::vector<std::string> walked;
    for (int i = 0; i < 10; ++i) {
        key(Qt::Key_Tab);
        walked.push_back(focusedControl());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"图片框2", "图片框3", "图片框4", "图片框5", "图片框6", "单选框1",
                                                "按钮5", "按钮4", "透明标签3", "图片框1"}));
    EXPECT_TRUE(showsFocusFrame(box(1)));
    EXPECT_FALSE(showsFocusFrame(box(2)));
    key(Qt::Key_Backtab);
    EXPECT_EQ(focusedControl(), "透明标签3");
    EXPECT_TRUE(controlWidget(named("透明标签3"))->font().underline());  // the link shows its focus
    EXPECT_FALSE(showsFocusFrame(box(1)));
}

TEST_F(KeyboardTest, EnterOpensTheThreadMenuKeysOpenTheMenuAtTheBoxCtrlCCopies) {
    ASSERT_TRUE(waitForPage(132, 1));
    focusBox(1);
    key(Qt::Key_Return);
    const demo::DemoItem item = forum.items(132, 1).at(0);
    ASSERT_TRUE(waitUntil([] { return !browserAddresses().empty(); }));
    EXPECT_EQ(browserAddresses(),
              std::vector<std::string>{"http://" + host + "/forum.php?mod=viewthread&tid=" + std::to_string(item.tid)});

    QGuiApplication::clipboard()->clear();
    key(Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(),
              QImage::fromData(pictureBytes(box(1)).data(), static_cast<int>(pictureBytes(box(1)).size())).size());

    const QWidget* boxWidget = controlWidget(box(1));
    const QRect boxOnScreen(boxWidget->mapToGlobal(QPoint(0, 0)), boxWidget->size());
    for (const auto& [menuKey, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        key(menuKey, modifiers);
        ASSERT_TRUE(waitUntil([] { return contextMenu()->isVisible(); })) << menuKey;
        EXPECT_TRUE(boxOnScreen.contains(contextMenu()->pos())) << menuKey;  // at the box, not at the pointer
        EXPECT_EQ(appState().menuTarget, box(1));
        contextMenu()->hide();
    }
}

// Closes the next skinned message box; the watch ends with the returned timer.
[[nodiscard]] std::unique_ptr<QTimer> closeNextMessageBox(bool* shown) {
    auto poll = std::make_unique<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, [timer = poll.get(), shown] {
        if (messageBoxState().messageBoxWindow == 0) return;
        *shown = true;
        timer->stop();
        sendMessage(messageBoxState().messageBoxWindow, Message::Close);
    });
    poll->start(20);
    return poll;
}

TEST_F(KeyboardTest, PageDownAndPageUpTurnTheFeedsPagesWhereverTheFocusIs) {
    ASSERT_TRUE(waitForPage(132, 1));
    key(Qt::Key_PageDown);  // from the first thumbnail, which has the focus
    ASSERT_TRUE(waitForPage(132, 2));
    focusBox(3);
    key(Qt::Key_PageDown);
    ASSERT_TRUE(waitForPage(132, 3));
    key(Qt::Key_PageUp);
    ASSERT_TRUE(waitForPage(132, 2));
    key(Qt::Key_PageUp);
    ASSERT_TRUE(waitForPage(132, 1));
    // On the first page Page Up says so, as the button does, and loads nothing.
    bool shown = false;
    const auto closer = closeNextMessageBox(&shown);
    key(Qt::Key_PageUp);
    EXPECT_TRUE(shown);
    // Another page of the window shown: the keys leave the feed alone.
    key(Qt::Key_3, Qt::AltModifier);
    key(Qt::Key_PageDown);
    processEventsFor(200);
    EXPECT_EQ(listPagesServed(), (PagesServed{{132, 1}, {132, 2}, {132, 3}, {132, 2}, {132, 1}}));
    EXPECT_EQ(feedState().currentPage(), 1);
}

TEST_F(KeyboardTest, AltDigitsChooseTheNavigationItemsAsClicksDo) {
    const ControlRef tabs = named("高级选择夹1");
    focusBox(1);
    for (int n : {3, 5, 2, 4, 1}) {
        key(static_cast<Qt::Key>(Qt::Key_0 + n), Qt::AltModifier);
        EXPECT_EQ(currentTabPage(tabs), n - 1) << n;
        const std::vector<NavItem>& items = skinState().navItems;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].state == StateSelected, static_cast<int>(i) == n - 1) << n << " item " << i;
        }
    }
    key(Qt::Key_6, Qt::AltModifier);  // no sixth item
    EXPECT_EQ(currentTabPage(tabs), 0);
}

}  // namespace
}  // namespace pindora
