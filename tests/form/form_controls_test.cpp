/*
 * Exercises the form layer on one frameless window that SetUp builds from a description before
 * every fixture test and TearDown destroys after it. The window holds a three-page tab control
 * with two picture boxes, a button and a group box with two labels, and also an edit box, a
 * two-item menu, a file dialog, a timer and a web view. Tests look controls up by their UTF-8
 * names, converted to CP936, then check layout, event and key delivery, menus, save dialogs, the
 * web view's fetch and destruction through the Qt widgets behind them. The FormFiles, FormLoop and
 * FormPictures tests need no window and cover file writes, the main loop's exit routine and
 * picture sniffing.
 */
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/codepage/codepage.h"
#include "platform/form/form.h"
#include "platform/form/form_qt.h"
#include "tests/support/files.h"
#include "tests/support/form_description.h"
#include "tests/support/save_dialog_answer.h"
#include "tests/support/waiting.h"
#include "tools/demo-forum/demo_forum.h"

namespace pindora {
namespace {

// The press is sent with sendEvent, so it is delivered at once and the control's handler has run
// by the time this returns. The same button is passed both as the button that triggered the event
// and as the held buttons.
void press(QWidget* widget, Qt::MouseButton button) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class FormControlsTest : public testing::Test {
protected:
    void SetUp() override {
        // The title keeps its leading space; the first test compares it verbatim.
        FormDescription form = mainSizedForm(" 测试");
        // These coordinates become the window's top-left corner, checked as QRect(50, 50, ...) in
        // the first test.
        form.x = 50;
        form.y = 50;
        form.frameless = true;
        // The three pageTexts give the tab control three pages, and each child picks its page
        // through its page field.
        ControlDescription tabs = control(ControlKind::TabControl, "选择夹", "", 10, 121, 630, 511);
        tabs.pageTexts = {"1", "2", "3"};
        ControlDescription box1 = control(ControlKind::PictureBox, "图片框1", "选择夹", 6, 9, 200, 200);
        box1.page = 1;
        // Only box 1 asks for the hand cursor, so box 2 keeps the arrow and the two can be told
        // apart.
        box1.handCursor = true;
        ControlDescription box2 = control(ControlKind::PictureBox, "图片框2", "选择夹", 213, 9, 200, 200);
        box2.page = 1;
        // The group box goes on a different page from the picture boxes and the button, so its
        // parent widget differs from theirs.
        ControlDescription group = control(ControlKind::GroupBox, "分组框", "选择夹", 94, 95, 432, 192, "联系我们");
        group.page = 3;
        ControlDescription button = control(ControlKind::PushButton, "按钮", "选择夹", 307, 443, 80, 32, "上一页");
        button.page = 1;
        // The label and the edit box use "\r\n" line breaks, which must arrive in the widgets as
        // "\n". The menu and its items have zero geometry, the file dialog and the timer have none
        // at all, and the web view is placed at x 960, beyond the window's width.
        form.controls = {
            tabs,
            box1,
            box2,
            group,
            button,
            control(ControlKind::Label, "标签", "分组框", 32, 40, 360, 136, "一\r\n二"),
            control(ControlKind::TransparentLabel, "透明标签", "分组框", 95, 63, 98, 17, "链接"),
            control(ControlKind::EditBox, "编辑框", "", 54, 95, 512, 248, "关于\r\n我们"),
            control(ControlKind::Menu, "菜单", "", 0, 0, 0, 0, "菜单"),
            control(ControlKind::MenuItem, "复制", "菜单", 0, 0, 0, 0, "复制"),
            control(ControlKind::MenuItem, "另存为", "菜单", 0, 0, 0, 0, "另存为"),
            control(ControlKind::FileDialog, "通用对话框1", ""),
            control(ControlKind::Timer, "时钟1", ""),
            control(ControlKind::WebView, "超文本浏览框1", "", 960, 392, 72, 32),
        };
        // Kept as the source for window-wide handlers such as Created and the window keys.
        window = createMainWindow(form);
    }
    void TearDown() override { destroyMainWindow(); }

    // findControl is given names in CP936, so each UTF-8 literal is converted first. An unknown
    // name yields a ref whose valid() is false.
    static ControlRef named(const char* name) { return findControl(utf8ToCp936(name)); }
    // Callers cast the result to the Qt class they expect for that kind of control.
    static QWidget* widget(const char* name) { return controlWidget(named(name)); }

    ControlRef window;
};

TEST_F(FormControlsTest, ControlsSitOnTheirPagesAtTheirPlaces) {
    QWidget* main = mainWindowWidget();
    EXPECT_TRUE(main->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(main->geometry(), QRect(50, 50, 650, 667));
    EXPECT_EQ(main->windowTitle(), QString::fromUtf8(" 测试"));

    // Pages fill the tab control: a page's children are placed relative to the control.
    QWidget* tabs = widget("选择夹");
    EXPECT_EQ(tabs->geometry(), QRect(10, 121, 630, 511));
    EXPECT_EQ(widget("图片框2")->mapTo(tabs, QPoint(0, 0)), QPoint(213, 9));
    // A shared parent means box 1 and the button sit on the same page widget; the group box, on
    // another page, has a different one.
    EXPECT_EQ(widget("图片框1")->parentWidget(), widget("按钮")->parentWidget());
    EXPECT_NE(widget("分组框")->parentWidget(), widget("按钮")->parentWidget());
    EXPECT_EQ(widget("标签")->parentWidget(), widget("分组框"));
    EXPECT_EQ(widget("标签")->geometry(), QRect(32, 40, 360, 136));
    EXPECT_EQ(widget("图片框1")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(widget("图片框2")->cursor().shape(), Qt::ArrowCursor);

    // Each "\r\n" from the description comes out as a single "\n".
    EXPECT_EQ(static_cast<QLabel*>(widget("标签"))->text(), QString::fromUtf8("一\n二"));
    EXPECT_EQ(static_cast<QPlainTextEdit*>(widget("编辑框"))->toPlainText(), QString::fromUtf8("关于\n我们"));
    EXPECT_EQ(static_cast<QAbstractButton*>(widget("按钮"))->text(), QString::fromUtf8("上一页"));
    // Controls without widgets are still found by name; the web view lies outside the window.
    EXPECT_TRUE(named("通用对话框1").valid());
    EXPECT_TRUE(named("时钟1").valid());
    EXPECT_TRUE(named("复制").valid());
    EXPECT_FALSE(widget("超文本浏览框1")->isVisible());

    // Switching pages: the page shown follows; an index outside the pages changes nothing.
    const ControlRef tabControl = named("选择夹");
    // Page indices here count from 0, and a fresh tab control starts on the first page.
    EXPECT_EQ(currentTabPage(tabControl), 0);
    setCurrentTabPage(tabControl, 2);
    EXPECT_EQ(currentTabPage(tabControl), 2);
    // -1 is below the first page, 3 is one past the last of three pages, and 100 is far outside;
    // none of them changes the current page.
    for (int outside : {-1, 3, 100}) {
        setCurrentTabPage(tabControl, outside);
        EXPECT_EQ(currentTabPage(tabControl), 2);
    }
}

TEST_F(FormControlsTest, EventsReachTheirHandlersWithTheirSource) {
    std::vector<std::pair<ControlRef, FormEvent>> seen;
    // Each handler records the event label it was registered with, captured by value, rather than
    // the event that actually fired. The routing part relies on this to tell a replaced handler
    // from the old one.
    auto record = [&seen](FormEvent event) {
        return [&seen, event](ControlRef source) { seen.emplace_back(source, event); };
    };
    int created = 0;
    setEventHandler(window, FormEvent::Created, [&created](ControlRef) { ++created; });
    setEventHandler(named("按钮"), FormEvent::Click, record(FormEvent::Click));
    setEventHandler(named("图片框1"), FormEvent::LeftPress, record(FormEvent::LeftPress));
    setEventHandler(named("图片框1"), FormEvent::RightPress, record(FormEvent::RightPress));
    setEventHandler(named("透明标签"), FormEvent::LeftPress, record(FormEvent::LeftPress));
    setEventHandler(named("复制"), FormEvent::Click, record(FormEvent::Click));

    showMainWindow();
    // The Created handler is counted, so a second show must not deliver it again.
    showMainWindow();  // Created is delivered once
    EXPECT_EQ(created, 1);

    static_cast<QAbstractButton*>(widget("按钮"))->click();
    press(widget("图片框1"), Qt::LeftButton);
    press(widget("图片框1"), Qt::RightButton);
    press(widget("图片框2"), Qt::RightButton);  // no handler: nothing
    press(widget("透明标签"), Qt::LeftButton);
    // The menu's first action is the item 复制; triggering it delivers Click with the item, not the
    // menu, as source.
    static_cast<QMenu*>(widget("菜单"))->actions().at(0)->trigger();
    const std::vector<std::pair<ControlRef, FormEvent>> expected = {{named("按钮"), FormEvent::Click},
                                                                    {named("图片框1"), FormEvent::LeftPress},
                                                                    {named("图片框1"), FormEvent::RightPress},
                                                                    {named("透明标签"), FormEvent::LeftPress},
                                                                    {named("复制"), FormEvent::Click}};
    // Both the order and the sources must match, so each delivery lands once, in the order the
    // inputs were sent.
    EXPECT_EQ(seen, expected);

    // Routed: box 2's right presses run box 1's handler, with box 2 as the source, and keep
    // doing so when box 1's handler is replaced later.
    seen.clear();
    // From here on, right presses on box 2 are delivered to whatever RightPress handler box 1
    // holds.
    routeEvents(named("图片框2"), named("图片框1"), FormEvent::RightPress);
    press(widget("图片框2"), Qt::RightButton);
    // The replacement records LeftPress, so the second routed press showing up as {图片框2,
    // LeftPress} proves the route looks up box 1's handler when the event is delivered.
    setEventHandler(named("图片框1"), FormEvent::RightPress, record(FormEvent::LeftPress));
    press(widget("图片框2"), Qt::RightButton);
    press(widget("图片框2"), Qt::LeftButton);  // only right presses were routed
    const std::vector<std::pair<ControlRef, FormEvent>> routed = {{named("图片框2"), FormEvent::RightPress},
                                                                  {named("图片框2"), FormEvent::LeftPress}};
    EXPECT_EQ(seen, routed);
    // Click was never routed and box 2 has no Click handler, so deliverEvent reports that nothing
    // handled it.
    EXPECT_FALSE(deliverEvent(named("图片框2"), FormEvent::Click));
}

TEST_F(FormControlsTest, KeysOfFocusableControlsBecomeTheirEvents) {
    std::vector<std::pair<ControlRef, FormEvent>> seen;
    // All three controls get handlers for all three events, so any missing event below comes from
    // the key mapping, not from a missing handler.
    for (const char* name : {"图片框1", "透明标签", "标签"}) {
        for (FormEvent event : {FormEvent::LeftPress, FormEvent::RightPress, FormEvent::Copy}) {
            setEventHandler(named(name), event,
                            [&seen, event](ControlRef source) { seen.emplace_back(source, event); });
        }
    }
    // Box 1 and the transparent label take Tab focus so the keyboard can reach them; the plain
    // label takes none.
    EXPECT_EQ(widget("图片框1")->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(widget("透明标签")->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(widget("标签")->focusPolicy(), Qt::NoFocus);  // a plain text, no link
    struct Case {
        const char* control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<FormEvent> expected;
    };
    // Return or keypad Enter gives LeftPress, the Menu key or Shift+F10 gives RightPress, and
    // Ctrl+C gives Copy. The same keys with other modifiers give nothing, and the transparent
    // label takes Return only.
    const Case cases[] = {
        {"图片框1", Qt::Key_Return, Qt::NoModifier, FormEvent::LeftPress},
        {"图片框1", Qt::Key_Enter, Qt::KeypadModifier, FormEvent::LeftPress},
        {"图片框1", Qt::Key_Menu, Qt::NoModifier, FormEvent::RightPress},
        {"图片框1", Qt::Key_F10, Qt::ShiftModifier, FormEvent::RightPress},
        {"图片框1", Qt::Key_C, Qt::ControlModifier, FormEvent::Copy},
        {"图片框1", Qt::Key_F10, Qt::NoModifier, std::nullopt},
        {"图片框1", Qt::Key_Return, Qt::ControlModifier, std::nullopt},
        {"图片框1", Qt::Key_C, Qt::NoModifier, std::nullopt},
        {"透明标签", Qt::Key_Return, Qt::NoModifier, FormEvent::LeftPress},
        {"透明标签", Qt::Key_C, Qt::ControlModifier, std::nullopt},  // a link has no picture to copy
        {"标签", Qt::Key_Return, Qt::NoModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        seen.clear();
        // keyClick sends the press and release straight to the widget, so the widget does not need
        // focus and the window does not have to be shown.
        QTest::keyClick(widget(c.control), c.key, c.modifiers);
        std::vector<std::pair<ControlRef, FormEvent>> expected;
        // With no expected event, seen must stay empty after the key.
        if (c.expected) expected.emplace_back(named(c.control), *c.expected);
        EXPECT_EQ(seen, expected) << c.control << " key " << c.key << " modifiers " << c.modifiers.toInt();
    }
}

TEST_F(FormControlsTest, WindowKeysActWhereverTheFocusIsUnlessTheControlUsesThem) {
    std::vector<WindowKey> seen;
    for (WindowKey key : {WindowKey::PageDown, WindowKey::PageUp, WindowKey::Alt1, WindowKey::Alt5}) {
        // Whichever widget the key reaches, the handler must receive source.control 0 rather than
        // the focused control.
        setWindowKeyHandler(window, key, [&seen, key](ControlRef source) {
            EXPECT_EQ(source.control, 0u);
            seen.push_back(key);
        });
    }
    showMainWindow();
    QTest::keyClick(widget("图片框1"), Qt::Key_PageDown);
    QTest::keyClick(widget("按钮"), Qt::Key_PageUp);
    QTest::keyClick(mainWindowWidget(), Qt::Key_1, Qt::AltModifier);
    QTest::keyClick(widget("编辑框"), Qt::Key_5, Qt::AltModifier);
    // The edit box consumes PageDown itself, so the window handler must not run.
    QTest::keyClick(widget("编辑框"), Qt::Key_PageDown);             // the text box scrolls by it itself
    QTest::keyClick(widget("图片框1"), Qt::Key_2, Qt::AltModifier);  // no handler for it
    QTest::keyClick(widget("图片框1"), Qt::Key_1);                   // without Alt
    QTest::keyClick(widget("图片框1"), Qt::Key_PageDown, Qt::ShiftModifier);
    // Only the first four key clicks reach handlers, in the order they were sent; unhandled Alt
    // digits, a digit without Alt and a Shift-modified PageDown add nothing.
    EXPECT_EQ(seen, (std::vector<WindowKey>{WindowKey::PageDown, WindowKey::PageUp, WindowKey::Alt1, WindowKey::Alt5}));
}

TEST_F(FormControlsTest, MenuPopsUpAtTheMouse) {
    showMainWindow();
    // The menu is expected to open near this cursor position.
    QCursor::setPos(300, 200);
    popupMenu(named("菜单"));
    auto* menu = static_cast<QMenu*>(widget("菜单"));
    // The test spins the event loop until the menu is visible and stops if processEventsUntil
    // gives up.
    ASSERT_TRUE(processEventsUntil([menu] { return menu->isVisible(); }));
    EXPECT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(1)->text(), QString::fromUtf8("另存为"));
    // Either the menu covers the cursor or its top-left sits exactly at it, so the platform is
    // allowed to shift the menu.
    EXPECT_TRUE(menu->geometry().contains(QCursor::pos()) || menu->pos() == QCursor::pos());
    menu->hide();
}

TEST_F(FormControlsTest, SaveDialogStartsInTheFolderAndAddsTheExtension) {
    showMainWindow();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pindora_save_dialog";
    std::filesystem::create_directories(folder);
    SaveDialogOptions options;
    options.initialDirectory = folder.string();
    // The "name|pattern" filter in CP936 must reach Qt as "JPG图片 (*.jpg)", as the filters check
    // below shows.
    options.filter = utf8ToCp936("JPG图片|*.jpg");
    options.defaultExtension = ".jpg";

    QString directory;
    QStringList filters;
    // The next save dialog is answered with the name "avatar", and its starting directory and
    // filters are copied into the two variables. answer is reassigned before each later
    // showSaveDialog.
    auto answer = answerSaveDialog(QStringLiteral("avatar"), &directory, &filters);
    const std::optional<std::string> chosen = showSaveDialog(named("通用对话框1"), options);
    ASSERT_TRUE(chosen.has_value());
    // The answer has no extension, so defaultExtension is appended and the folder joined: folder /
    // "avatar.jpg".
    EXPECT_EQ(*chosen, (folder / "avatar.jpg").string());
    EXPECT_EQ(directory.toStdString(), folder.string());
    EXPECT_EQ(filters, QStringList{QString::fromUtf8("JPG图片 (*.jpg)")});

    // An empty answer cancels the dialog, and a cancelled dialog yields no value.
    answer = answerSaveDialog(QString(), &directory, &filters);  // cancelled
    EXPECT_FALSE(showSaveDialog(named("通用对话框1"), options).has_value());

    directory.clear();
    answer = answerSaveDialog(QString(), &directory, &filters);          // would cancel one shown by mistake
    // The edit box is not a file dialog, so showSaveDialog returns no value; the directory staying
    // empty shows that no dialog was opened.
    EXPECT_FALSE(showSaveDialog(named("编辑框"), options).has_value());  // no file dialog
    EXPECT_TRUE(directory.isEmpty());
    std::filesystem::remove_all(folder);
}

// Shows the save dialog and hands it, once visible, to `look` before cancelling it.
void lookAtSaveDialog(ControlRef fileDialog, const SaveDialogOptions& options,
                      const std::function<void(QFileDialog*)>& look) {
    // The poll runs inside the event loop that showSaveDialog spins while the dialog is open.
    // Every 50 ms it looks for a visible QFileDialog, hands the first one found to look, and then
    // rejects it.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(top);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            if (!seen) look(dialog);
            seen = true;
            dialog->reject();
        }
    });
    poll.start(50);
    // The fallback fires after 15 seconds and rejects any file dialog, visible or not, so
    // showSaveDialog returns even when the poll never found one.
    QTimer::singleShot(15000, [&] {  // a dialog that never shows cannot hang the test
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(top)) dialog->reject();
        }
    });
    // Every dialog is rejected, so no path can come back.
    EXPECT_FALSE(showSaveDialog(fileDialog, options).has_value());
    EXPECT_TRUE(seen) << "no save dialog was shown";
}

TEST_F(FormControlsTest, SaveDialogSpeaksChinese) {
    // initFormRuntime returns false when the translations cannot be loaded, and the dialog checks
    // below depend on them.
    ASSERT_TRUE(initFormRuntime()) << "Qt's Chinese translations are not installed";
    showMainWindow();
    SaveDialogOptions options;
    options.initialDirectory = std::filesystem::temp_directory_path().string();
    QString title, accept, cancel, fileNameLabel;
    lookAtSaveDialog(named("通用对话框1"), options, [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        // A button that is missing leaves its text empty, and the contains check below then fails
        // with the empty text printed.
        accept = buttons->button(QDialogButtonBox::Save) ? buttons->button(QDialogButtonBox::Save)->text() : QString();
        cancel =
            buttons->button(QDialogButtonBox::Cancel) ? buttons->button(QDialogButtonBox::Cancel)->text() : QString();
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))) fileNameLabel = label->text();
    });
    EXPECT_EQ(title, QString::fromUtf8("另存为"));
    EXPECT_TRUE(accept.contains(QString::fromUtf8("保存"))) << accept.toStdString();
    EXPECT_TRUE(cancel.contains(QString::fromUtf8("取消"))) << cancel.toStdString();
    EXPECT_TRUE(fileNameLabel.contains(QString::fromUtf8("文件名"))) << fileNameLabel.toStdString();
}

TEST_F(FormControlsTest, SaveDialogStartsAtHomeWhenItsFolderIsMissing) {
    showMainWindow();
    // Home and the working directory are different folders, so that the dialog shows which one it took.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "pindora_save_dialog_home";
    std::filesystem::create_directories(scratch / "home");
    std::filesystem::create_directories(scratch / "working");
    const QByteArray savedHome = qgetenv("HOME");
    const std::filesystem::path savedWorking = std::filesystem::current_path();
    qputenv("HOME", QByteArray::fromStdString((scratch / "home").string()));
    std::filesystem::current_path(scratch / "working");
    // Two cases: a folder that does not exist, given with a trailing slash, and an empty string.
    // Both must start the dialog in the substituted home.
    for (const std::string& folder : {(scratch / "gone").string() + "/", std::string()}) {
        SaveDialogOptions options;
        options.initialDirectory = folder;
        QString shown;
        lookAtSaveDialog(named("通用对话框1"), options,
                         [&](QFileDialog* dialog) { shown = dialog->directory().absolutePath(); });
        // Only EXPECT checks run between the changes and the restore, so HOME and the working
        // directory are restored even when a check fails.
        EXPECT_EQ(shown.toStdString(), (scratch / "home").string()) << "given \"" << folder << "\"";
    }
    std::filesystem::current_path(savedWorking);
    qputenv("HOME", savedHome);
    std::filesystem::remove_all(scratch);
}

TEST(FormFiles, WritesReplaceWholeAndAFailedWriteKeepsTheOldFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pindora_write_bytes";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "a.jpg";

    // A short, arbitrary byte sequence; fileContents must return it byte for byte.
    const Bytes picture = {0xFF, 0xD8, 0x00, 0x0D, 0x0A, 0xFF, 0xD9};
    ASSERT_TRUE(writeFileBytes(file.string(), picture));
    EXPECT_EQ(fileContents(file), std::string(picture.begin(), picture.end()));
    // The second write is shorter than the first, so leftover bytes would show up if the file were
    // written in place rather than replaced.
    ASSERT_TRUE(writeFileBytes(file.string(), {'o', 'k'}));  // replaced, not appended
    EXPECT_EQ(fileContents(file), "ok");

    // A write that fails part way (the file-size limit, which binds root as well) leaves the
    // existing file as it was and no temporary file behind.
    rlimit saved{};
    // The soft file-size limit drops to 16 bytes and SIGXFSZ is ignored, so writing past the limit
    // fails with an error instead of ending the test process.
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = writeFileBytes(file.string(), Bytes(4096, 0x41));
    // The old limit and signal handler come back before any check runs, so later writes are not
    // capped.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(fileContents(file), "ok");

    // A missing parent folder makes the write fail.
    EXPECT_FALSE(writeFileBytes((folder / "missing" / "b.jpg").string(), picture));
    // Only a.jpg remains, so neither failed write left a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

TEST_F(FormControlsTest, WebViewFetchesItsAddressAndShowsNothing) {
    demo::DemoForum forum;
    // A positive result from start is needed before the forum's address can be used.
    ASSERT_GT(forum.start(), 0);
    navigateWebView(named("超文本浏览框1"), forum.baseUrl());
    // The edit box is not a web view, so this address is never fetched; the request count of 1
    // below confirms it.
    navigateWebView(named("编辑框"), forum.baseUrl() + "/not-a-web-view");  // ignored
    const auto fetched = [&forum] {
        const auto requests = forum.requests();
        return std::any_of(requests.begin(), requests.end(),
                           [](const demo::LoggedRequest& r) { return r.method == "GET" && r.target == "/"; });
    };
    EXPECT_TRUE(processEventsUntil(fetched));
    // Started threads are joined first, so a late extra request would already be logged when the
    // count is read.
    waitForThreads();
    EXPECT_EQ(forum.requests().size(), 1u);
    EXPECT_FALSE(widget("超文本浏览框1")->isVisible());
}

TEST_F(FormControlsTest, DestroyingTheWindowAbortsASlowFetch) {
    demo::DemoForum forum;
    ASSERT_GT(forum.start(), 0);
    navigateWebView(named("超文本浏览框1"), forum.baseUrl() + "/?latency=3000");
    // Waiting until the server has logged the request makes the window go away while the fetch is
    // still pending.
    ASSERT_TRUE(processEventsUntil([&forum] { return !forum.requests().empty(); }));
    QElapsedTimer clock;
    clock.start();
    destroyMainWindow();
    waitForThreads();
    EXPECT_LT(clock.elapsed(), 2000);  // not the server's three seconds
}

TEST(FormLoop, ExitRoutineRunsOnceAfterTheLoop) {
    int calls = 0;
    bool loopEnded = false;
    // The routine counts its calls and marks that it ran, so the check inside the loop can see
    // whether it already did.
    setExitRoutine([&] {
        ++calls;
        loopEnded = true;
    });
    // A zero-delay shot runs once the loop has started. It checks that the routine has not run yet
    // and then quits the loop.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(loopEnded);
        QCoreApplication::quit();
    });
    EXPECT_EQ(runMainLoop(), 0);
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    // A second loop ends the same way; calls staying at 1 shows the routine does not run again.
    runMainLoop();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pindora

namespace pindora {
namespace {

TEST_F(FormControlsTest, AWindowDestroyedElsewhereTakesItsControlsAlong) {
    // The ref is taken before the window goes, to check below that a stale ref does nothing.
    const ControlRef box = named("图片框1");
    delete mainWindowWidget();  // as the window layer does when the skin closes the window
    EXPECT_EQ(mainWindowWidget(), nullptr);
    // TearDown still calls destroyMainWindow afterwards, so it must cope with a window that is
    // already deleted.
    EXPECT_FALSE(named("图片框1").valid());
    setPicture(box, {1});
    EXPECT_TRUE(pictureBytes(box).empty());
    EXPECT_FALSE(deliverEvent(box, FormEvent::LeftPress));
}

TEST(FormPictures, TellsDecodablePicturesFromOtherBytes) {
    // A 3 x 2 image encoded as PNG in memory gives a picture that must count as decodable.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    EXPECT_TRUE(isDecodablePicture(Bytes(png.begin(), png.end())));
    EXPECT_FALSE(isDecodablePicture({}));
    EXPECT_FALSE(isDecodablePicture(toBytes("<html>not found</html>")));
    // The first 20 bytes of the same PNG must not count as decodable.
    EXPECT_FALSE(isDecodablePicture(Bytes(png.begin(), png.begin() + 20)));  // cut short
}

}  // namespace
}  // namespace pindora
