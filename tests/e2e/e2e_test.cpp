// Pindora as a user meets it, under Xvfb against the demo forum.

#include <QBuffer>
#include <utility>

#include "assets/assets.h"
#include "skin/skin_picker_model.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/files.h"

namespace pindora::e2e {
namespace {

using PagesServed = std::vector<std::pair<int, int>>;

// Category buttons inside 分组框1 on page 1: the point of button N's round indicator, at the
// button's left and halfway down, in page pixels.
QPoint categoryButton(int n) {
    constexpr int indicatorX = 9;
    const mainLayout::Bounds group = mainLayout::kCategoryGroup, button = mainLayout::categoryBounds(n);
    // Button bounds are relative to the group box and the group's bounds are relative to the page,
    // so the point is the sum of both offsets plus indicatorX, at the button's vertical middle.
    return QPoint(group.x + button.x + indicatorX, group.y + button.y + button.height / 2);
}

using EndToEnd = EndToEndTest;

TEST_F(EndToEnd, FirstPageShowsSixThumbnailsOfTheFirstCategory) {
    EXPECT_TRUE(waitForPage(132, 1));
    // The start loads one list page and nothing else.
    EXPECT_EQ(listPagesServed(), (PagesServed{{132, 1}}));
}

TEST_F(EndToEnd, CategoryAndPagingButtonsLoadThePagesTheForumServes) {
    ASSERT_TRUE(waitForPage(132, 1));
    clickAt(onPage(categoryButton(3).x(), categoryButton(3).y()));  // 情侣头像
    ASSERT_TRUE(waitForPage(131, 1));
    clickAt(onPageCentreOf(mainLayout::kNextButton));
    ASSERT_TRUE(waitForPage(131, 2));
    clickAt(onPageCentreOf(mainLayout::kNextButton));
    ASSERT_TRUE(waitForPage(131, 3));
    clickAt(onPageCentreOf(mainLayout::kPreviousButton));
    ASSERT_TRUE(waitForPage(131, 2));
    // Going back to page 2 shows up as a second request for (131, 2): the earlier page is fetched
    // again.
    EXPECT_EQ(listPagesServed(), (PagesServed{{132, 1}, {131, 1}, {131, 2}, {131, 3}, {131, 2}}));
}

TEST_F(EndToEnd, PreviousOnTheFirstPageShowsTheSkinnedMessageBox) {
    ASSERT_TRUE(waitForPage(132, 1));
    clickAt(onPageCentreOf(mainLayout::kPreviousButton));
    QRect box;
    ASSERT_TRUE(waitUntil([&] {
        for (const QRect& window : otherWindows()) {
            // The box is recognised by its width alone; if several windows match, the last one is
            // kept.
            if (window.width() == messageBoxWidth) box = window;
        }
        return box.isValid();
    }));
    // Centred on the main window, three lines or fewer: 140 high.
    EXPECT_EQ(box.height(), 140);
    // A one-pixel slack allows for the rounding of both centres.
    EXPECT_LE(std::abs(box.center().x() - mainWindow().center().x()), 1);
    EXPECT_LE(std::abs(box.center().y() - mainWindow().center().y()), 1);
    // Its one button, "确定", closes it; no load was started.
    clickAt(box.topLeft() + messageBoxOkButton());
    EXPECT_TRUE(waitUntil([this] { return otherWindows().empty(); }));
    // The log is unchanged from the start, which shows that Previous on page 1 started no load.
    EXPECT_EQ(listPagesServed(), (PagesServed{{132, 1}}));
}

TEST_F(EndToEnd, LeftClickOnABoxOpensItsThreadInTheBrowser) {
    ASSERT_TRUE(waitForPage(132, 1));
    clickAt(boxCentre(4));
    ASSERT_TRUE(waitUntil([] { return !browserAddresses().empty(); }));
    // Box 4 shows item index 3. The address expected below uses a plain & where the page's link
    // holds &amp;.
    const demo::DemoItem item = forum->items(132, 1).at(3);
    EXPECT_EQ(browserAddresses(),
              std::vector<std::string>{"http://" + forum->hostAndPort() +
                                       "/forum.php?mod=viewthread&tid=" + std::to_string(item.tid)});
}

TEST_F(EndToEnd, CopyPutsTheFirstBoxsPictureOnTheClipboard) {
    ASSERT_TRUE(waitForPage(132, 1));
    // Button 3 is the right button, which opens the context menu.
    clickAt(boxCentre(1), 3);
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }));  // the menu
    display->key("Down Return");                                         // 复制
    QImage copied;
    // The image is assigned inside the lambda, so the first non-null clipboard image is the one
    // checked.
    ASSERT_TRUE(waitUntil([&] { return !(copied = display->clipboardImage()).isNull(); }));
    EXPECT_EQ(copied.size(), QSize(200, 200));
    EXPECT_TRUE(near(copied.pixelColor(100, 100), forum->items(132, 1).at(0).colour));
}

TEST_F(EndToEnd, SaveAsWritesTheServedBytes) {
    ASSERT_TRUE(waitForPage(132, 1));
    clickAt(boxCentre(1), 3);
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }));
    display->key("Down Down Return");  // 另存为
    XDisplay::Window dialog;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The dialog is taken to be any program window other than the main one that is wider
            // than 300 pixels.
            for (const XDisplay::Window& window : display->programWindowList()) {
                if (window.id != mainWindowId() && window.rect.width() > 300) dialog = window;
            }
            return dialog.rect.isValid();
        },
        10000));
    EXPECT_EQ(display->windowTitle(dialog.id), "另存为");  // the toolkit's own dialog speaks Chinese too
    const std::filesystem::path target = sandbox->desktop() / "saved.jpg";
    display->moveMouse(dialog.rect.center().x(), dialog.rect.center().y());
    display->type(target.string());
    display->key("Return");
    const demo::DemoItem item = forum->items(132, 1).at(0);
    const std::string served = *forum->thumbnailBytes(item.thumbnailSrc);
    // The saved file must equal the served bytes exactly, whatever extension the file name has.
    EXPECT_TRUE(waitUntil([&] { return fileContents(target) == served; }, 10000));
}

TEST_F(EndToEnd, EachNavigationItemShowsItsPage) {
    ASSERT_TRUE(waitForPage(132, 1));
    const QRect pages(onPage(0, 0), QSize(mainLayout::kTabs.width, mainLayout::kTabs.height));
    std::vector<QImage> shown;
    for (int item = 1; item <= 5; ++item) {
        clickAt(navItem(item));
        QImage page;
        // waitUntil's result is not checked: if a page never changes, its duplicate is pushed
        // anyway and the pairwise check below fails.
        waitUntil(
            [&] {
                page = display->screenshot().copy(pages);
                return std::none_of(shown.begin(), shown.end(), [&](const QImage& earlier) { return earlier == page; });
            },
            5000);
        shown.push_back(page);
    }
    // Five different pages; the first is the feed, the fourth holds the banner.
    for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) EXPECT_NE(shown[a], shown[b]) << a + 1 << " " << b + 1;
    }
    const mainLayout::Place box1 = mainLayout::centre(mainLayout::thumbnailBounds(1));
    // The shown images are crops that start at the page's origin, so the box centre is used in
    // page coordinates.
    EXPECT_TRUE(near(shown[0].pixelColor(box1.x, box1.y), forum->items(132, 1).at(0).colour));
    const auto bannerBytes = assetBytes("app/banner.gif");
    const QImage banner = QImage::fromData(bannerBytes.data(), static_cast<int>(bannerBytes.size()))
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(banner.isNull());
    // The banner is centred in its box.
    const mainLayout::Place bannerBox = mainLayout::centre(mainLayout::kBanner);
    const QColor bannerCentre = shown[3].pixelColor(bannerBox.x, bannerBox.y);
    // & 0xFFFFFF drops the alpha so that only the colour is compared, with a wider tolerance of
    // 40.
    EXPECT_TRUE(near(bannerCentre, banner.pixel(143, 27) & 0xFFFFFF, 40));
    // Back to the feed.
    clickAt(navItem(1));
    EXPECT_TRUE(waitForPage(132, 1));
}

TEST_F(EndToEnd, ASkinColourPickedIsThereAgainAfterARestart) {
    ASSERT_TRUE(waitForPage(132, 1));
    const QPoint titleBar = freeTitleBar();
    const QColor before = display->screenshot().pixelColor(titleBar);
    clickAt(skinButton());
    QRect picker;
    ASSERT_TRUE(waitUntil([&] {
        for (const QRect& window : otherWindows()) {
            if (window.size() == QSize(pickerWidth, pickerHeight)) picker = window;
        }
        return picker.isValid();
    }));
    clickAt(picker.topLeft() + QPoint(tabWidth + tabWidth / 2, tabHeight / 2));  // the colour tab, the second
    // A swatch of the fourth column, fifth row.
    const int column = 4, row = 5;
    // The centre of column c is left + (c - 1) * swatchWidth + swatchWidth / 2; with swatches 20
    // wide, column 4 is at left + 70.
    const int swatchWidth = swatchArea.width / swatchColumns, swatchHeight = swatchArea.height / swatchRows;
    QColor chosen;
    // The click is repeated inside the wait until the title bar changes colour, since early clicks
    // may land before the picker is ready.
    ASSERT_TRUE(waitUntil([&] {
        clickAt(picker.topLeft() + QPoint(swatchArea.left + (column - 1) * swatchWidth + swatchWidth / 2,
                                          swatchArea.top + (row - 1) * swatchHeight + swatchHeight / 2));
        chosen = display->screenshot().pixelColor(titleBar);
        return chosen != before;
    }));
    // The colour the title bar keeps: two readings in a row agree once the repaint has ended.
    ASSERT_TRUE(waitUntil([&] {
        const QColor again = display->screenshot().pixelColor(titleBar);
        // std::exchange stores the new reading and returns the previous one, so the wait ends when
        // two successive screenshots agree.
        return std::exchange(chosen, again) == again;
    }));

    // A click on the bare desktop closes the picker without a replayed click; then the window.
    clickAt(at(kWindowWidth + 200, 600));
    ASSERT_TRUE(waitUntil([&] {
        for (const QRect& window : otherWindows()) {
            if (window.size() == QSize(pickerWidth, pickerHeight)) return false;
        }
        return true;
    }));
    closeThroughTheSkin();
    ASSERT_TRUE(program->waitForExit(std::chrono::seconds(5)).has_value());
    // SetUp deletes config.ini only at the start of a test, so this launch reads the config that
    // the first run saved.
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForPage(132, 1));
    EXPECT_EQ(display->screenshot().pixelColor(titleBar), chosen);
}

TEST_F(EndToEnd, ClosingTheWindowDuringALoadExitsCleanly) {
    ASSERT_TRUE(waitForPage(132, 1));
    // With a 2000 ms latency, the next page's load is still under way when the window is closed.
    forum->setLatency(std::chrono::milliseconds(2000));
    clickAt(onPageCentreOf(mainLayout::kNextButton));
    // The forum has logged the request for page 2, whose answer is held back by the latency.
    ASSERT_TRUE(waitUntil([this] { return listPagesServed().size() == 2; }));
    closeThroughTheSkin();
    const std::optional<int> code = program->waitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace pindora::e2e
