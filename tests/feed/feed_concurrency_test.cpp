#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <thread>

#include "assets/assets.h"
#include "base/text.h"
#include "feed/avatar_loader.h"
#include "feed/feed_state.h"
#include "tests/feed/page_server.h"
#include "tests/support/feed_fixture.h"
#include "tests/support/waiting.h"
#include "tools/demo-forum/demo_forum.h"

namespace pindora {
namespace {

using namespace std::chrono_literals;

std::vector<Text> linksOf(const std::vector<demo::DemoItem>& items) {
    std::vector<Text> links;
    for (const auto& item : items) links.push_back(replaceText(item.threadLink, "&amp;", "&"));
    return links;
}

bool isPrefixOf(const std::vector<Text>& part, const std::vector<Text>& whole) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

bool requested(const demo::DemoForum& forum, const std::string& src) {
    for (const auto& request : forum.requests()) {
        if (containsText(request.target, src)) return true;
    }
    return false;
}

class OverlappingLoads : public DemoForumFeedTest, public testing::WithParamInterface<bool> {};

// The later of two overlapping loads wins, whether it starts while the earlier one fetches its
// page (false) or its thumbnails (true); a click reading the links meanwhile always sees the
// links of one load, never a mix.
TEST_P(OverlappingLoads, EndWithTheLaterLoadsPicturesAndLinks) {
    const bool duringThumbnails = GetParam();
    const auto first = forum.items(132, 1), second = forum.items(132, 2);
    const auto firstLinks = linksOf(first), secondLinks = linksOf(second);

    std::atomic<bool> reading{true};
    std::atomic<int> mixed{0};
    std::thread click([&] {
        while (reading.load()) {
            const auto links = feedState().avatarLinks();
            if (!isPrefixOf(links, firstLinks) && !isPrefixOf(links, secondLinks)) mixed.fetch_add(1);
            const auto link = feedState().linkAt(1);
            if (link && *link != firstLinks[0] && *link != secondLinks[0]) mixed.fetch_add(1);
        }
    });

    forum.setLatency(150ms);
    startLoad();
    if (duringThumbnails) {
        ASSERT_TRUE(sleepUntil([] { return feedState().linkAt(1).has_value(); }));
    } else {
        ASSERT_TRUE(sleepUntil([] { return containsText(feedState().feedUrl(), "loads=1&"); }));
    }
    feedState().setCurrentPage(2);
    startLoad();
    waitForThreads();
    reading.store(false);
    click.join();

    EXPECT_EQ(mixed.load(), 0);
    EXPECT_EQ(feedState().avatarLinks(), secondLinks);
    for (int n = 1; n <= 6; ++n) {
        const std::string served = *forum.thumbnailBytes(second[n - 1].thumbnailSrc);
        EXPECT_EQ(box(n), Bytes(served.begin(), served.end())) << "box " << n;
    }
    EXPECT_TRUE(containsText(feedState().pageHtml(), second[0].thumbnailSrc));
    // The earlier load stopped at once: superseded during its page, it fetched no thumbnail
    // (during its thumbnails, all six were in flight together).
    if (!duringThumbnails) {
        for (const auto& item : first) EXPECT_FALSE(requested(forum, item.thumbnailSrc)) << item.thumbnailSrc;
    }
}

INSTANTIATE_TEST_SUITE_P(Feed, OverlappingLoads, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DuringThumbnails" : "DuringPage"; });

// A load outdated while it fails writes nothing of its failure, neither failure pictures nor its
// report: whether a later click or the stop aborts its stalled list page, or it failed before the
// click and its report still waits for the window thread.
TEST_F(FeedTest, AnOutdatedFailingLoadWritesNothing) {
    demo::DemoForum stalled, slow(demo::DemoForumOptions{.latency = 300ms});
    ASSERT_GT(stalled.start(), 0);
    ASSERT_GT(slow.start(), 0);
    stalled.addFault("/plugin.php", demo::Fault::Stall);
    const auto slowPage = slow.items(132, 1);
    const std::string firstThumbnail = *slow.thumbnailBytes(slowPage[0].thumbnailSrc);

    // Aborted by a later load while its page stalls.
    pointAt(stalled.hostAndPort());
    startLoad();
    ASSERT_TRUE(sleepUntil([&] { return !stalled.requests().empty(); }));
    pointAt(slow.hostAndPort());
    startLoad();
    waitForThreads();
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(reported(), (std::vector<LoadOutcome>{{LoadOutcome::Kind::Loaded, slow.hostAndPort(), 200}}));
    EXPECT_EQ(box(1), Bytes(firstThumbnail.begin(), firstThumbnail.end()));

    // Aborted by the stop: the boxes keep what the load showed when it began.
    reported().clear();
    pointAt(stalled.hostAndPort());
    startLoad();
    ASSERT_TRUE(sleepUntil([&] { return stalled.requests().size() == 2; }));
    stopAvatarLoads();
    waitForThreads();
    EXPECT_EQ(boxes(), std::vector<Bytes>(6, busyImage()));
    // The threads are joined: a report the stopped load handed over is already posted.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(reported().empty());

    // Failed before the click: its report is still queued for the window thread when the next
    // load starts, and must not reach the window.
    {
        PageServer gone;
        pointAt(gone.start());
    }
    startLoad();
    ASSERT_TRUE(sleepUntil([] { return feedState().liveLoads() == 0; }));
    ASSERT_EQ(boxes(), std::vector<Bytes>(6, failureImage()));
    pointAt(slow.hostAndPort());
    startLoad();
    waitForThreads();
    // Reports reach the window in the order they were handed over: the earlier one came first.
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(reported(), (std::vector<LoadOutcome>{{LoadOutcome::Kind::Loaded, slow.hostAndPort(), 200}}));
    EXPECT_EQ(box(1), Bytes(firstThumbnail.begin(), firstThumbnail.end()));
}

TEST_F(FeedTest, StoppingAbortsRunningLoadsAndWaitsForThem) {
    demo::DemoForum forum(demo::DemoForumOptions{.latency = 1500ms});
    ASSERT_GT(forum.start(), 0);
    pointAt(forum.hostAndPort());
    startLoad();
    startLoad();
    ASSERT_TRUE(sleepUntil([] { return !feedState().feedUrl().empty(); }));
    ASSERT_TRUE(sleepUntil([&] { return !forum.requests().empty(); }));  // a page request under way

    const auto began = std::chrono::steady_clock::now();
    stopAvatarLoads();
    // Aborted, not waited out: the server would answer only after 1.5 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 1000ms);
    waitForThreads();
    EXPECT_TRUE(feedState().pageHtml().empty());
    EXPECT_TRUE(feedState().avatarLinks().empty());
    const auto busy = assetBytes("busy.gif");
    EXPECT_EQ(box(1), Bytes(busy.begin(), busy.end()));

    // Loads started afterwards run normally.
    forum.setLatency(0ms);
    runLoad();
    EXPECT_EQ(feedState().avatarLinks().size(), 6u);
}

TEST_F(FeedTest, ALoadStartedJustBeforeTheStopNeverWritesAfterIt) {
    // The stop comes while the load's thread is still starting: the load must not begin later.
    demo::DemoForum forum(demo::DemoForumOptions{.latency = 200ms});
    ASSERT_GT(forum.start(), 0);
    pointAt(forum.hostAndPort());
    for (int round = 0; round < 5; ++round) {
        startLoad();
        stopAvatarLoads();
        waitForThreads();
        EXPECT_TRUE(feedState().pageHtml().empty()) << "round " << round;
        EXPECT_TRUE(feedState().avatarLinks().empty()) << "round " << round;
    }
}

}  // namespace
}  // namespace pindora
