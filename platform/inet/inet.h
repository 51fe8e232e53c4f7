#pragma once
// platform/inet: the HTTP transport under the request routines, over libcurl.
//
// The operations mirror the transport steps of the request routine (open session, connect, open request,
// send, read body, raw headers, close), in our own terms. The handles are owned: each closes
// itself when it goes, and a request must go before its connection, a connection before its
// session (declared in the order they are opened, they go in the right order). Like the
// platform's, opening a session, a connection or a request never reaches the network: a host
// that does not resolve or refuses shows up at the send, which then leaves no body and no raw
// headers, and keeps the reason (sendFailure).
//
// Flag word (the same bits as the platform's):
//   kReload, kNeedFile            no response is taken from a cache (libcurl keeps none);
//   kNoCookies                    the process-wide cookie store is neither read nor written;
//   kNoAutoRedirect               redirects are handed back; without it the transport follows
//                                 them itself (at most 20), http to https included;
//   kSecure                       TLS (https); a secure request follows redirects to https only;
//   kIgnoreRedirectToHttps        accepted; following http -> https is the default anyway.
//
// Process-wide state: curl_global_init runs once; one libcurl share holds the cookie store
// (CURL_LOCK_DATA_COOKIE) together with the DNS cache and TLS sessions, with a mutex per lock
// data kind; requests with kNoCookies use a second share without the cookie store. Connections
// are kept alive and reused across requests and threads: a process-wide pool of idle libcurl
// multi handles, each keeping its connections; a transfer checks one out (preferably one whose
// last transfer went to the same scheme, host, port and proxy), runs on it alone and gives it
// back. A handle and its connections thus serve one thread at a time (libcurl 7.88 documents
// CURL_LOCK_DATA_CONNECT as unsafe across concurrent threads, so connections are not put into
// the shared object), and transfers running at once use connections of their own.
//
// Thread safety: every operation may be called from several threads at once, each on its own
// handles. A handle is used by one thread at a time.
//
// Limits (see Limits): a transfer with no progress for `stallTimeout` (30 s) fails, a transfer
// still running after `deadline` (3 min, redirects included) fails however steadily it trickles,
// a body over `maxBodyBytes` (32 MiB) fails; all are set process-wide with setLimits.
//
// TLS: the server's certificate and host name are always verified; nothing switches that off.
// The trusted certificates are the system's, or the bundle named by CURL_CA_BUNDLE or else
// SSL_CERT_FILE (read at each send), as curl's command line tool takes them.
//
// Cancellation: a std::stop_token installed for the current thread with ScopedStopToken aborts
// at once (within milliseconds, also while waiting for a slow server) every transfer the thread
// runs under it once a stop is requested, from any thread. A cancelled send fails like an
// unreachable host: no body, no raw headers.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

namespace pindora::inet {

inline constexpr std::uint32_t kReload = 0x80000000u;
inline constexpr std::uint32_t kNeedFile = 0x00000010u;
inline constexpr std::uint32_t kNoCookies = 0x00080000u;
inline constexpr std::uint32_t kNoAutoRedirect = 0x00200000u;
inline constexpr std::uint32_t kSecure = 0x00800000u;
inline constexpr std::uint32_t kIgnoreRedirectToHttps = 0x00004000u;

struct Session;
struct Connection;
struct Request;

// Closes a handle; the owned handles below call it.
struct Closer {
    void operator()(Session* session) const noexcept;
    void operator()(Connection* connection) const noexcept;
    void operator()(Request* request) const noexcept;
};
using SessionHandle = std::unique_ptr<Session, Closer>;
using ConnectionHandle = std::unique_ptr<Connection, Closer>;
using RequestHandle = std::unique_ptr<Request, Closer>;

// agent: the User-Agent text. proxyList: empty for a direct session; otherwise entries
// separated by blanks, "http=host:port" naming the HTTP proxy for http requests ("https=" for
// https requests; an entry without "=" serves both). Never null.
SessionHandle openSession(std::string_view agent, std::string_view proxyList);
// Null for an empty host or a port outside 1..65535. Does not reach the server. The connection
// refers to `session`, which must outlive it.
ConnectionHandle connect(Session& session, std::string_view host, int port);
// verb "GET"/"POST"/..., path with query ("/..."), version "HTTP/1.1". Null on a bad argument.
// The request refers to `connection`, which must outlive it.
RequestHandle openRequest(Connection& connection, std::string_view verb, std::string_view path,
                          std::string_view version, std::uint32_t flags);

// Sends the header block (lines separated by CR LF, no line break at its end) as given, in its
// order, plus Host and Content-Length; the session's agent is the User-Agent unless the block
// has its own line. `body` null: no body (a POST then sends an empty one); otherwise the body
// is sent (a verb other than POST keeps its verb). Runs the whole transfer. Returns false when
// the transfer failed (unresolved host, refused, reset, stalled, past the deadline, too large,
// cancelled, an untrusted certificate, an option the transport refused); then the request has no body and no raw
// headers, and sendFailure tells why. A request is sent once: a second send returns false and changes nothing.
bool send(Request& request, std::string_view headerBlock, const std::string* body);

// Why a send failed, kept on its request for whoever reports it.
struct SendFailure {
    int code = 0;      // the transport library's result code; 0 when the send succeeded or has not run
    std::string text;  // what went wrong, in words; empty when code is 0
};
const SendFailure& sendFailure(const Request& request);
// The codes of the failures the program tells apart.
inline constexpr int kFailureCouldNotConnect = 7;    // refused or unreachable
inline constexpr int kFailureTimedOut = 28;          // the connect timeout, the stall limit or the deadline
inline constexpr int kFailureCancelled = 42;         // the thread's stop token was stopped
inline constexpr int kFailureTooManyRedirects = 47;  // the transport's redirect chain is over 20
inline constexpr int kFailureBodyTooLarge = 63;      // the body is over maxBodyBytes
inline constexpr int kFailureCertificate = 60;       // the server's certificate is not trusted

// Copies up to `capacity` further body bytes into `buffer`; 0 at the end or after a failure.
std::size_t readBody(Request& request, char* buffer, std::size_t capacity);

// The status line and header lines of the final response (after automatic redirects), each
// ended by CR LF, then the empty line's CR LF, zero-ended in `buffer`. False (buffer untouched)
// when there are no headers or when text and zero do not fit into `capacity` bytes.
bool rawHeaders(const Request& request, char* buffer, std::size_t capacity);

inline constexpr std::chrono::milliseconds kDefaultStallTimeout{30000};
inline constexpr std::chrono::milliseconds kDefaultConnectTimeout{30000};
inline constexpr std::chrono::milliseconds kDefaultDeadline{180000};
inline constexpr std::int64_t kDefaultMaxBodyBytes = std::int64_t{32} * 1024 * 1024;

struct Limits {
    std::chrono::milliseconds stallTimeout = kDefaultStallTimeout;  // no progress for this long: fail
    std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds deadline = kDefaultDeadline;  // the whole transfer; 0 = none
    std::int64_t maxBodyBytes = kDefaultMaxBodyBytes;       // larger bodies fail
};
void setLimits(const Limits& limits);
Limits limits();

// Installs `token` for the current thread for the guard's lifetime (the previous one returns
// afterwards). Every send on this thread, and so every webRequestText/webRequestBytes, runs
// under it: a stop requested on its source aborts the transfer under way and fails the later
// ones at their start.
class ScopedStopToken {
public:
    explicit ScopedStopToken(std::stop_token token);
    ~ScopedStopToken();
    ScopedStopToken(const ScopedStopToken&) = delete;
    ScopedStopToken& operator=(const ScopedStopToken&) = delete;
    ScopedStopToken(ScopedStopToken&&) = delete;
    ScopedStopToken& operator=(ScopedStopToken&&) = delete;

private:
    std::stop_token previous_;
};

}  // namespace pindora::inet
