#include "feed/avatar_loader.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

#include "assets/assets.h"
#include "base/forum_host.h"
#include "base/text.h"
#include "feed/categories.h"
#include "feed/feed_state.h"
#include "net/web_request.h"
#include "platform/form/form.h"
#include "platform/inet/inet.h"
#include "platform/log/log.h"
#include "regex/regex_object.h"

namespace pindora {
namespace {

// Only the main window's boxes: matches past the last are ignored, so box N and link N stay paired.
constexpr int kBoxCount = kThumbnailCount;
constexpr int kFirstSuccessStatus = 200;
constexpr int kLastSuccessStatus = 299;

bool isSuccess(int httpStatus) { return httpStatus >= kFirstSuccessStatus && httpStatus <= kLastSuccessStatus; }

// The list address of the checked category button; a later button in the read order overrides an
// earlier one. Nothing when no button is checked.
std::optional<Text> chosenListAddress(std::string_view forumRoot, int page) {
    std::optional<Text> address;
    for (int button : kButtonReadOrder) {
        if (isChecked(findControl(categoryButtonName(button)))) {
            address = categoryListAddress(kFeedCategories[button - 1], forumRoot, page);
        }
    }
    return address;
}

LoadOutcome listOutcome(const Text& host, int status, int count) {
    using Kind = LoadOutcome::Kind;
    const Kind kind = count > 0            ? Kind::Loaded
                      : status == 0        ? Kind::NoAnswer
                      : !isSuccess(status) ? Kind::ErrorStatus
                                           : Kind::NoAvatars;
    return {kind, host, status};
}

std::string_view outcomeName(LoadOutcome::Kind kind) {
    switch (kind) {
    case LoadOutcome::Kind::Loaded: return "loaded";
    case LoadOutcome::Kind::NoAnswer: return "no-answer";
    case LoadOutcome::Kind::ErrorStatus: return "error-status";
    case LoadOutcome::Kind::NoAvatars: return "no-avatars";
    }
    return "unknown";
}

// The load's line in the "pindora.feed" log: its page, how its list page ended, and where from.
void logListOutcome(int page, const LoadOutcome& outcome, int count, const Text& listAddress) {
    log::logFeedLoad(
        page, outcomeName(outcome.kind),
        "status=" + std::to_string(outcome.httpStatus) + " avatars=" + std::to_string(count) + " list=" + listAddress);
}

// One load, from its begin to its end, on the worker thread startAvatarLoad started. Its writes
// go through the feed state, which drops them once the load is outdated; its transfers run under
// the load's stop token.
class AvatarLoad {
public:
    AvatarLoad(FeedState& state, FeedState::Load load) : state_(state), load_(std::move(load)) {}
    ~AvatarLoad() { state_.endLoad(load_.generation); }
    AvatarLoad(const AvatarLoad&) = delete;
    AvatarLoad& operator=(const AvatarLoad&) = delete;
    AvatarLoad(AvatarLoad&&) = delete;
    AvatarLoad& operator=(AvatarLoad&&) = delete;

    void run() {
        const inet::ScopedStopToken transfersOfThisLoad(load_.stopToken);
        const Forum forum = chosenForum();
        const Text root = forum.root();
        const int page = state_.currentPage();
        const std::optional<Text> listAddress = state_.startPage(load_.generation, chosenListAddress(root, page));
        if (!listAddress) return;
        showOnBoxes(1, kBoxCount, busyImage());

        RequestArgs list{.url = *listAddress};
        list.rawHeaders.emplace();  // its status line tells a forum that answered from one that did not
        const Text html = webRequestText(list);
        RegexObject regex;
        regex.matchAll(preparedAvatarPattern(), html);
        const int count = std::min(regex.matchCount(), kBoxCount);
        std::vector<Text> links;
        std::vector<Text> thumbnails;
        for (int n = 1; n <= count; ++n) {
            links.push_back(replaceText(regex.subMatchText(n, 1), "&amp;", "&"));
            thumbnails.push_back(root + "/" + regex.subMatchText(n, 2));
        }
        LoadOutcome outcome = listOutcome(forum.host, responseStatus(*list.rawHeaders), count);
        logListOutcome(page, outcome, count, *listAddress);
        if (!state_.setPage(load_.generation, html, std::move(links))) return;
        // The boxes past the page's last avatar get no thumbnail in this load.
        showOnBoxes(count + 1, kBoxCount, failureImage());
        report(std::move(outcome));
        fetchThumbnails(thumbnails);
    }

private:
    void showOnBoxes(int first, int last, const Bytes& picture) {
        state_.whileLatest(load_.generation, [&] {
            for (int n = first; n <= last; ++n) setPicture(findControlByTag(n), picture);
        });
    }

    // Hands the outcome to the window thread, behind the box updates written so far. There the
    // load must still be the latest: a click that came in between has outdated it.
    void report(LoadOutcome outcome) {
        postToWindowThread([&state = state_, generation = load_.generation, outcome = std::move(outcome)] {
            if (const LoadEndedHandler handler = state.loadEndedHandler(generation)) handler(outcome);
        });
    }

    // The thumbnails are fetched at once, each on a thread of its own under this load's stop
    // token; the threads are joined when `fetches` goes out of scope.
    void fetchThumbnails(const std::vector<Text>& addresses) {
        std::vector<std::jthread> fetches;
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            fetches.emplace_back([this, n = static_cast<int>(i) + 1, &address = addresses[i]] {
                const inet::ScopedStopToken transfersOfThisLoad(load_.stopToken);
                RequestArgs thumbnail{.url = address};
                thumbnail.rawHeaders.emplace();
                Bytes bytes = webRequestBytes(thumbnail);
                // An error answer's body is no thumbnail.
                if (!isSuccess(responseStatus(*thumbnail.rawHeaders))) bytes.clear();
                thumbnailArrived(n, std::move(bytes));
            });
        }
    }

    // Box N shows its thumbnail as soon as it arrives, the failure picture when its request
    // failed; then its link may join the links.
    void thumbnailArrived(int n, Bytes thumbnail) {
        const Bytes picture = thumbnail.empty() ? failureImage() : std::move(thumbnail);
        state_.whileLatest(load_.generation, [&] { setPicture(findControlByTag(n), picture); });
        state_.thumbnailShown(load_.generation, n);
    }

    FeedState& state_;
    const FeedState::Load load_;
};

// The load a startAvatarLoad request counted, on its worker thread: begins once the loads it
// supersedes have ended, unless the loads are being stopped.
void loadAvatarPage() {
    FeedState& state = feedState();
    if (std::optional<FeedState::Load> load = state.beginLoad()) AvatarLoad(state, std::move(*load)).run();
}

// Entry of a load's worker thread: runs the load once.
void avatarLoadThread() { loadAvatarPage(); }

}  // namespace

Text preparedAvatarPattern() { return replaceText(kAvatarPattern, "`", "\""); }

Bytes busyImage() { return assetCopy("busy.gif"); }

Bytes failureImage() { return assetCopy("failed.png"); }

void setLoadEndedHandler(LoadEndedHandler handler) { feedState().setLoadEndedHandler(std::move(handler)); }

void startAvatarLoad() {
    if (feedState().requestLoad()) startThread(avatarLoadThread);
}

void stopAvatarLoads() { feedState().stopLoads(); }

}  // namespace pindora
