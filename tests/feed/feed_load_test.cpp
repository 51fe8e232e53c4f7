/*
 * Checks single avatar loads from start to end: which list address each category button and page
 * number produce, how matches in the page become links (with &amp; turned into &) and thumbnails
 * in six boxes, and what boxes, links and reports show when items are few, many, broken or
 * missing. Most tests use the fixture's demo forum; others point the feed at a PageServer whose
 * bodies they set one by one.
 */
#include <gtest/gtest.h>
#include <QImage>

#include <algorithm>

#include "base/text.h"
#include "feed/avatar_loader.h"
#include "feed/categories.h"
#include "feed/feed_state.h"
#include "tests/feed/page_server.h"
#include "tests/support/feed_fixture.h"
#include "tools/demo-forum/demo_forum.h"

namespace pindora {
namespace {

// Thread links as avatarLinks returns them: only the lower-case "&amp;" is replaced, as the markup
// test shows with "&AMP;" kept.
std::vector<Text> expectedLinks(const std::vector<demo::DemoItem>& items) {
    std::vector<Text> links;
    for (const auto& item : items) links.push_back(replaceText(item.threadLink, "&amp;", "&"));
    return links;
}

// Each button maps to a type id and a fixed suffix for the `_` parameter. Both the stored feedUrl
// and the first request the forum saw must equal the full target, with page empty and loads=1.
TEST_F(DemoForumFeedTest, RequestsTheExactListAddressOfEachCategory) {
    struct Case {
        int button;
        int typeId;
        const char* suffix;
    };
    const Case cases[] = {
        {1, 132, "1369312298453"}, {2, 133, "1369349186213"}, {3, 131, "1369349338909"},
        {4, 134, "1369349433537"}, {5, 135, "1369349520559"}, {6, 136, "1369414917707"},
    };
    for (const Case& c : cases) {
        checkCategory(c.button);
        // Clearing the log makes requests().front() this load's list request and not one left from
        // an earlier button.
        forum.clearRequests();
        runLoad();
        const std::string target = "/plugin.php?id=waterfall:threads&fid=83&typeid=" + std::to_string(c.typeId) +
                                   "&filter=1&orderby=1&page=&loads=1&_=" + c.suffix;
        EXPECT_EQ(feedState().feedUrl(), "http://" + forum.hostAndPort() + target) << "button " << c.button;
        const auto requests = forum.requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.front().target, target);
        EXPECT_EQ(feedState().avatarLinks(), expectedLinks(forum.items(c.typeId, 1))) << "button " << c.button;
    }
}

// The page number goes into loads=12 while page= stays empty.
TEST_F(DemoForumFeedTest, PageTwelveAndAPagePastTheEnd) {
    checkCategory(3);
    feedState().setCurrentPage(12);
    runLoad();
    EXPECT_EQ(forum.requests().front().target,
              "/plugin.php?id=waterfall:threads&fid=83&typeid=131&filter=1&orderby=1&page=&loads=12&_=1369349338909");
    // The category has fewer pages: no items; the load has ended, so no box spins on.
    EXPECT_TRUE(feedState().avatarLinks().empty());
    // An answered page with no matches ends the load: all six boxes get the failure picture, and
    // the report is NoAvatars with status 200 because the page itself came.
    EXPECT_EQ(boxes(), std::vector<Bytes>(6, failureImage()));
    EXPECT_TRUE(widgetsShowFailure({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(reported(), (std::vector<LoadOutcome>{{LoadOutcome::Kind::NoAvatars, forum.hostAndPort(), 200}}));
}

TEST_F(DemoForumFeedTest, SixItemsFillTheSixBoxesAndLinks) {
    // The busy picture must be non-empty, or box checks could not tell an untouched box from a
    // filled one.
    ASSERT_FALSE(busy().empty());
    runLoad();
    const auto items = forum.items(132, 1);
    ASSERT_EQ(items.size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(box(n), asBytes(*forum.thumbnailBytes(items[n - 1].thumbnailSrc))) << "box " << n;
        EXPECT_EQ(feedState().linkAt(n), replaceText(items[n - 1].threadLink, "&amp;", "&"));
    }
    // linkAt counts from 1, so 0 and 7 are both out of range and give no value.
    EXPECT_FALSE(feedState().linkAt(7).has_value());
    EXPECT_FALSE(feedState().linkAt(0).has_value());
    EXPECT_TRUE(containsText(feedState().pageHtml(), items[0].thumbnailSrc));
    // The thumbnails reach the widgets through the window thread.
    EXPECT_TRUE(widgetsShow({1, 2, 3, 4, 5, 6}, {}));
}

// The second load's links and pictures replace the first load's, with none left from page 1.
TEST_F(DemoForumFeedTest, ASecondLoadReplacesTheLinksAndPictures) {
    runLoad();
    feedState().setCurrentPage(2);
    runLoad();
    const auto items = forum.items(132, 2);
    EXPECT_EQ(feedState().avatarLinks(), expectedLinks(items));
    EXPECT_EQ(box(1), asBytes(*forum.thumbnailBytes(items[0].thumbnailSrc)));
}

// With no button checked, the load reuses the stored feedUrl as it is, so the page set to 2 is not
// applied and the request is still the list path of type 132, page 1.
TEST_F(DemoForumFeedTest, NoButtonCheckedRequestsThePreviousAddressAgain) {
    runLoad();
    const Text previous = feedState().feedUrl();
    setChecked(findControl(categoryButtonName(1)), false);
    feedState().setCurrentPage(2);
    forum.clearRequests();
    runLoad();
    EXPECT_EQ(feedState().feedUrl(), previous);
    EXPECT_EQ(forum.requests().front().target, demo::DemoForum::listPath(132, 1));
}

// The cases follow the read order 6, 4, 5, 1, 2, 3. For {3, 6}, 6 is read first and 3 later, so 3
// wins; for {4, 5}, 5 is read after 4 and wins. typeIdOfButton is indexed by button number, so
// index 0 is unused. Only feedUrl is checked, so the loads need not reach a server.
TEST_F(FeedTest, TheButtonsAreReadInTheirFixedOrder) {
    // Read order 6, 4, 5, 1, 2, 3: of two checked buttons the one read later wins.
    struct Case {
        int first, second, winner;
    };
    const Case cases[] = {{3, 6, 3}, {1, 5, 1}, {4, 5, 5}, {6, 4, 4}, {2, 1, 2}};
    const int typeIdOfButton[] = {0, 132, 133, 131, 134, 135, 136};
    pointAt("127.0.0.1:9");
    for (const Case& c : cases) {
        // A new window per case starts the buttons afresh, so buttons checked in the previous case
        // do not stay checked.
        createWindow(false);
        setChecked(findControl(categoryButtonName(1)), false);
        checkCategory(c.first);
        checkCategory(c.second);
        runLoad();
        EXPECT_TRUE(containsText(feedState().feedUrl(), "typeid=" + std::to_string(typeIdOfButton[c.winner])))
            << c.first << " and " << c.second;
    }
}

TEST_F(DemoForumFeedTest, FourItemsLeaveBoxesFiveAndSixShowingTheFailurePicture) {
    // With four items per page only boxes 1 to 4 get thumbnails; 5 and 6 show the failure picture
    // while the report is still Loaded.
    demo::DemoForum four(demo::DemoForumOptions{.itemsPerPage = 4});
    ASSERT_GT(four.start(), 0);
    pointAt(four.hostAndPort());
    runLoad();
    const auto items = four.items(132, 1);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(feedState().avatarLinks(), expectedLinks(items));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(box(n), asBytes(*four.thumbnailBytes(items[n - 1].thumbnailSrc)));
    EXPECT_EQ(box(5), failureImage());
    EXPECT_EQ(box(6), failureImage());
    EXPECT_TRUE(widgetsShowFailure({5, 6}));
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(reported().front().kind, LoadOutcome::Kind::Loaded);
}

// A list page that did not come: every box shows the failure picture, no links, and the window
// learns why (no answer at all, or an error status) and from which host.
TEST_F(FeedTest, AFailedPageShowsTheFailurePictureInAllBoxesAndReportsWhy) {
    std::string refused;
    {
        // The server is destroyed at the end of this block, which frees its port, so a connection
        // to it is refused.
        PageServer gone;  // a port that was just freed: the connection is refused
        refused = gone.start();
    }
    // Nothing is registered with serve, so the list page is answered with 404.
    PageServer noListPage;  // answers the list page with 404
    const std::string answering = noListPage.start();
    struct Case {
        std::string host;
        LoadOutcome::Kind kind;
        int status;
    };
    // No answer reports status 0; an error status reports the status the server sent.
    const Case cases[] = {{refused, LoadOutcome::Kind::NoAnswer, 0}, {answering, LoadOutcome::Kind::ErrorStatus, 404}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        reported().clear();
        pointAt(c.host);
        runLoad();
        EXPECT_EQ(boxes(), std::vector<Bytes>(6, failureImage()));
        EXPECT_TRUE(feedState().avatarLinks().empty());
        EXPECT_TRUE(widgetsShowFailure({1, 2, 3, 4, 5, 6}));
        ASSERT_TRUE(waitForReports(1));
        EXPECT_EQ(reported(), (std::vector<LoadOutcome>{{c.kind, c.host, c.status}}));
    }
    // Neither failed load leaves page markup behind.
    EXPECT_TRUE(feedState().pageHtml().empty());
}

// One page mixes five matches: an &amp; link, an &AMP; link whose thumbnail breaks mid-body,
// upper-case markup, a src with a leading slash, and a src that is not served. Each box shows what
// its own thumbnail gave, and box 6 stays empty of a thumbnail since there are only five matches.
TEST_F(FeedTest, PageMarkupCasesAndThumbnailAddresses) {
    PageServer server;
    const std::string red = pngOfColour(qRgb(255, 0, 0)), blue = pngOfColour(qRgb(0, 0, 255));
    const std::string upperCase =
        "<A HREF=\"forum.php?mod=viewthread&amp;tid=3\" CLASS=\"IMAGE\" TITLE=\"T\" TARGET=\"_BLANK\" "
        "STYLE=\"X\"><IMG SRC=\"data/c.png\" BORDER=\"0\"></A>";
    server.serve("/plugin.php",
                 anchor("forum.php?mod=viewthread&amp;tid=7&amp;page=1", "data/a.png") +
                     anchor("forum.php?mod=viewthread&AMP;tid=8", "data/broken.png") + upperCase +
                     anchor("tid=4", "/data/b.png") + anchor("tid=5", "data/missing.png"),
                 "text/html");
    server.serve("/data/a.png", red, "image/png");
    server.serve("/data/c.png", blue, "image/png");
    // Registered under the double-slash path, because the loader sends "/data/b.png" as
    // "//data/b.png".
    server.serve("//data/b.png", red, "image/png");
    // This thumbnail starts a body and then the connection is cut, a failed transfer rather than
    // an error status.
    server.serveBroken("/data/broken.png");
    const std::string host = server.start();
    pointAt(host);
    runLoad();

    EXPECT_EQ(feedState().avatarLinks(),
              (std::vector<Text>{"forum.php?mod=viewthread&tid=7&page=1", "forum.php?mod=viewthread&AMP;tid=8",
                                 "forum.php?mod=viewthread&tid=3", "tid=4", "tid=5"}));
    EXPECT_EQ(box(1), asBytes(red));
    EXPECT_EQ(box(2), failureImage()) << "a failed thumbnail shows the failure picture, its link kept";
    EXPECT_EQ(box(3), asBytes(blue)) << "upper-case markup matches";
    EXPECT_EQ(box(4), asBytes(red)) << "a leading slash is sent as a double slash";
    EXPECT_EQ(box(5), failureImage()) << "a 404 answer is no thumbnail";
    EXPECT_EQ(box(6), failureImage()) << "five matches: box 6 gets no thumbnail";
    const auto targets = server.requestTargets();
    EXPECT_NE(std::find(targets.begin(), targets.end(), "//data/b.png"), targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), "/data/a.png"), targets.end());
    EXPECT_TRUE(widgetsShow({1, 3, 4}, {}) && widgetsShowFailure({2, 5, 6}));
}

// Eight matches on the page, but only the first six become links and thumbnails.
TEST_F(FeedTest, OnlyTheFirstSixMatchesAreUsed) {
    PageServer server;
    const std::string green = pngOfColour(qRgb(0, 255, 0));
    std::string page;
    for (int n = 1; n <= 8; ++n) page += anchor("tid=" + std::to_string(n), "data/" + std::to_string(n) + ".png");
    server.serve("/plugin.php", page, "text/html");
    for (int n = 1; n <= 8; ++n) server.serve("/data/" + std::to_string(n) + ".png", green, "image/png");
    pointAt(server.start());
    runLoad();
    EXPECT_EQ(feedState().avatarLinks(), (std::vector<Text>{"tid=1", "tid=2", "tid=3", "tid=4", "tid=5", "tid=6"}));
    const auto targets = server.requestTargets();
    // The seventh thumbnail is never even requested, not just left unused.
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "/data/7.png"), 0);
}

}  // namespace
}  // namespace pindora
