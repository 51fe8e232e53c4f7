#pragma once
// platform/log: the program's diagnostic lines on stderr, one line a request or a feed load.
//
// Two logging categories, "pindora.net" and "pindora.feed", are off by default; --verbose
// (enableVerbose) or QT_LOGGING_RULES (e.g. "pindora.*=true") switches them on, and
// QT_LOGGING_RULES has the last word. The program writes no log file. Safe to call from any
// thread; a line is written whole.

#include <chrono>
#include <cstddef>
#include <string_view>

namespace pindora::log {

// Switches both categories on.
void enableVerbose();

// One finished HTTP transfer.
struct RequestRecord {
    std::string_view method;
    std::string_view address;
    long status = 0;  // the final response's status; 0 when there was none
    std::size_t bytes = 0;
    std::chrono::milliseconds elapsed{0};
    std::string_view reason;  // why it failed; empty when it succeeded
};

// "pindora.net: GET <address> status=200 bytes=512 ms=8 reason=<reason>" when pindora.net is on.
void logRequest(const RequestRecord& record);

// "pindora.feed: page=<page> outcome=<outcome> <detail>" when pindora.feed is on.
void logFeedLoad(int page, std::string_view outcome, std::string_view detail);

}  // namespace pindora::log
