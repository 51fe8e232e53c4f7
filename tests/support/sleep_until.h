#pragma once
// A bounded wait for conditions that other threads or processes make true, for tests with or
// without Qt. The condition is read once per round and the reading that ends the wait is its
// answer: loads change state from threads of their own, so a second reading might not agree with
// the one that ended the wait.

#include <chrono>
#include <thread>

namespace pindora {

inline constexpr std::chrono::milliseconds kTestWaitLimit{15000};

// Sleeps `interval` between readings: short for a flag in memory, longer where each reading
// asks another process (an X server, a screenshot).
template <typename Condition>
bool sleepUntil(Condition done, std::chrono::milliseconds limit = kTestWaitLimit,
                std::chrono::milliseconds interval = std::chrono::milliseconds(2)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace pindora
