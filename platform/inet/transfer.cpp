// A send's transfer over libcurl: configure, perform and collect.
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/inet/curl_handles.h"
#include "platform/inet/handles.h"
#include "platform/inet/multi_pool.h"
#include "platform/log/log.h"

namespace pindora::inet {

static_assert(kFailureCouldNotConnect == CURLE_COULDNT_CONNECT);
static_assert(kFailureTimedOut == CURLE_OPERATION_TIMEDOUT);
static_assert(kFailureCancelled == CURLE_ABORTED_BY_CALLBACK);
static_assert(kFailureBodyTooLarge == CURLE_FILESIZE_EXCEEDED);
static_assert(kFailureTooManyRedirects == CURLE_TOO_MANY_REDIRECTS);
static_assert(kFailureCertificate == CURLE_PEER_FAILED_VERIFICATION);

namespace {

// ---- process-wide libcurl state -------------------------------------------------------------

constexpr long kMaxRedirects = 20;
constexpr int kPollMilliseconds = 1000;  // a stop wakes the poll earlier

// A libcurl share with a mutex per lock data kind. `failure` says why libcurl refused to set it
// up; a request that would use it then fails with that reason.
struct Share {
    ShareHandle handle;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
    std::string failure;
};

void lockShare(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<Share*>(user)->locks[static_cast<std::size_t>(data) % CURL_LOCK_DATA_LAST].lock();
}
void unlockShare(CURL*, curl_lock_data data, void* user) {
    static_cast<Share*>(user)->locks[static_cast<std::size_t>(data) % CURL_LOCK_DATA_LAST].unlock();
}

CURLSHcode setUpShare(Share& share, bool cookies) {
    CURLSH* handle = share.handle.get();
    CURLSHcode result = curl_share_setopt(handle, CURLSHOPT_LOCKFUNC, lockShare);
    if (result == CURLSHE_OK) result = curl_share_setopt(handle, CURLSHOPT_UNLOCKFUNC, unlockShare);
    if (result == CURLSHE_OK) result = curl_share_setopt(handle, CURLSHOPT_USERDATA, &share);
    if (result == CURLSHE_OK && cookies) result = curl_share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    if (result == CURLSHE_OK) result = curl_share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    if (result == CURLSHE_OK) result = curl_share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    return result;
}

std::unique_ptr<Share> makeShare(bool cookies) {
    auto share = std::make_unique<Share>();
    share->handle.reset(curl_share_init());
    if (!share->handle) {
        share->failure = "libcurl could not create the shared cookie and DNS store";
        return share;
    }
    const CURLSHcode result = setUpShare(*share, cookies);
    if (result != CURLSHE_OK)
        share->failure = std::string("shared cookie and DNS store: ") + curl_share_strerror(result);
    return share;
}

// Never torn down: worker threads may still run while static destructors run.
struct Global {
    CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    std::unique_ptr<Share> withCookies = makeShare(true);
    std::unique_ptr<Share> withoutCookies = makeShare(false);
};

Global& global() {
    static auto* g = new Global;  // thread-safe one-time initialisation
    return *g;
}

std::string headerName(std::string_view line) {
    auto colon = line.find_first_of(":;");
    std::string name(line.substr(0, colon == std::string_view::npos ? line.size() : colon));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    std::string_view line(data, size * count);
    // A new status line starts a new response (a followed redirect, an interim 1xx): only
    // the final response's lines are kept.
    if (line.starts_with("HTTP/")) {
        request->headers.clear();
        request->haveHeaders = true;
    }
    request->headers.append(line);
    return size * count;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    std::size_t n = size * count;
    if (request->maxBody > 0 && static_cast<std::int64_t>(request->body.size() + n) > request->maxBody) {
        request->bodyTooLarge = true;
        return 0;  // aborts the transfer (CURLE_WRITE_ERROR)
    }
    request->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

// ---- one send: configure, perform, collect ----------------------------------------------------

// A send's transfer: the easy handle and everything it points at, alive until it has ended.
struct Transfer {
    explicit Transfer(Request& r);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    Transfer(Transfer&&) = delete;
    Transfer& operator=(Transfer&&) = delete;
    ~Transfer() = default;

    // Keeps `text` as the reason of a failure with `code`; returns `code`.
    CURLcode fail(CURLcode code, std::string text) {
        reason = std::move(text);
        return code;
    }

    Request& request;
    const Session& session;
    const Limits limit = limits();
    const bool secure;
    std::string url;
    std::string proxy;   // "" = direct
    std::string origin;  // "scheme://host:port proxy": which pooled connections suit it
    std::stop_token stop = currentStopToken();
    EasyHandle easy;
    HeaderList lines;
    std::array<char, CURL_ERROR_SIZE> errorText{};  // libcurl's words on a failure
    std::string reason;                             // ours, where libcurl's would not say it
    std::string trustedCertificates;                // "" = the system's
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// The certificate bundle the user named, as curl's tool takes it: CURL_CA_BUNDLE, else
// SSL_CERT_FILE; "" when neither is set.
std::string namedCertificateBundle() {
    for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

Transfer::Transfer(Request& r) : request(r), session(*r.connection->session), secure((r.flags & kSecure) != 0) {
    std::string host = r.connection->host;
    if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
    const std::string scheme = secure ? "https://" : "http://";
    const std::string authority = scheme + host + ":" + std::to_string(r.connection->port);
    url = authority + r.path;
    proxy = secure ? session.httpsProxy : session.httpProxy;
    origin = authority + " " + proxy;
    request.maxBody = limit.maxBodyBytes;
    trustedCertificates = namedCertificateBundle();
}

// Sets options in order until libcurl refuses one; that one's code and name are the result.
class Options {
public:
    explicit Options(CURL* easy) : easy_(easy) {}

    template <typename Value>
    Options& set(CURLoption option, Value value) {
        if (result_ == CURLE_OK) {
            result_ = curl_easy_setopt(easy_, option, value);
            if (result_ != CURLE_OK) refused_ = option;
        }
        return *this;
    }
    CURLcode result() const { return result_; }
    std::string reason() const {
        const curl_easyoption* option = curl_easy_option_by_id(refused_);
        const std::string name = option != nullptr ? option->name : std::to_string(refused_);
        return "libcurl refused the option " + name + ": " + curl_easy_strerror(result_);
    }

private:
    CURL* easy_;
    CURLcode result_ = CURLE_OK;
    CURLoption refused_{};
};

void setBasics(Options& options, Transfer& t) {
    options.set(CURLOPT_ERRORBUFFER, t.errorText.data())
        .set(CURLOPT_URL, t.url.c_str())
        .set(CURLOPT_PROTOCOLS_STR, "http,https")
        .set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1))
        .set(CURLOPT_NOSIGNAL, 1L)
        .set(CURLOPT_TCP_KEEPALIVE, 1L)
        .set(CURLOPT_HEADERFUNCTION, onHeader)
        .set(CURLOPT_HEADERDATA, &t.request)
        .set(CURLOPT_WRITEFUNCTION, onBody)
        .set(CURLOPT_WRITEDATA, &t.request)
        .set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L)
        .set(CURLOPT_NOPROGRESS, 0L)
        .set(CURLOPT_XFERINFOFUNCTION, onProgress)
        .set(CURLOPT_XFERINFODATA, &t.stop)
        .set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.limit.connectTimeout.count()));
    const auto stallSeconds = std::chrono::ceil<std::chrono::seconds>(t.limit.stallTimeout).count();
    if (stallSeconds > 0) {
        options.set(CURLOPT_LOW_SPEED_LIMIT, 1L).set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallSeconds));
    }
    if (t.limit.deadline.count() > 0) options.set(CURLOPT_TIMEOUT_MS, static_cast<long>(t.limit.deadline.count()));
    if (t.limit.maxBodyBytes > 0) {
        options.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit.maxBodyBytes));
    }
}

// Verification is on whatever libcurl's defaults are; a named bundle replaces the system's.
void setTrust(Options& options, const Transfer& t) {
    options.set(CURLOPT_SSL_VERIFYPEER, 1L).set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.trustedCertificates.empty()) options.set(CURLOPT_CAINFO, t.trustedCertificates.c_str());
}

// Proxy, cookie store and redirects.
void setRoute(Options& options, const Transfer& t, const Share& share) {
    // "" switches off the proxy environment variables too (a direct session is direct).
    options.set(CURLOPT_PROXY, t.proxy.c_str());
    if (!t.proxy.empty()) options.set(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    options.set(CURLOPT_SHARE, share.handle.get());
    // The process-wide store, unless switched off for this request.
    if ((t.request.flags & kNoCookies) == 0) options.set(CURLOPT_COOKIEFILE, "");
    if ((t.request.flags & kNoAutoRedirect) != 0) {
        options.set(CURLOPT_FOLLOWLOCATION, 0L);
    } else {
        options.set(CURLOPT_FOLLOWLOCATION, 1L)
            .set(CURLOPT_MAXREDIRS, kMaxRedirects)
            .set(CURLOPT_REDIR_PROTOCOLS_STR, t.secure ? "https" : "http,https");
    }
}

struct HeaderLines {
    HeaderList list;
    bool hasAgent = false;
    bool complete = true;  // false when memory ran out on the way
};

// The header block as libcurl's list, line by line, in order. An empty value is sent as "Name:"
// (libcurl's "Name;" form); libcurl's own Accept and Expect lines are removed unless the block
// has them.
HeaderLines headerLines(std::string_view block) {
    HeaderLines out;
    bool hasAccept = false;
    bool hasExpect = false;
    for (std::size_t at = 0; at <= block.size();) {
        std::size_t end = block.find("\r\n", at);
        if (end == std::string_view::npos) end = block.size();
        std::string line(block.substr(at, end - at));
        at = end + 2;
        if (line.empty()) continue;
        const std::string name = headerName(line);
        out.hasAgent = out.hasAgent || name == "user-agent";
        hasAccept = hasAccept || name == "accept";
        hasExpect = hasExpect || name == "expect";
        auto colon = line.find(':');
        if (colon != std::string::npos && line.find_first_not_of(" \t", colon + 1) == std::string::npos)
            line = line.substr(0, colon) + ";";
        out.complete = out.complete && appendLine(out.list, line);
    }
    if (!hasAccept) out.complete = out.complete && appendLine(out.list, "Accept:");
    if (!hasExpect) out.complete = out.complete && appendLine(out.list, "Expect:");
    return out;
}

void setVerbAndBody(Options& options, const Request& request, const std::string* body) {
    if (request.verb == "POST") {
        options.set(CURLOPT_POST, 1L)
            .set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body != nullptr ? body->size() : 0))
            .set(CURLOPT_POSTFIELDS, body != nullptr ? body->data() : "");
    } else if (body != nullptr) {
        options.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()))
            .set(CURLOPT_POSTFIELDS, body->data())
            .set(CURLOPT_CUSTOMREQUEST, request.verb.c_str());
    } else {
        options.set(CURLOPT_HTTPGET, 1L);
        if (request.verb != "GET") options.set(CURLOPT_CUSTOMREQUEST, request.verb.c_str());
    }
}

CURLcode configure(Transfer& t, std::string_view headerBlock, const std::string* body) {
    const Global& g = global();
    if (g.init != CURLE_OK) return g.init;
    const Share& share = (t.request.flags & kNoCookies) != 0 ? *g.withoutCookies : *g.withCookies;
    if (!share.failure.empty()) return t.fail(CURLE_FAILED_INIT, share.failure);
    t.easy.reset(curl_easy_init());
    if (!t.easy) return t.fail(CURLE_FAILED_INIT, "libcurl could not create a transfer");
    HeaderLines header = headerLines(headerBlock);
    if (!header.complete) return t.fail(CURLE_OUT_OF_MEMORY, "out of memory for the header lines");
    t.lines = std::move(header.list);

    Options options(t.easy.get());
    setBasics(options, t);
    setRoute(options, t, share);
    setTrust(options, t);
    options.set(CURLOPT_HTTPHEADER, t.lines.get());
    if (!header.hasAgent) options.set(CURLOPT_USERAGENT, t.session.agent.c_str());
    setVerbAndBody(options, t.request, body);
    if (options.result() != CURLE_OK) return t.fail(options.result(), options.reason());
    return CURLE_OK;
}

CURLcode poolFailure(Transfer& t, CURLMcode code) {
    return t.fail(CURLE_FAILED_INIT, std::string("connection pool: ") + curl_multi_strerror(code));
}

// The transfer's result once libcurl reports it done.
std::optional<CURLcode> finished(CURLM* multi, CURL* easy) {
    int queued = 0;
    std::optional<CURLcode> result;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    }
    return result;
}

// Runs the transfer on `pooled` until it ends, fails or its stop token is stopped.
CURLcode runOn(PooledMulti& pooled, Transfer& t) {
    CURLM* multi = pooled.multi.get();
    const CURLMcode added = curl_multi_add_handle(multi, t.easy.get());
    if (added != CURLM_OK) return poolFailure(t, added);
    // Taken off the pooled handle however the transfer ends.
    const auto detach = [&](CURLcode result) {
        const CURLMcode removed = curl_multi_remove_handle(multi, t.easy.get());
        return result == CURLE_OK && removed != CURLM_OK ? poolFailure(t, removed) : result;
    };
    for (;;) {
        if (t.stop.stop_requested()) return detach(CURLE_ABORTED_BY_CALLBACK);
        int running = 0;
        const CURLMcode step = curl_multi_perform(multi, &running);
        if (step != CURLM_OK) return detach(poolFailure(t, step));
        if (const std::optional<CURLcode> result = finished(multi, t.easy.get())) return detach(*result);
        if (running == 0) return detach(t.fail(CURLE_GOT_NOTHING, "the transfer ended without a result"));
        const CURLMcode waited = curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        if (waited != CURLM_OK) return detach(poolFailure(t, waited));
    }
}

// The transfer, on a pooled multi handle of its own so that a stop can wake its wait.
CURLcode perform(Transfer& t) {
    if (t.stop.stop_requested()) return CURLE_ABORTED_BY_CALLBACK;
    std::unique_ptr<PooledMulti> pooled = multiPool().checkOut(t.origin);
    if (!pooled->failure.empty()) return t.fail(CURLE_FAILED_INIT, pooled->failure);
    CURLcode result = CURLE_OK;
    {
        // A failed wake-up only delays the stop until the poll's timeout.
        std::stop_callback wake(t.stop, [&pooled] { (void)curl_multi_wakeup(pooled->multi.get()); });
        result = runOn(*pooled, t);
    }
    pooled->origin = t.origin;
    multiPool().giveBack(std::move(pooled));
    return result;
}

// Which time limit ended the transfer, with libcurl's words beside it.
std::string timeoutReason(const Transfer& t) {
    const auto ms = [](std::chrono::milliseconds limit) { return std::to_string(limit.count()) + " ms"; };
    std::string words = t.errorText.front() != '\0' ? t.errorText.data() : "timed out";
    // libcurl names the limit in its words ("Operation too slow" for the stall, "Operation timed
    // out" for the whole transfer); its clock and ours may differ by a tick at the deadline.
    if (std::string_view(words).starts_with("Operation too slow"))
        return "no progress for the stall limit of " + ms(t.limit.stallTimeout) + " (" + words + ")";
    const auto elapsed = std::chrono::steady_clock::now() - t.started;
    const bool deadlinePassed =
        std::string_view(words).starts_with("Operation timed out") || elapsed >= t.limit.deadline;
    if (t.limit.deadline.count() > 0 && deadlinePassed)
        return "the deadline of " + ms(t.limit.deadline) + " passed (" + words + ")";
    return words;
}

SendFailure failureOf(CURLcode result, const Transfer& t) {
    if (t.request.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        return {CURLE_FILESIZE_EXCEEDED,
                "the body is larger than the limit of " + std::to_string(t.limit.maxBodyBytes) + " bytes"};
    }
    if (result == CURLE_ABORTED_BY_CALLBACK && t.stop.stop_requested()) return {result, "the transfer was cancelled"};
    if (result == CURLE_OPERATION_TIMEDOUT) return {result, timeoutReason(t)};
    if (!t.reason.empty()) return {result, t.reason};
    if (t.errorText.front() != '\0') return {result, t.errorText.data()};
    return {result, curl_easy_strerror(result)};
}

bool collect(Transfer& t, CURLcode result) {
    Request& request = t.request;
    request.ok = result == CURLE_OK;
    if (request.ok) return true;
    request.body.clear();
    request.headers.clear();
    request.haveHeaders = false;
    request.failure = failureOf(result, t);
    return false;
}

}  // namespace

bool runTransfer(Request& request, std::string_view headerBlock, const std::string* body) {
    const auto started = std::chrono::steady_clock::now();
    Transfer transfer(request);
    CURLcode result = configure(transfer, headerBlock, body);
    if (result == CURLE_OK) result = perform(transfer);
    long status = 0;
    if (transfer.easy) (void)curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    const bool ok = collect(transfer, result);
    log::logRequest({request.verb, transfer.url, status, request.body.size(),
                     std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started),
                     request.failure.text});
    return ok;
}

}  // namespace pindora::inet
