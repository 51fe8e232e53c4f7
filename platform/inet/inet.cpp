/*
 * Implements the transport's handle operations: creating sessions, connections and requests with
 * argument checks, parsing the proxy list, allowing one send per request, and copying out the
 * received body and headers. The transfer itself is done by runTransfer, which fills in the
 * request's ok flag, headers, body and failure. The read functions here only consult those fields.
 * The process-wide limits sit behind a mutex. The stop token is per thread and is swapped in and
 * out by ScopedStopToken.
 */
#include "platform/inet/inet.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/inet/handles.h"

namespace pindora::inet {

void Closer::operator()(Session* session) const noexcept { delete session; }
void Closer::operator()(Connection* connection) const noexcept { delete connection; }
void Closer::operator()(Request* request) const noexcept { delete request; }

namespace {

// Guards currentLimits so setLimits and limits may run on different threads; limits hands out a
// copy.
std::mutex limitsMutex;
Limits currentLimits;

// A default-constructed token has no stop state, so a thread with no guard is never stopped.
thread_local std::stop_token threadStopToken;

// Compares ASCII letters case-insensitively; the unsigned char casts keep negative char values out
// of tolower.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace

// ---- cancellation and limits ------------------------------------------------------------------

ScopedStopToken::ScopedStopToken(std::stop_token token) : previous_(std::move(threadStopToken)) {
    // The old token was moved into previous_ first, and the destructor restores it, so nested
    // guards stack.
    threadStopToken = std::move(token);
}
ScopedStopToken::~ScopedStopToken() { threadStopToken = std::move(previous_); }

std::stop_token currentStopToken() { return threadStopToken; }

void setLimits(const Limits& limits) {
    std::lock_guard lock(limitsMutex);
    currentLimits = limits;
}
Limits limits() {
    std::lock_guard lock(limitsMutex);
    return currentLimits;
}

// ---- the operations -------------------------------------------------------------------------

SessionHandle openSession(std::string_view agent, std::string_view proxyList) {
    SessionHandle session(new Session);
    session->agent = std::string(agent);
    std::size_t at = 0;
    // Example: "http=a:1 https=b:2" sets the two proxies separately, and "c:3" sets both. Later
    // entries overwrite earlier ones. Repeated blanks yield empty entries, which are skipped. An
    // entry with "=" but another prefix, such as "ftp=x", is ignored.
    while (at < proxyList.size()) {
        std::size_t end = proxyList.find(' ', at);
        if (end == std::string_view::npos) end = proxyList.size();
        std::string_view entry = proxyList.substr(at, end - at);
        // After the last entry, at passes the end and the loop stops.
        at = end + 1;
        if (entry.empty()) continue;
        auto equals = entry.find('=');
        if (equals == std::string_view::npos) {
            session->httpProxy = session->httpsProxy = std::string(entry);
        } else if (startsWithNoCase(entry, "http=")) {
            session->httpProxy = std::string(entry.substr(equals + 1));
        } else if (startsWithNoCase(entry, "https=")) {
            session->httpsProxy = std::string(entry.substr(equals + 1));
        }
    }
    return session;
}

ConnectionHandle connect(Session& session, std::string_view host, int port) {
    constexpr int kHighestPort = 65535;
    if (host.empty() || port < 1 || port > kHighestPort) return nullptr;
    return ConnectionHandle(new Connection{.session = &session, .host = std::string(host), .port = port});
}

RequestHandle openRequest(Connection& connection, std::string_view verb, std::string_view path,
                          std::string_view /*version: always HTTP/1.1*/, std::uint32_t flags) {
    // The path must start with "/"; the verb is not checked beyond being non-empty.
    if (verb.empty() || path.empty() || path.front() != '/') return nullptr;
    RequestHandle request(new Request);
    request->connection = &connection;
    request->verb = std::string(verb);
    request->path = std::string(path);
    request->flags = flags;
    return request;
}

bool send(Request& request, std::string_view headerBlock, const std::string* body) {
    // The request is marked sent before the transfer runs, so a failed transfer cannot be retried
    // on the same request.
    if (request.sent) return false;
    request.sent = true;
    return runTransfer(request, headerBlock, body);
}

const SendFailure& sendFailure(const Request& request) { return request.failure; }

std::size_t readBody(Request& request, char* buffer, std::size_t capacity) {
    // A failed send yields nothing. readAt is a cursor: with a 10-byte body, readAt 8 and capacity
    // 4, 2 bytes are copied and readAt becomes 10.
    if (!request.ok || request.readAt >= request.body.size()) return 0;
    const std::size_t n = std::min(capacity, request.body.size() - request.readAt);
    std::copy_n(request.body.data() + request.readAt, n, buffer);
    request.readAt += n;
    return n;
}

bool rawHeaders(const Request& request, char* buffer, std::size_t capacity) {
    if (!request.ok || !request.haveHeaders) return false;
    // One byte is reserved for the terminating zero: 100 bytes of header text need a capacity of
    // 101.
    if (request.headers.size() + 1 > capacity) return false;
    std::copy_n(request.headers.data(), request.headers.size(), buffer);
    buffer[request.headers.size()] = '\0';
    return true;
}

}  // namespace pindora::inet
