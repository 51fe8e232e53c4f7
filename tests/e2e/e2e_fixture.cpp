/*
 * Starts the suite's shared pieces once: a sandboxed copy of the program, an X display and a demo
 * forum, each left empty when it fails so that SetUp can report which one is missing. Before each
 * test, SetUp resets the forum's latency, deletes the copy's config.ini, clears the recorded
 * browser addresses and launches a fresh program. launch finds the main window by its on-screen
 * size and records its rectangle and id, which the point helpers and otherWindows build on.
 * TearDown kills whatever program is left, and TearDownTestSuite deletes the sandbox folder.
 */
#include "tests/e2e/e2e_fixture.h"

#include <array>
#include <cstdlib>
#include <map>

#include "tests/support/sleep_until.h"
#include "tests/support/test_main.h"

namespace pindora::e2e {

// Static members shared by every test of the suite: created in startSuite and released in
// TearDownTestSuite, while the program is per test.
std::unique_ptr<XDisplay> EndToEndTest::display;
std::unique_ptr<demo::DemoForum> EndToEndTest::forum;
std::optional<ProgramSandbox> EndToEndTest::sandbox;

namespace {

// This process only decodes pictures; the X display is the program's under test.
const test::AlwaysOffscreen kAlwaysOffscreen;

}  // namespace

// Compares each channel separately. For example, with rgb 0x336699 and tolerance 24, the colour
// (60, 100, 150) differs by 9, 2 and 3 and passes; a red of 80 (off by 29) fails.
bool near(QColor colour, std::uint32_t rgb, int tolerance) {
    const QColor expected = QColor::fromRgb(rgb);
    return std::abs(colour.red() - expected.red()) <= tolerance &&
           std::abs(colour.green() - expected.green()) <= tolerance &&
           std::abs(colour.blue() - expected.blue()) <= tolerance;
}

void EndToEndTest::SetUpTestSuite() { startSuite(std::make_unique<XDisplay>()); }

// Nothing here asserts: a piece that cannot start is left empty, and SetUp turns that into a
// failed assertion with a message.
void EndToEndTest::startSuite(std::unique_ptr<XDisplay> newDisplay) {
    std::string error;
    sandbox = ProgramSandbox::create("pindora_e2e", PINDORA_PROGRAM, error);
    display = std::move(newDisplay);
    if (!display->start()) display.reset();
    forum = std::make_unique<demo::DemoForum>();
    // A negative start() is taken as failure.
    if (forum->start() < 0) forum.reset();
}

void EndToEndTest::TearDownTestSuite() {
    display.reset();
    forum.reset();
    // The sandbox's folder is read and removed before the optional is emptied, since root() needs
    // the sandbox.
    if (sandbox) std::filesystem::remove_all(sandbox->root());
    sandbox.reset();
}

void EndToEndTest::SetUp() {
    ASSERT_TRUE(sandbox) << "the program could not be copied into a scratch folder";
    ASSERT_TRUE(display) << "Xvfb or openbox did not start";
    ASSERT_TRUE(forum) << "the demo forum did not start";
    // The forum outlives each test, and some tests slow it down (2000 ms in
    // ClosingTheWindowDuringALoadExitsCleanly), so each test starts at zero.
    forum->setLatency(std::chrono::milliseconds(0));
    // Without this, settings saved by one test (such as a picked skin colour) would show up in the
    // next.
    std::filesystem::remove(sandbox->program().parent_path() / "config.ini");
    sandbox->browser().clear();
    ASSERT_TRUE(launch());
}

void EndToEndTest::TearDown() {
    if (program) program->kill();
    program.reset();
}

bool EndToEndTest::launch() {
    // The forum's request log restarts with this launch, so listPagesServed shows only this
    // program's loads.
    forum->clearRequests();
    program = std::make_unique<ChildProcess>();
    std::map<std::string, std::string> environment = sandbox->environment(display->name(), forum->hostAndPort());
    const double scale = scaleFactor();
    // The variable is set only when the scale differs from 1, which matches the 1 = not set rule
    // of scaleFactor().
    if (scale != 1.0) environment["QT_SCALE_FACTOR"] = std::to_string(scale);
    if (!program->start({sandbox->program().string()}, environment)) return false;
    // On the screen the window has its size in device pixels.
    const QSize size(qRound(kWindowWidth * scale), qRound(kWindowHeight * scale));
    return waitUntil([this, size] {
        // The first window of the expected size is taken as the main window. For example, at scale
        // 1.5 a width of 600 is looked for as 900.
        for (const XDisplay::Window& window : display->programWindowList()) {
            if (window.rect.size() == size) {
                mainWindow_ = window.rect;
                mainWindowId_ = window.id;
                return true;
            }
        }
        return false;
    });
}

QPoint EndToEndTest::messageBoxOkButton() {
    MessageBoxState box;
    prepareMessageBox(box, "", 1, std::nullopt, std::nullopt, std::nullopt);  // one button, "确定"
    // The centre is relative to the box's top-left corner; callers add the box's screen position.
    const Point centre = chrome::centre(box.messageBoxButtons.at(0).rect);
    return {centre.x, centre.y};
}

void EndToEndTest::closeThroughTheSkin() { clickAt(titleBarButton(CloseButton)); }

bool EndToEndTest::waitUntil(const std::function<bool()>& done, int milliseconds) {
    // Each reading may take a screenshot or ask the X server: a tenth of a second apart.
    return sleepUntil(done, std::chrono::milliseconds(milliseconds), std::chrono::milliseconds(100));
}

bool EndToEndTest::showsPage(int typeId, int page) const {
    const std::vector<demo::DemoItem> items = forum->items(typeId, page);
    // A page with any count other than six cannot be the one shown, whatever the screen holds.
    if (items.size() != 6) return false;
    const QImage screen = display->screenshot();
    // A failed screenshot counts as not yet shown, so waitUntil simply tries again.
    if (screen.isNull()) return false;
    for (int n = 1; n <= 6; ++n) {
        const QPoint centre = boxCentre(n);
        // Box n shows item n-1, and the check reads the dominant colour at the box centre with the
        // default tolerance of 24.
        if (!near(screen.pixelColor(centre), items[n - 1].colour)) return false;
    }
    return true;
}

std::vector<QRect> EndToEndTest::otherWindows() const {
    std::vector<QRect> others;
    for (const QRect& window : display->programWindows()) {
        // Windows are compared with the rectangle recorded at launch, so a moved main window would
        // be counted among the others.
        if (window != mainWindow_) others.push_back(window);
    }
    return others;
}

std::vector<std::string> EndToEndTest::browserAddresses() { return sandbox->browser().addresses(); }

}  // namespace pindora::e2e
