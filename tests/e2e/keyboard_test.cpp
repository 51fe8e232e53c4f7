// Pindora by keyboard alone, under Xvfb and openbox: keys typed through the X server.

#include <utility>

#include "skin/skin_settings.h"
#include "tests/e2e/e2e_fixture.h"

namespace pindora::e2e {
namespace {

using PagesServed = std::vector<std::pair<int, int>>;
using Keyboard = EndToEndTest;

// The skin's colour at first start, as red, green and blue.
constexpr std::uint32_t kDefaultSkinRgb =
    (defaultSkinColor & 0xFFU) << 16 | (defaultSkinColor & 0xFF00U) | (defaultSkinColor >> 16 & 0xFFU);

TEST_F(Keyboard, TabFramesAThumbnailEnterOpensItCtrlCCopiesItPageDownTurnsThePage) {
    ASSERT_TRUE(waitForPage(132, 1));
    display->activate(mainWindowId());
    display->key("Tab");  // from the first thumbnail, focused when the window became active
    const mainLayout::Bounds second = mainLayout::thumbnailBounds(2);
    const QPoint frameLeft = onPage(second.x, second.y + second.height / 2);
    ASSERT_TRUE(waitUntil([&] { return near(display->screenshot().pixelColor(frameLeft), kDefaultSkinRgb, 8); }))
        << "no focus frame on the second thumbnail";
    const mainLayout::Bounds first = mainLayout::thumbnailBounds(1);
    EXPECT_FALSE(
        near(display->screenshot().pixelColor(onPage(first.x, first.y + first.height / 2)), kDefaultSkinRgb, 8));

    display->key("Return");
    ASSERT_TRUE(waitUntil([] { return !browserAddresses().empty(); }));
    EXPECT_EQ(browserAddresses(),
              std::vector<std::string>{"http://" + forum->hostAndPort() + "/forum.php?mod=viewthread&tid=" +
                                       std::to_string(forum->items(132, 1).at(1).tid)});

    display->key("ctrl+c");
    QImage copied;
    ASSERT_TRUE(waitUntil([&] { return !(copied = display->clipboardImage()).isNull(); }));
    EXPECT_TRUE(near(copied.pixelColor(100, 100), forum->items(132, 1).at(1).colour));

    display->key("Next");
    ASSERT_TRUE(waitForPage(132, 2));
    display->key("alt+2 Next");  // the about page: Page Down leaves the feed alone
    display->key("alt+1 Prior");
    ASSERT_TRUE(waitForPage(132, 1));
    EXPECT_EQ(listPagesServed(), (PagesServed{{132, 1}, {132, 2}, {132, 1}}));
}

}  // namespace
}  // namespace pindora::e2e
