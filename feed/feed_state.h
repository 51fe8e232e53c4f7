#pragma once
// The feed's state and the owner of its loads. It holds what the feed shares with the main
// window (the page to load, the last list address and page text, the thread links of the
// thumbnails shown, the window's handler for ended loads) and decides which load may write it:
// the generation, the load waiting to begin, the stop, and a stop source per running load.
//
// Loads write from their worker threads while the window thread reads; every member is safe from
// any thread, and a reader always sees a whole list of links (the one before or after a write,
// never a torn one). Only the load holding the latest generation writes; a request, a begin or a
// stop outdates the others and stops their transfers. The lock is never held while the form
// runtime is called: writes to the boxes run through whileLatest.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

#include "base/types.h"
#include "feed/avatar_loader.h"

namespace pindora {

class FeedState {
public:
    // The page the next load fetches, at least 1 (the window sets it before each load).
    int currentPage() const { return currentPage_.load(); }
    void setCurrentPage(int page) { currentPage_.store(page); }

    Text feedUrl() const;
    Text pageHtml() const;
    std::vector<Text> avatarLinks() const;
    // Link N (1-based) of the latest load; nothing when that load has not produced it.
    std::optional<Text> linkAt(int number) const;

    void setLoadEndedHandler(LoadEndedHandler handler);

    // Loads alive: requested and not begun yet, or running.
    int liveLoads() const;

    // The exit routine, once the loads have been stopped: frees the texts and the links and
    // forgets the window's load-ended handler.
    void clear();

    // ---- the loads ----

    // A request for a new load: the running loads are outdated and their transfers stopped. True
    // when the caller is to start the load's thread; false when a load requested earlier has not
    // begun yet: it reads the buttons and the page when it begins, so it serves this request too.
    bool requestLoad();

    // What a load that has begun holds: its generation and the token its transfers run under.
    struct Load {
        std::uint64_t generation = 0;
        std::stop_token stopToken;
    };
    // Begins the load requestLoad counted, on its worker thread: outdates the others, waits until
    // they have ended, then makes this one the latest. Nothing while the loads are being stopped.
    // A load that has begun is ended with endLoad.
    std::optional<Load> beginLoad();
    void endLoad(std::uint64_t generation);

    // Outdates every load, stops its transfers and returns when all requested and running loads
    // have ended. Loads never wait for the window thread, so the window thread may call it.
    void stopLoads();

    // Runs `write` (calls into the form runtime, without the lock) unless the load is outdated;
    // true when it ran. A call that outdates the load meanwhile returns only once `write` has
    // returned, so an outdated load shows nothing after the call that outdated it.
    template <typename Write>
    bool whileLatest(std::uint64_t generation, Write&& write) {
        if (!holdLatest(generation)) return false;
        const Held held(*this);
        std::forward<Write>(write)();
        return true;
    }

    // Writes of the latest load; each does nothing for an outdated one.
    // The list address the load fetches: the chosen one, which becomes feedUrl, or the last one
    // when no category is chosen. Empties the links. Nothing when outdated.
    std::optional<Text> startPage(std::uint64_t generation, const std::optional<Text>& chosenUrl);
    // The page text and the page's links in box order. False when outdated.
    bool setPage(std::uint64_t generation, const Text& pageHtml, std::vector<Text> links);
    // Thumbnail N has been shown (or has failed): link N is added once thumbnails 1 to N have
    // all been, so that the links grow in box order and link N is always box N's.
    void thumbnailShown(std::uint64_t generation, int number);
    // The window's handler, when the load is still the latest; empty otherwise.
    LoadEndedHandler loadEndedHandler(std::uint64_t generation) const;

private:
    struct Held {
        explicit Held(FeedState& state) : state(state) {}
        ~Held() { state.releaseLatest(); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        Held(Held&&) = delete;
        Held& operator=(Held&&) = delete;
        FeedState& state;
    };
    bool holdLatest(std::uint64_t generation);
    void releaseLatest();
    // Under the lock: a new generation, the running loads' transfers stopped, and no write of
    // an outdated load left under way.
    void outdateLoads(std::unique_lock<std::mutex>& lock);
    bool isLatest(std::uint64_t generation) const { return generation == generation_; }

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // a load or a held write ended, or the loads are being stopped
    std::atomic<int> currentPage_{0};
    Text feedUrl_;
    Text pageHtml_;
    std::vector<Text> avatarLinks_;
    std::vector<Text> pageLinks_;  // the latest load's links in box order, shown or not
    std::vector<bool> shown_;      // per box: the latest load's thumbnail has been shown
    LoadEndedHandler loadEnded_;

    std::uint64_t generation_ = 0;
    int requested_ = 0;  // loads requested that have not begun yet (at most one)
    bool stopping_ = false;
    int heldWrites_ = 0;                                               // whileLatest writes under way
    std::vector<std::pair<std::uint64_t, std::stop_source>> running_;  // by generation
};

// The program's one feed state.
FeedState& feedState();

}  // namespace pindora
