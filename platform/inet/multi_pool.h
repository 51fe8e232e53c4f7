#pragma once
// The process-wide pool of idle libcurl multi handles that keep the transport's connections
// alive between transfers.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/inet/curl_handles.h"

namespace pindora::inet {

// A libcurl multi handle with the connections it keeps alive. A transfer checks one out of the
// pool, runs on it alone and gives it back, so a handle serves one thread at a time while its
// connections outlive the thread: the next transfer to the same origin, from any thread,
// reuses them. curl_multi_wakeup lets a stop interrupt a wait at once.
struct PooledMulti {
    PooledMulti();
    MultiHandle multi;
    std::string origin;   // where its last transfer went: "scheme://host:port proxy"
    std::string failure;  // why it cannot run transfers (libcurl refused to set it up); empty when it can
};

// The idle handles, most recently given back last. A check-out takes the most recent one that
// last went to the same origin (its connection is the likeliest to be alive), else the most
// recent one, else a new one. Beyond kMaxIdle idle handles the oldest is closed.
class MultiPool {
public:
    std::unique_ptr<PooledMulti> checkOut(const std::string& origin);
    void giveBack(std::unique_ptr<PooledMulti> multi);

private:
    static constexpr std::size_t kMaxIdle = 16;
    std::mutex mutex_;
    std::vector<std::unique_ptr<PooledMulti>> idle_;
};

// The program's one pool, never torn down (worker threads may still run while static
// destructors run).
MultiPool& multiPool();

}  // namespace pindora::inet
