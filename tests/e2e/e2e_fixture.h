#pragma once
// The program as a user meets it: one Xvfb under openbox and one demo forum for the whole suite, and a fresh
// Pindora for each test, run from its own copy (so its config.ini is the test's own), with
// HOME in a scratch folder and a recording browser: an xdg-open on PATH that writes the
// addresses it is given to a file.

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_layout.h"
#include "skin/chrome_geometry.h"
#include "skin/chrome_layout.h"
#include "skin/message_box_model.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_sandbox.h"
#include "tools/demo-forum/demo_forum.h"

// Rectangles in failure messages as "x,y w×h" rather than as bytes.
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace pindora::e2e {

// The main window's size, as the program lays it out.
inline constexpr int kWindowWidth = mainLayout::kWindow.width;
inline constexpr int kWindowHeight = mainLayout::kWindow.height;

class EndToEndTest : public testing::Test {
protected:
    static constexpr int freeTitleBarGap = 50;  // clear of the title text's end and of the buttons
    static void SetUpTestSuite();
    // The suite's start on a display of the suite's choice: the forum, the sandbox and the display.
    static void startSuite(std::unique_ptr<XDisplay> newDisplay);
    static void TearDownTestSuite();
    // The program's QT_SCALE_FACTOR: device pixels per window pixel (1: the variable is not set).
    virtual double scaleFactor() const { return 1.0; }
    void SetUp() override;
    void TearDown() override;

    // Starts the program and waits for its main window; false when it did not appear. The
    // window is found by its size on the screen, the layout's size times scaleFactor().
    bool launch();
    // Asks the program to close through the skin's close button.
    void closeThroughTheSkin();

    // Where the main window was found at launch, and where the window system has it now.
    QRect mainWindow() const { return mainWindow_; }
    QRect mainWindowNow() const { return display->windowRect(mainWindowId_).value_or(QRect()); }
    const std::string& mainWindowId() const { return mainWindowId_; }
    // A point of the main window, in window pixels, on the screen.
    QPoint at(int x, int y) const { return mainWindow_.topLeft() + QPoint(x, y); }
    // A point inside the tab control's pages.
    QPoint onPage(int x, int y) const { return at(mainLayout::kTabs.x + x, mainLayout::kTabs.y + y); }
    // The middle of a part of the skin, and of a control on the pages, on the screen.
    QPoint centreOf(const ChromeRect& part) const {
        const Point centre = chrome::centre(part);
        return at(centre.x, centre.y);
    }
    QPoint onPageCentreOf(const mainLayout::Bounds& control) const {
        const mainLayout::Place centre = mainLayout::centre(control);
        return onPage(centre.x, centre.y);
    }
    QPoint titleBarButton(SystemButtonNumber number) const {
        return centreOf(chrome::systemButtonRect(number, kWindowWidth));
    }
    QPoint skinButton() const { return centreOf(chrome::skinButtonRect(kWindowWidth)); }
    QPoint navItem(int number) const { return centreOf(chrome::navItemRect(number)); }
    QPoint boxCentre(int n) const { return onPageCentreOf(mainLayout::thumbnailBounds(n)); }
    // A point of the title bar that is neither the title nor a button: `right` pixels left of
    // the buttons' band.
    QPoint freeTitleBar(int right = 0) const {
        return at(kWindowWidth - chrome::kTitleBandButtonsWidth - freeTitleBarGap - right,
                  chrome::kTitleBandHeight / 2);
    }
    // The size of a message box of up to three lines, and the middle of its only button.
    static QSize messageBoxSize() { return {messageBoxWidth, messageBoxBaseHeight}; }
    static QPoint messageBoxOkButton();
    void clickAt(QPoint point, int button = 1) const { display->click(point.x(), point.y(), button); }

    // Polls (at most `milliseconds`) until `done` holds.
    static bool waitUntil(const std::function<bool()>& done, int milliseconds = 15000);
    // True once the six boxes show the thumbnails of that list page (their dominant colours).
    bool showsPage(int typeId, int page) const;
    bool waitForPage(int typeId, int page) {
        return waitUntil([&] { return showsPage(typeId, page); });
    }
    std::vector<std::pair<int, int>> listPagesServed() const { return forum->listPagesServed(); }
    std::vector<QRect> otherWindows() const;  // the program's windows besides the main window
    static std::vector<std::string> browserAddresses();

    static std::unique_ptr<XDisplay> display;
    static std::unique_ptr<demo::DemoForum> forum;
    static std::optional<ProgramSandbox> sandbox;
    std::unique_ptr<ChildProcess> program;
    QRect mainWindow_;
    std::string mainWindowId_;
};

// Colours within `tolerance` in each channel (JPEG thumbnails are near, not exact).
bool near(QColor colour, std::uint32_t rgb, int tolerance = 24);

}  // namespace pindora::e2e
