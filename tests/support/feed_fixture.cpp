/*
 * Builds the feed tests' main window from a form description and wraps the avatar loader's calls
 * for the tests. SetUp creates the window, resets the shared feed state to page 1 and sends each
 * load's outcome into a static list that lives for the whole test binary, which is why it is
 * cleared first. TearDown stops loads and waits for their threads before destroying the window.
 * The checks run the window thread's events until the widgets or the report list reach the state
 * asked for.
 */
#include "tests/support/feed_fixture.h"

#include <QCoreApplication>
#include <QImage>
#include <cstdlib>

#include "assets/assets.h"
#include "feed/avatar_loader.h"
#include "feed/categories.h"
#include "feed/feed_state.h"
#include "platform/codepage/codepage.h"
#include "platform/form/form_qt.h"
#include "platform/form/picture_box.h"
#include "tests/support/form_description.h"
#include "tests/support/waiting.h"

namespace pindora {

void FeedTest::SetUp() {
    createWindow();
    feedState().clear();
    feedState().setCurrentPage(1);
    reported().clear();
    setLoadEndedHandler([](const LoadOutcome& outcome) { reported().push_back(outcome); });
}

void FeedTest::TearDown() {
    stopAvatarLoads();
    waitForThreads();
    destroyMainWindow();
    feedState().clear();
}

void FeedTest::createWindow(bool oneRadioGroup) {
    FormDescription form = mainSizedForm("feed");
    // Six 200x200 picture boxes whose tags "1" to "6" let box() and the checks find them by
    // number.
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "图片框" + std::to_string(n);
        ControlDescription box = control(ControlKind::PictureBox, name.c_str(), "", 0, 0, 200, 200);
        box.tag = std::to_string(n);
        form.controls.push_back(box);
    }
    for (int n = 1; n <= 6; ++n) {
        const std::string groupName = "分组框" + std::to_string(n);
        const ControlDescription group = control(ControlKind::GroupBox, groupName.c_str(), "", 0, 0, 287, 69);
        // With one radio group only group box 1 is added and every button is its child; otherwise
        // each button gets its own group box. Button 1 starts checked either way.
        if (n == 1 || !oneRadioGroup) form.controls.push_back(group);

        ControlDescription button =
            control(ControlKind::RadioButton, "", oneRadioGroup ? "分组框1" : groupName.c_str());
        button.formName = categoryButtonName(n);
        button.checked = n == 1;
        form.controls.push_back(button);
    }
    createMainWindow(form);
}

// Replaces any earlier value for the rest of the process; nothing here restores it.
void FeedTest::pointAt(const std::string& hostAndPort) { setenv("PINDORA_FORUM_HOST", hostAndPort.c_str(), 1); }

void FeedTest::checkCategory(int button) { setChecked(findControl(categoryButtonName(button)), true); }

void FeedTest::startLoad() { startAvatarLoad(); }

void FeedTest::runLoad() {
    startLoad();
    waitForThreads();
}

Bytes FeedTest::busy() {
    const auto bytes = assetBytes("busy.gif");
    return Bytes(bytes.begin(), bytes.end());
}

Bytes FeedTest::box(int number) { return pictureBytes(findControlByTag(number)); }

std::vector<Bytes> FeedTest::boxes() {
    std::vector<Bytes> all;
    for (int n = 1; n <= 6; ++n) all.push_back(box(n));
    return all;
}

bool FeedTest::widgetsShow(const std::vector<int>& numbers, const std::vector<int>& empty) {
    auto shows = [](int number) {
        // A box counts as showing once its widget's current frame is not null.
        return !static_cast<PictureBox*>(controlWidget(findControlByTag(number)))->currentFrame().isNull();
    };
    auto done = [&] {
        for (int n : numbers)
            if (!shows(n)) return false;
        for (int n : empty)
            if (shows(n)) return false;
        return true;
    };
    // Both lists must hold at once; the result is whatever processEventsUntil reports.
    return processEventsUntil(done);
}

bool FeedTest::widgetsShowFailure(const std::vector<int>& numbers) {
    constexpr auto format = QImage::Format_ARGB32_Premultiplied;
    const Bytes failure = failureImage();
    // The failure picture is decoded and converted to the same premultiplied format as each
    // widget's frame, so the images can be compared whole.
    const QImage expected = QImage::fromData(failure.data(), static_cast<int>(failure.size())).convertToFormat(format);
    return processEventsUntil([&] {
        for (int n : numbers) {
            const auto* widget = static_cast<PictureBox*>(controlWidget(findControlByTag(n)));
            // An animated widget fails the check, so the failure picture must be shown still.
            if (widget->isAnimated() || widget->currentFrame().toImage().convertToFormat(format) != expected)
                return false;
        }
        return true;
    });
}

std::vector<LoadOutcome>& FeedTest::reported() {
    // A function-local static: one list shared by every test, which SetUp clears.
    static std::vector<LoadOutcome> outcomes;
    return outcomes;
}

bool FeedTest::waitForReports(std::size_t count) {
    return processEventsUntil([count] { return reported().size() >= count; });
}

}  // namespace pindora
