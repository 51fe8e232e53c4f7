/*
 * Keeps idle libcurl multi handles under one mutex: checkOut removes one or builds a new one when
 * none is idle, and giveBack appends it as the newest and drops the oldest past the cap. A handle
 * whose setup failed carries the reason in failure.
 */
#include "platform/inet/multi_pool.h"

#include <algorithm>
#include <iterator>

namespace pindora::inet {

namespace {
// Connections one handle keeps alive.
constexpr long kMaxConnects = 8;
}  // namespace

PooledMulti::PooledMulti() : multi(curl_multi_init()) {
    if (!multi) {
        failure = "libcurl could not create a connection pool";
        return;
    }
    const CURLMcode result = curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, kMaxConnects);
    if (result != CURLM_OK) failure = std::string("connection pool: ") + curl_multi_strerror(result);
}

std::unique_ptr<PooledMulti> MultiPool::checkOut(const std::string& origin) {
    std::lock_guard lock(mutex_);
    if (idle_.empty()) return std::make_unique<PooledMulti>();
    auto found = std::find_if(idle_.rbegin(), idle_.rend(), [&](const auto& m) { return m->origin == origin; });
    // found.base() points one past the matched element, so prev yields it; with no match, the last
    // and newest handle is taken.
    auto at = found == idle_.rend() ? idle_.end() - 1 : std::prev(found.base());
    std::unique_ptr<PooledMulti> multi = std::move(*at);
    idle_.erase(at);
    return multi;
}

void MultiPool::giveBack(std::unique_ptr<PooledMulti> multi) {
    std::unique_ptr<PooledMulti> surplus;  // closed after the lock is released
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(multi));
    // With 17 idle handles, the front one, the oldest, is moved out and dropped.
    if (idle_.size() > kMaxIdle) {
        surplus = std::move(idle_.front());
        idle_.erase(idle_.begin());
    }
}

MultiPool& multiPool() {
    static auto* pool = new MultiPool;  // never torn down, like the shares
    return *pool;
}

}  // namespace pindora::inet
