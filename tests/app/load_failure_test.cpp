// What the user sees when a load fails: the boxes stop spinning and show the failure picture,
// and the notice line says what happened until a load succeeds again.

#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>

#include "app/app_state.h"
#include "app/handlers.h"
#include "app/info_texts.h"
#include "app/main_form.h"
#include "base/text.h"
#include "feed/avatar_loader.h"
#include "feed/feed_state.h"
#include "platform/form/form_qt.h"
#include "platform/form/picture_box.h"
#include "tests/app/app_fixture.h"

namespace pindora {
namespace {

using namespace std::chrono_literals;

class LoadFailureTest : public AppTest {
protected:
    static const Text& notice() { return appState().skin->noticeText(); }

    // True when every box holds the failure picture and its widget shows it, not an animation.
    static bool boxesShowFailure() {
        for (int n = 1; n <= kThumbnailCount; ++n) {
            if (pictureBytes(box(n)) != failureImage()) return false;
            const auto* widget = static_cast<const PictureBox*>(controlWidget(box(n)));
            if (widget->isAnimated() || widget->currentFrame().isNull()) return false;
        }
        return true;
    }

    // Points the program at a port of 127.0.0.1 where nothing listens any more.
    static std::string pointAtClosedPort() {
        demo::DemoForum gone;
        const std::string closed = "127.0.0.1:" + std::to_string(gone.start());
        gone.stop();
        setenv("PINDORA_FORUM_HOST", closed.c_str(), 1);
        return closed;
    }

    void pointAtForum() const { setenv("PINDORA_FORUM_HOST", host.c_str(), 1); }
};

TEST_F(LoadFailureTest, AFailedLoadShowsTheFailurePictureAndSaysWhyUntilALoadSucceeds) {
    ASSERT_TRUE(waitForPage(132, 1));
    ASSERT_TRUE(waitUntil([this] { return notice() == noticeText(host); }));

    // The forum is down: no box spins on, and the notice names the host that did not answer.
    const std::string closed = pointAtClosedPort();
    click("按钮4");
    EXPECT_TRUE(waitUntil([closed] { return boxesShowFailure() && notice() == forumUnreachableNotice(closed); }));
    EXPECT_TRUE(containsText(notice(), closed));
    EXPECT_TRUE(feedState().avatarLinks().empty());
    // The failure picture is no avatar: copying it leaves the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    appState().menuTarget = box(1);
    onCopyPicture({});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    // A page past the last one: no more avatars there.
    pointAtForum();
    feedState().setCurrentPage(40);
    click("按钮4");
    EXPECT_TRUE(waitUntil([] { return boxesShowFailure() && notice() == noMoreAvatarsNotice(); }));
    EXPECT_EQ(listPagesServed().back(), (std::pair<int, int>{132, 41}));

    // The next load that succeeds brings the thumbnails and the usual notice back.
    click("单选框1");
    EXPECT_TRUE(waitForPageAgain(3, 132, 1));
    EXPECT_TRUE(waitUntil([this] { return notice() == noticeText(host); }));
}

// An outdated load says nothing: its failure, already waiting for the window thread when the
// next click came, never reaches the notice line; the notice follows the latest load only.
TEST_F(LoadFailureTest, TheNoticeFollowsTheLatestLoadOnly) {
    ASSERT_TRUE(waitForPage(132, 1));
    ASSERT_TRUE(waitUntil([this] { return notice() == noticeText(host); }));

    pointAtClosedPort();
    click("按钮4");
    // The load fails on its worker while the window thread handles nothing.
    ASSERT_TRUE(sleepUntil([] { return feedState().liveLoads() == 0; }));
    pointAtForum();
    forum.setLatency(400ms);
    click("单选框1");  // supersedes it before its report has been handled
    // The outdated report is dropped, which leaves no mark: the window thread runs a bounded while
    // (the new load takes 400 ms) and the notice must not have changed.
    processEventsFor(200);
    EXPECT_EQ(notice(), noticeText(host)) << "the outdated load's failure reached the notice";
    ASSERT_TRUE(waitForPageAgain(2, 132, 1));
    EXPECT_EQ(notice(), noticeText(host));

    // The same failure, not outdated, is told.
    forum.setLatency(0ms);
    const std::string closedAgain = pointAtClosedPort();
    click("按钮4");
    EXPECT_TRUE(
        waitUntil([closedAgain] { return boxesShowFailure() && notice() == forumUnreachableNotice(closedAgain); }));
}

}  // namespace
}  // namespace pindora
