/*
 * Sets up each app test against a demo forum of its own and drives the program with synthetic Qt
 * mouse events. The suite points PATH, HOME and XDG_CONFIG_HOME into a per-process scratch
 * directory that is removed afterwards. Each test starts the forum, passes its address to the
 * program through an environment variable and the main form description, then builds and shows the
 * main window. showsPage compares what the forum served with the boxes' pictures and links, and
 * TearDown runs the exit routine before stopping the forum.
 */
#include "tests/app/app_fixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <cstdlib>

#include "app/app_state.h"
#include "app/handlers.h"
#include "app/main_form.h"
#include "app/startup.h"
#include "feed/feed_state.h"
#include "platform/codepage/codepage.h"
#include "platform/form/form_qt.h"
#include "skin/skin_state.h"

namespace pindora {

std::filesystem::path AppTest::scratch;
std::optional<RecordingBrowser> AppTest::browser;

void AppTest::processEventsFor(int milliseconds) {
    // A condition that never holds turns processEventsUntil into a plain timed wait that runs
    // events for the whole interval.
    processEventsUntil([] { return false; }, std::chrono::milliseconds(milliseconds));
}

void AppTest::SetUpTestSuite() {
    // The process id in the name keeps test processes running side by side from sharing one
    // scratch directory.
    scratch = std::filesystem::temp_directory_path() / ("pindora_app_tests_" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch / "home" / "Desktop");
    browser.emplace(scratch / "bin");
    setenv("PATH", browser->searchPath().c_str(), 1);
    // The desktop folder is $HOME/Desktop when no user-dirs file says otherwise.
    setenv("HOME", (scratch / "home").c_str(), 1);
    // With XDG_CONFIG_HOME inside the scratch tree, anything written to the user's configuration
    // directory stays out of the real home.
    setenv("XDG_CONFIG_HOME", (scratch / "home" / ".config").c_str(), 1);
}

void AppTest::SetUp() {
    // A result from start that is not above 0 stops the test before any window is made.
    ASSERT_GT(forum.start(), 0);
    host = forum.hostAndPort();
    setenv("PINDORA_FORUM_HOST", host.c_str(), 1);
    browser->clear();

    // State left by the previous test is replaced before the window is created: the feed is
    // cleared, and a new skin object and skin state are made.
    feedState().clear();
    appState().skin = std::make_unique<SkinFrame>();
    createSkinState();
    window = createMainWindow(mainFormDescription(host));
    bindMainWindowHandlers(window);
    showMainWindow();
}

void AppTest::TearDown() {
    exitRoutine();
    forum.stop();
    unsetenv("PINDORA_FORUM_HOST");
}

// Control names are looked up in CP936, so the UTF-8 test name is converted first.
ControlRef AppTest::named(const char* utf8Name) { return findControl(utf8ToCp936(utf8Name)); }

// click() on the button runs a whole press and release, so one call is a complete click.
void AppTest::click(const char* utf8Name) { static_cast<QAbstractButton*>(controlWidget(named(utf8Name)))->click(); }

void AppTest::press(ControlRef control, bool right) {
    QWidget* widget = controlWidget(control);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    // The event lands at (20, 20) inside the widget, together with the matching screen position.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(20, 20), widget->mapToGlobal(QPointF(20, 20)), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
    // A thumbnail, which can be dragged, clicks when the left button comes up.
    if (right) return;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), widget->mapToGlobal(QPointF(20, 20)), button,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

void AppTest::drag(ControlRef control, int distance) {
    QWidget* widget = controlWidget(control);
    // Only a press, one move and a release are sent; the release reports no buttons held, as after
    // the button has come up.
    const QPointF from(20, 20);
    const QPointF to = from + QPointF(distance, 0);
    const auto send = [widget](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

bool AppTest::showsPage(int typeId, int page) const {
    const std::vector<demo::DemoItem> items = forum.items(typeId, page);
    // A page whose item count differs from kThumbnailCount never counts as shown.
    if (items.size() != kThumbnailCount) return false;
    for (int n = 1; n <= kThumbnailCount; ++n) {
        const demo::DemoItem& item = items[n - 1];
        const std::optional<std::string> served = forum.thumbnailBytes(item.thumbnailSrc);
        const Bytes shown = pictureBytes(box(n));
        const std::optional<Text> link = feedState().linkAt(n);
        // Box n must hold exactly the bytes served for item n's thumbnail, and link n must contain
        // its tid: item tid 5012 needs "tid=5012" in the link.
        if (!served || Bytes(served->begin(), served->end()) != shown) return false;
        if (!link || link->find("tid=" + std::to_string(item.tid)) == Text::npos) return false;
    }
    return true;
}

std::vector<std::string> AppTest::browserAddresses() { return browser->addresses(); }

}  // namespace pindora
