#pragma once
// Owned libcurl handles for the transport: each is cleaned up when it goes.

#include <curl/curl.h>

#include <memory>
#include <string>

namespace pindora::inet {

struct EasyCleanup {
    void operator()(CURL* easy) const noexcept { curl_easy_cleanup(easy); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const noexcept { curl_multi_cleanup(multi); }
};
struct ShareCleanup {
    void operator()(CURLSH* share) const noexcept { curl_share_cleanup(share); }
};
struct HeaderListCleanup {
    void operator()(curl_slist* lines) const noexcept { curl_slist_free_all(lines); }
};

using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using MultiHandle = std::unique_ptr<CURLM, MultiCleanup>;
using ShareHandle = std::unique_ptr<CURLSH, ShareCleanup>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListCleanup>;

// Appends a copy of `line` to the list; false, with the list unchanged, when out of memory.
inline bool appendLine(HeaderList& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) return false;
    (void)list.release();  // `grown` is the same list, longer by one line (or the new one-line list)
    list.reset(grown);
    return true;
}

}  // namespace pindora::inet
