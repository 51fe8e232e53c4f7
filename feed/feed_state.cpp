/*
 * Guards the feed's shared data with one mutex and uses a generation number to decide which load
 * may write it. A load runs requestLoad, then beginLoad on its worker thread, then its writes,
 * each checked against the generation, then endLoad. Each request, begin or stop bumps the
 * generation and stops the running transfers. Links wait in pageLinks_ and move to avatarLinks_
 * only in box order.
 */
#include "feed/feed_state.h"

#include <algorithm>

namespace pindora {

Text FeedState::feedUrl() const {
    std::lock_guard lock(mutex_);
    return feedUrl_;
}

Text FeedState::pageHtml() const {
    std::lock_guard lock(mutex_);
    return pageHtml_;
}

std::vector<Text> FeedState::avatarLinks() const {
    std::lock_guard lock(mutex_);
    return avatarLinks_;
}

std::optional<Text> FeedState::linkAt(int number) const {
    std::lock_guard lock(mutex_);
    // 1-based: with two links appended so far, linkAt(3) and linkAt(0) both give nothing.
    if (number < 1 || static_cast<std::size_t>(number) > avatarLinks_.size()) return std::nullopt;
    return avatarLinks_[number - 1];
}

void FeedState::setLoadEndedHandler(LoadEndedHandler handler) {
    std::lock_guard lock(mutex_);
    loadEnded_ = std::move(handler);
}

int FeedState::liveLoads() const {
    std::lock_guard lock(mutex_);
    return requested_ + static_cast<int>(running_.size());
}

void FeedState::clear() {
    std::lock_guard lock(mutex_);
    feedUrl_ = Text();
    pageHtml_ = Text();
    avatarLinks_ = std::vector<Text>();
    pageLinks_ = std::vector<Text>();
    shown_ = std::vector<bool>();
    loadEnded_ = nullptr;
}

// ---- the loads ----------------------------------------------------------------------------------

void FeedState::outdateLoads(std::unique_lock<std::mutex>& lock) {
    // After the bump, every isLatest check of the running loads fails; the wait releases the lock,
    // so held writes can finish and call releaseLatest.
    ++generation_;
    for (auto& [generation, stop] : running_) stop.request_stop();
    changed_.wait(lock, [this] { return heldWrites_ == 0; });
}

bool FeedState::requestLoad() {
    std::unique_lock lock(mutex_);
    outdateLoads(lock);
    // The outdating happens even then, so a click while a load waits still stops the running one.
    if (requested_ > 0) return false;
    ++requested_;
    return true;
}

// The wait for the outdated loads to end keeps at most one load running and one waiting to
// begin, however fast the requests come.
std::optional<FeedState::Load> FeedState::beginLoad() {
    std::unique_lock lock(mutex_);
    outdateLoads(lock);
    // Stopping also wakes this wait, so a waiting load gives up instead of beginning.
    changed_.wait(lock, [this] { return running_.empty() || stopping_; });
    --requested_;
    changed_.notify_all();  // a stop waits for the requested loads too
    if (stopping_) return std::nullopt;
    std::stop_source stop;
    // A fresh generation taken after the wait, so the new load is the latest even if a request
    // outdated the one outdateLoads set.
    ++generation_;
    running_.emplace_back(generation_, stop);
    return Load{.generation = generation_, .stopToken = stop.get_token()};
}

void FeedState::endLoad(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    // Wakes beginLoad, waiting for running_ to empty, and stopLoads.
    std::erase_if(running_, [generation](const auto& load) { return load.first == generation; });
    changed_.notify_all();
}

void FeedState::stopLoads() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    outdateLoads(lock);
    changed_.notify_all();  // loads waiting to begin give up
    changed_.wait(lock, [this] { return running_.empty() && requested_ == 0; });
    // Reset before returning, so loads requested afterwards begin normally.
    stopping_ = false;
}

bool FeedState::holdLatest(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (!isLatest(generation)) return false;
    // Counted under the lock, so outdateLoads waits while the count is nonzero, until
    // releaseLatest brings it back down.
    ++heldWrites_;
    return true;
}

void FeedState::releaseLatest() {
    std::lock_guard lock(mutex_);
    --heldWrites_;
    changed_.notify_all();
}

// ---- writes of the latest load ------------------------------------------------------------------

std::optional<Text> FeedState::startPage(std::uint64_t generation, const std::optional<Text>& chosenUrl) {
    std::lock_guard lock(mutex_);
    if (!isLatest(generation)) return std::nullopt;
    // Without a chosen category the last list address is kept and fetched again.
    if (chosenUrl) feedUrl_ = *chosenUrl;
    avatarLinks_.clear();
    pageLinks_.clear();
    shown_.clear();
    return feedUrl_;
}

bool FeedState::setPage(std::uint64_t generation, const Text& pageHtml, std::vector<Text> links) {
    std::lock_guard lock(mutex_);
    if (!isLatest(generation)) return false;
    pageHtml_ = pageHtml;
    // Every box starts unshown; avatarLinks_ stays empty from startPage until thumbnails report.
    shown_.assign(links.size(), false);
    pageLinks_ = std::move(links);
    return true;
}

void FeedState::thumbnailShown(std::uint64_t generation, int number) {
    std::lock_guard lock(mutex_);
    if (!isLatest(generation) || number < 1 || static_cast<std::size_t>(number) > shown_.size()) return;
    shown_[static_cast<std::size_t>(number - 1)] = true;
    // With three links: thumbnail 2 first marks {false,true,false} and appends nothing; thumbnail
    // 1 then appends links 1 and 2; thumbnail 3 appends link 3.
    while (avatarLinks_.size() < pageLinks_.size() && shown_[avatarLinks_.size()]) {
        avatarLinks_.push_back(pageLinks_[avatarLinks_.size()]);
    }
}

LoadEndedHandler FeedState::loadEndedHandler(std::uint64_t generation) const {
    std::lock_guard lock(mutex_);
    // Returned by value, so the caller runs the handler without holding the lock.
    return isLatest(generation) ? loadEnded_ : LoadEndedHandler();
}

FeedState& feedState() {
    static FeedState state;
    return state;
}

}  // namespace pindora
