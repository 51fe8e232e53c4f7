/*
 * Runs the demo forum as an HTTP server built on httplib, with an optional HTTPS server, and
 * serves the pages that content.cpp builds. The plain server replaces httplib's connection loop.
 * Each connection reads whole requests off the socket, logs their bytes and checks the target
 * against the registered fault prefixes. Only then does it pass the stored copy to process_request
 * through the Stream. A handler reaches its connection through the thread_local currentConnection,
 * which lets it swap the response for raw bytes or ask for a reset. The TLS server shares the
 * routes through install but logs through httplib's logger after answering, and the log, the fault
 * list and the https-move settings each have their own mutex.
 */
#include "tools/demo-forum/demo_forum.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "tools/demo-forum/content.h"

namespace pindora::demo {
namespace {

// What a handler may ask of the connection it runs on (the handler runs on the connection's
// thread, inside process_request).
struct ConnectionControl {
    // When set, the first write of the response sends these bytes instead, and every later write
    // is swallowed.
    std::optional<std::string> raw;  // written byte for byte instead of httplib's response
    // Keeps the raw bytes from going out twice, since httplib may call write several times for one
    // response.
    bool rawSent = false;
    bool reset = false;  // close with RST, write nothing
};
// Set only around process_request on the plain server's connection thread and null everywhere
// else, including on TLS threads. Handlers use this to tell the two servers apart.
thread_local ConnectionControl* currentConnection = nullptr;

// True only when the event is ready within the timeout; a timeout and a poll error both give
// false.
bool waitFor(int socket, short events, int timeoutMs) {
    pollfd p{socket, events, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

// Loops because send may take fewer bytes than offered. MSG_NOSIGNAL keeps a closed peer from
// raising SIGPIPE, so that failure shows up as a false return.
bool sendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::send(socket, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string peerText(int socket, bool local, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    int rc = local ? getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length)
                   : getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port = 0;
    if (rc != 0 || address.ss_family != AF_INET) return {};
    auto* in = reinterpret_cast<sockaddr_in*>(&address);
    port = ntohs(in->sin_port);
    unsigned a = ntohl(in->sin_addr.s_addr);
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 255) + "." + std::to_string((a >> 8) & 255) +
           "." + std::to_string(a & 255);
}

// "host:port", an IPv6 host in brackets.
std::string authority(const std::string& host, int port) {
    // A colon marks an IPv6 literal, so "::1" with port 8080 becomes "[::1]:8080".
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

struct DemoForum::Impl {
    // httplib's server with our own connection loop: it reads through a stream that records the
    // request bytes (so the log keeps the header lines in order) and lets a handler replace the
    // response by raw bytes or a reset.
    class Server : public httplib::Server {
    public:
        explicit Server(Impl& owner) : owner_(owner) {}

    private:
        class Stream : public httplib::Stream {
        public:
            Stream(Server& server, int socket, ConnectionControl& control)
                : server_(server), socket_(socket), control_(control), connectionId_(++server.owner_.connections) {}
            // Readable only while the stored request has unread bytes; httplib never waits on the
            // socket for input.
            bool is_readable() const override { return readAt_ < request_.size(); }
            bool is_writable() const override { return waitFor(socket_, POLLOUT, 5000); }
            // httplib reads the request from the copy that readRequest() took off the socket.
            ssize_t read(char* ptr, size_t size) override {
                // Never touches the socket; returns 0 at the end of the stored copy.
                std::size_t n = std::min(size, request_.size() - readAt_);
                if (n == 0) return 0;
                std::memcpy(ptr, request_.data() + readAt_, n);
                readAt_ += n;
                return static_cast<ssize_t>(n);
            }
            ssize_t write(const char* ptr, size_t size) override {
                // During a reset every write reports success but sends nothing, so httplib
                // completes its response and no bytes reach the peer.
                if (control_.reset) return static_cast<ssize_t>(size);
                if (control_.raw) {
                    if (!control_.rawSent) {
                        control_.rawSent = true;
                        sendAll(socket_, control_.raw->data(), control_.raw->size());
                    }
                    return static_cast<ssize_t>(size);
                }
                // A failed send returns -1, which tells httplib the connection is broken.
                return sendAll(socket_, ptr, size) ? static_cast<ssize_t>(size) : -1;
            }
            void get_remote_ip_and_port(std::string& ip, int& port) const override {
                ip = peerText(socket_, false, port);
            }
            void get_local_ip_and_port(std::string& ip, int& port) const override {
                ip = peerText(socket_, true, port);
            }
            socket_t socket() const override { return socket_; }

            // The request's path and query, from its request line.
            std::string target() const {
                // The target lies between the first two spaces; a request line with fewer than two
                // spaces gives an empty string.
                auto first = request_.find(' ');
                auto second = request_.find(' ', first + 1);
                if (first == std::string::npos || second == std::string::npos) return {};
                return request_.substr(first + 1, second - first - 1);
            }

            // Takes one whole request (head, and a body of Content-Length bytes) off the socket
            // and logs it. A body httplib does not read (a GET with a body) is dropped with it.
            bool readRequest() {
                request_.clear();
                // Rewinding readAt_ with the clear makes httplib read each request from its start.
                readAt_ = 0;
                std::size_t headEnd;
                char buffer[8192];
                while ((headEnd = request_.find("\r\n\r\n")) == std::string::npos) {
                    // The head may grow to about 1 MiB (1 << 20 bytes), and each wait for more
                    // bytes is capped at 5 s. Passing either limit, or a closed socket, ends the
                    // connection.
                    if (request_.size() > 1 << 20 || !waitFor(socket_, POLLIN, 5000)) return false;
                    ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
                    if (n <= 0) return false;
                    request_.append(buffer, static_cast<std::size_t>(n));
                }
                std::size_t length = 0;
                // The head keeps its last CRLF, so every header line ends in CRLF for the loop
                // below.
                std::string head = request_.substr(0, headEnd + 2);
                for (std::size_t at = 0; at < head.size();) {
                    std::size_t end = head.find("\r\n", at);
                    std::string line = head.substr(at, end - at);
                    at = end + 2;
                    // Any capitalisation of "Content-Length:" matches. When the header repeats,
                    // the last one wins, and strtoul skips leading spaces and stops at the first
                    // non-digit.
                    if (line.size() > 15 && strncasecmp(line.c_str(), "Content-Length:", 15) == 0)
                        length = std::strtoul(line.c_str() + 15, nullptr, 10);
                }
                // For a head whose blank line starts at offset 100 and a Content-Length of 5,
                // total is 100 + 4 + 5 = 109 bytes.
                std::size_t total = headEnd + 4 + length;
                while (request_.size() < total) {
                    if (!waitFor(socket_, POLLIN, 5000)) return false;
                    // Asks for no more than the bytes still missing from the body.
                    ssize_t n = ::recv(socket_, buffer, std::min(sizeof buffer, total - request_.size()), 0);
                    if (n <= 0) return false;
                    request_.append(buffer, static_cast<std::size_t>(n));
                }
                // Only the first total bytes are logged.
                server_.owner_.log(request_.substr(0, total), connectionId_);
                return true;
            }

        private:
            Server& server_;
            int socket_;
            ConnectionControl& control_;
            std::string request_;
            std::size_t readAt_ = 0;
            int connectionId_;
        };

        bool process_and_close_socket(socket_t socket) override {
            ConnectionControl control;
            Stream stream(*this, socket, control);
            int noDelay = 1;
            // TCP_NODELAY sends small writes, such as the trickle bytes, at once instead of
            // holding them back.
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            // A kept-alive connection serves up to 100 requests and waits up to 5 s for the next.
            for (int count = 0; count < 100; ++count) {
                // Wait for the next request, watching for stop().
                bool readable = false;
                // Polls in 50 ms slices. stop() invalidates the listening socket, so it is noticed
                // within about 50 ms even on an idle kept-alive connection.
                for (int waited = 0; waited < 5000 && svr_sock_ != INVALID_SOCKET; waited += 50)
                    if ((readable = waitFor(socket, POLLIN, 50))) break;
                if (!readable) break;
                if (!stream.readRequest()) break;
                // Cleared for each request so that raw bytes or a reset from an earlier request
                // cannot carry over.
                control = ConnectionControl{};
                if (auto fault = owner_.faultFor(stream.target())) {
                    // A matching fault answers in place of httplib, and the connection always ends
                    // after it.
                    serveFault(socket, *fault, control);
                    break;
                }
                currentConnection = &control;
                bool closed = false;
                // count == 99 marks the 100th request as the last, so httplib answers it as
                // closing. The empty lambda leaves the parsed request unchanged.
                bool ok = process_request(stream, count == 99, closed, [](httplib::Request&) {});
                currentConnection = nullptr;
                // A raw answer carries Connection: close and a reset aborts, so either one ends
                // the loop.
                if (!ok || closed || control.raw || control.reset) break;
            }
            if (control.reset) {
                // A zero-second linger makes close send RST instead of FIN. Otherwise the write
                // side is shut down first so the peer sees a normal end of data.
                linger hard{1, 0};
                setsockopt(socket, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            } else {
                ::shutdown(socket, SHUT_WR);
            }
            ::close(socket);
            return true;
        }

        bool stopping() const { return svr_sock_ == INVALID_SOCKET; }

        // Writes the broken answer of `fault`; the connection is closed afterwards (reset when
        // control.reset is set).
        void serveFault(int socket, Fault fault, ConnectionControl& control) {
            // Declares 200000 body bytes; ResetMidBody and TruncatedBody send far fewer.
            const std::string declared =
                "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                "Content-Length: 200000\r\n\r\n";
            switch (fault) {
            case Fault::ResetMidBody:
                // Sends 64 KiB of the declared 200000 and waits 100 ms. The reset flag then makes
                // process_and_close_socket close with RST.
                sendAll(socket, (declared + std::string(64 * 1024, 'r')).data(), declared.size() + 64 * 1024);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                control.reset = true;
                break;
            case Fault::TruncatedBody:
                // Sends 1000 of the declared bytes and then closes normally, so the body arrives
                // short.
                sendAll(socket, (declared + std::string(1000, 't')).data(), declared.size() + 1000);
                break;
            case Fault::MalformedStatus: {
                const std::string reply = "HTPT/1.1 2OO Fine\r\nContent-Length: 5\r\n\r\nhello";
                sendAll(socket, reply.data(), reply.size());
                break;
            }
            case Fault::Stall: {
                // Silent until the client hangs up (recv returns 0 or fails) or the forum stops.
                char buffer[4096];
                // The 50 ms poll lets stop() end the wait; bytes the client sends are read and
                // dropped.
                while (!stopping()) {
                    if (!waitFor(socket, POLLIN, 50)) continue;
                    if (::recv(socket, buffer, sizeof buffer, 0) <= 0) break;
                }
                break;
            }
            case Fault::HugeBody: {
                const std::string head =
                    "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                    "Connection: close\r\n\r\n";
                if (!sendAll(socket, head.data(), head.size())) break;
                const std::string piece(64 * 1024, 'h');
                // Sends up to 4096 pieces of 64 KiB, 256 MiB in all, with no Content-Length. It
                // stops early when the client has not read for 5 s or the forum is stopping.
                for (int sent = 0; sent < 4096 && !stopping(); ++sent) {
                    if (!waitFor(socket, POLLOUT, 5000) || !sendAll(socket, piece.data(), piece.size())) break;
                }
                break;
            }
            case Fault::Trickle: {
                const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 200\r\n\r\n";
                if (!sendAll(socket, head.data(), head.size())) break;
                // Sends one byte about every 500 ms, so the 200 declared bytes take about 100 s.
                // The sleep is cut into 50 ms steps so stop() is noticed.
                for (int sent = 0; sent < 200 && !stopping(); ++sent) {
                    if (!sendAll(socket, "t", 1)) break;
                    for (int slept = 0; slept < 500 && !stopping(); slept += 50)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                break;
            }
            case Fault::NotImage:
            case Fault::PngBomb:
            case Fault::GifBomb: {
                const std::string body = faultPicture(fault);
                // GifBomb is labelled image/gif, and NotImage and PngBomb are both labelled
                // image/png.
                const std::string reply = std::string("HTTP/1.1 200 OK\r\nContent-Type: ") +
                                          (fault == Fault::GifBomb ? "image/gif" : "image/png") +
                                          "\r\nContent-Length: " + std::to_string(body.size()) +
                                          "\r\nConnection: close\r\n\r\n" + body;
                sendAll(socket, reply.data(), reply.size());
                break;
            }
            }
        }

        Impl& owner_;
    };

    // Members initialise in declaration order, so options is set before server, which keeps a
    // reference to this Impl.
    explicit Impl(DemoForumOptions o) : options(std::move(o)), server(*this) {}

    // Splits the logged bytes into a request line, header lines and a body. Bytes without a blank
    // line are all head and give an empty body.
    void log(const std::string& bytes, int connectionId) {
        LoggedRequest entry;
        entry.connection = connectionId;
        auto headEnd = bytes.find("\r\n\r\n");
        std::string head = bytes.substr(0, headEnd);
        entry.body = headEnd == std::string::npos ? std::string() : bytes.substr(headEnd + 4);
        std::size_t at = 0;
        bool first = true;
        // Uses <= so the last line, which has no CRLF after it in head, is taken too. "GET /
        // HTTP/1.1\r\nHost: x" gives one request line and one header line.
        while (at <= head.size()) {
            auto end = head.find("\r\n", at);
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(at, end - at);
            at = end + 2;
            if (first) {
                entry.requestLine = line;
                first = false;
            } else {
                entry.headerLines.push_back(line);
            }
        }
        // The method runs up to the first space and the target lies between the first and second
        // spaces. A line with no space is all method and leaves target empty.
        auto space = entry.requestLine.find(' ');
        entry.method = entry.requestLine.substr(0, space);
        if (space != std::string::npos) {
            auto second = entry.requestLine.find(' ', space + 1);
            entry.target = entry.requestLine.substr(
                space + 1, second == std::string::npos ? std::string::npos : second - space - 1);
        }
        std::lock_guard lock(logMutex);
        logged.push_back(std::move(entry));
    }

    std::optional<Fault> faultFor(const std::string& target) const {
        std::lock_guard lock(faultMutex);
        // Prefixes are tried in the order they were added, and the first one that starts the
        // target wins.
        for (const auto& [prefix, fault] : faults)
            if (target.rfind(prefix, 0) == 0) return fault;
        return std::nullopt;
    }

    // Appends Content-Length from the body size, and Connection: close, after the given headers.
    // Version "HTTP/1.1", status 301 and body "moved" give the line "HTTP/1.1 301 Moved
    // Permanently" and Content-Length: 5.
    static std::string rawResponse(const std::string& version, int status, const std::string& reason,
                                   const std::vector<std::string>& headers, const std::string& body) {
        std::string out = version + " " + std::to_string(status) + " " + reason + "\r\n";
        for (const auto& h : headers) out += h + "\r\n";
        out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        return out;
    }

    // A raw answer: byte for byte on the plain server; over TLS (no connection control) httplib
    // writes it with the same status, header lines and body, in its own status line.
    static void answerRaw(httplib::Response& res, const std::string& version, int status, const std::string& reason,
                          const std::vector<std::string>& headers, const std::string& body) {
        if (currentConnection != nullptr) {
            currentConnection->raw = rawResponse(version, status, reason, headers, body);
            return;
        }
        res.status = status;
        for (const auto& h : headers) {
            // The name is the text before the first colon; the value is the text after it, with
            // leading spaces removed.
            const auto colon = h.find(':');
            const auto value = h.find_first_not_of(' ', colon + 1);
            res.set_header(h.substr(0, colon), value == std::string::npos ? std::string() : h.substr(value));
        }
        res.body = body;
    }

    // The 301 that moves a plain request to the https server, when that mode is on.
    bool moveToHttps(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(moveMutex);
        // Redirects only on the plain server (currentConnection set), with a mode turned on and a
        // TLS port bound; otherwise routing carries on.
        if (currentConnection == nullptr || move == MoveToHttps::Off || tlsPort <= 0) return false;
        std::string location = "https://" + authority(options.host, tlsPort);
        // SameTarget keeps the path and query; the other mode sends the client to the https host's
        // root.
        if (move == MoveToHttps::SameTarget) location += req.target;
        std::vector<std::string> headers = {"Content-Type: text/html", "Location: " + location};
        if (!moveCookie.empty()) headers.push_back("Set-Cookie: " + moveCookie);
        // On the plain server this becomes the connection's raw reply, which ends the connection.
        answerRaw(res, "HTTP/1.1", 301, "Moved Permanently", headers, "moved to https");
        return true;
    }

    static void html(httplib::Response& res, const std::string& body, int status = 200) {
        res.status = status;
        res.set_content(body, "text/html; charset=utf-8");
    }

    // The switchable test behaviours under /test/. Returns false for an unknown path.
    bool testBehaviour(const httplib::Request& req, httplib::Response& res) {
        const std::string& path = req.path;
        // A missing parameter yields the fallback, which is an empty string unless given.
        auto param = [&](const char* key, const std::string& fallback = {}) {
            return req.has_param(key) ? req.get_param_value(key) : fallback;
        };
        if (path == "/test/echo") {
            res.set_content("ok", "text/plain");
        } else if (path == "/test/gbk") {
            // "<meta charset=gbk>" and Chinese text in GBK bytes ("测试页面" = B2 E2 CA D4 D2 B3 C3 E6).
            std::string body =
                "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />"
                "<title>\xB2\xE2\xCA\xD4\xD2\xB3\xC3\xE6</title></head><body>\xB2\xE2\xCA\xD4</body></html>";
            res.set_content(body, "text/html");
        } else if (path == "/test/charset-header") {
            res.set_content("<html><head><title>只在头里</title></head><body>中文内容</body></html>",
                            "text/html; charset=utf-8");
        } else if (path == "/test/charset-late") {
            std::string body = "<html><head><title>晚了</title></head><body>" + std::string(600, ' ') +
                               "<p>charset utf-8</p><p>中文内容</p></body></html>";
            res.set_content(body, "text/html");
        } else if (path == "/test/charset") {
            int at = std::atoi(param("at", "0").c_str());
            std::string mark = param("upper") == "1" ? "UTF-8" : "utf-8";
            std::string body;
            // With at 5 there are four dots, so the mark starts at the fifth byte. With at 0 or
            // below there is no mark at all.
            if (at > 0) body = std::string(static_cast<std::size_t>(at - 1), '.') + mark;
            body += "<p>中文内容</p>";
            std::string header = param("header");
            // A header parameter adds a charset to Content-Type; without it the type has none.
            res.set_content(body, header.empty() ? "text/html" : "text/html; charset=" + header);
        } else if (path == "/test/raw") {
            std::vector<std::string> headers = {"Content-Type: text/html"};
            if (req.has_param("location")) headers.push_back("Location: " + param("location"));
            // Each repeated cookie parameter becomes its own Set-Cookie line, in order.
            for (std::size_t i = 0; i < req.get_param_value_count("cookie"); ++i)
                headers.push_back("Set-Cookie: " + req.get_param_value("cookie", i));
            for (std::size_t i = 0; i < req.get_param_value_count("header"); ++i)
                headers.push_back(req.get_param_value("header", i));
            answerRaw(res, param("version", "HTTP/1.1"), std::atoi(param("status", "200").c_str()),
                      param("reason", "OK"), headers, param("body", "raw body"));
        } else if (path.rfind("/test/chain/", 0) == 0) {
            // The number follows the 12 characters of "/test/chain/". /test/chain/3 redirects to
            // 2, then 1, then 0, which answers "chain end": three redirects in all.
            int left = std::atoi(path.c_str() + 12);
            if (left <= 0) {
                res.set_content("chain end", "text/plain");
            } else {
                std::vector<std::string> headers = {
                    "Content-Type: text/html",
                    "Location: http://" + authority(options.host, port) + "/test/chain/" + std::to_string(left - 1)};
                if (req.has_param("cookie")) headers.push_back("Set-Cookie: " + param("cookie"));
                answerRaw(res, "HTTP/1.1", 301, "Moved Permanently", headers, "moved");
            }
        } else if (path == "/test/big-headers") {
            int bytes = std::atoi(param("bytes", "6000").c_str());
            // Adds one 80-byte header for every 100 requested bytes, rounding up: 6000 gives 60
            // headers and 250 gives 3.
            for (int i = 0; bytes > 0; ++i, bytes -= 100)
                res.set_header("X-Padding-" + std::to_string(i), std::string(80, 'x'));
            res.set_content("big headers", "text/plain");
        } else if (path == "/test/zero") {
            // The explicit length keeps the NUL and the bytes after it.
            res.set_content(std::string("abc\0def", 7), "application/octet-stream");
        } else if (path == "/test/reset" && currentConnection != nullptr) {
            currentConnection->reset = true;
        } else {
            return false;
        }
        return true;
    }

    void install(httplib::Server& server) {
        // Each server handles its requests on a pool of 64 threads.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            // The forum-wide latency and a per-request latency parameter add together. The sleep
            // comes before routing, so even the https redirect is delayed.
            auto delay = std::chrono::milliseconds(latencyMs.load());
            if (req.has_param("latency"))
                delay += std::chrono::milliseconds(std::atoi(req.get_param_value("latency").c_str()));
            if (delay.count() > 0) std::this_thread::sleep_for(delay);
            // Handled ends the request with the 301; Unhandled passes it on to the routes.
            return moveToHttps(req, res) ? httplib::Server::HandlerResponse::Handled
                                         : httplib::Server::HandlerResponse::Unhandled;
        });
        auto route = [this](const httplib::Request& req, httplib::Response& res) {
            const std::string& path = req.path;
            auto param = [&](const char* key) { return req.has_param(key) ? req.get_param_value(key) : std::string(); };
            // Unknown /test/ paths fall through to the normal routes and end as a 404.
            if (path.rfind("/test/", 0) == 0 && testBehaviour(req, res)) return;
            if (path == "/" || path == "/index.php" || (path == "/forum.php" && param("mod").empty())) {
                html(res, homePage());
            } else if (path == "/plugin.php" && param("id") == "waterfall:threads") {
                int typeId = std::atoi(param("typeid").c_str());
                // loads is the page number; a missing value or one below 1 means page 1.
                int page = std::atoi(param("loads").c_str());
                if (page < 1) page = 1;
                html(res, listPage(typeId, page, options.itemsPerPage));
            } else if (path == "/plugin.php" && param("id") == "waterfall:waterfall") {
                html(res, waterfallPage());
            } else if (path == "/forum.php" && param("mod") == "viewthread") {
                // owner is set by the DemoForum constructor before any server starts.
                auto item = owner->itemByTid(std::atoi(param("tid").c_str()));
                if (item)
                    html(res, threadPage(*item));
                else
                    html(res, notFoundPage(), 404);
            } else if (path == "/forum.php" && param("mod") == "forumdisplay") {
                html(res, forumDisplayPage(std::atoi(param("fid").c_str())));
            } else if (path.rfind("/data/attachment/", 0) == 0) {
                auto& all = thumbnails();
                // Thumbnail keys have no leading slash, matching thumbnailSrc in pageItems.
                auto found = all.find(path.substr(1));
                if (found == all.end()) {
                    html(res, notFoundPage(), 404);
                } else {
                    // The type comes from the text after the last dot; jpg and any other ending
                    // are served as image/jpeg.
                    std::string ext = path.substr(path.rfind('.') + 1);
                    res.set_content(found->second, ext == "png"   ? "image/png"
                                                   : ext == "gif" ? "image/gif"
                                                                  : "image/jpeg");
                }
            } else {
                html(res, notFoundPage(), 404);
            }
        };
        // Every path goes through the same route for both GET and POST.
        server.Get(".*", route);
        server.Post(".*", route);
    }

    // The https server: the same routes; its requests are logged after they are answered, with
    // their header lines in httplib's order.
    int startTls(int wanted) {
        // A new SSLServer is built from the certificate and key files, and an invalid one makes
        // startTls return -1.
        tlsServer = std::make_unique<httplib::SSLServer>(options.certificateFile.c_str(), options.keyFile.c_str());
        if (!tlsServer->is_valid()) return -1;
        install(*tlsServer);
        tlsServer->set_keep_alive_timeout(1);  // stop() waits for idle kept-alive connections
        tlsServer->set_logger([this](const httplib::Request& req, const httplib::Response&) { logTls(req); });
        // Port 0 binds any free port; a requested port that cannot be bound gives -1.
        const int bound = wanted == 0 ? tlsServer->bind_to_any_port(options.host)
                                      : (tlsServer->bind_to_port(options.host, wanted) ? wanted : -1);
        if (bound <= 0) return -1;
        tlsThread = std::thread([this] { tlsServer->listen_after_bind(); });
        // Waits up to about 5 s for the listen loop to run, for the same reason start() does.
        for (int waited = 0; !tlsServer->is_running() && waited < 5000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard lock(moveMutex);
        // tlsPort is set last, under moveMutex, so moveToHttps redirects only once the TLS server
        // has a port.
        tlsPort = bound;
        return bound;
    }

    void logTls(const httplib::Request& req) {
        LoggedRequest entry;
        entry.method = req.method;
        entry.target = req.target;
        entry.requestLine = req.method + " " + req.target + " " + req.version;
        for (const auto& [name, value] : req.headers) entry.headerLines.push_back(name + ": " + value);
        entry.body = req.body;
        entry.secure = true;
        std::lock_guard lock(logMutex);
        logged.push_back(std::move(entry));
    }

    DemoForumOptions options;
    // Used by the routes to look up thread pages through itemByTid.
    DemoForum* owner = nullptr;
    Server server;
    std::thread thread;
    std::unique_ptr<httplib::SSLServer> tlsServer;
    std::thread tlsThread;
    mutable std::mutex moveMutex;
    // Stays -1 until startTls succeeds; moveToHttps does nothing while it is not positive.
    int tlsPort = -1;
    MoveToHttps move = MoveToHttps::Off;
    std::string moveCookie;
    // Atomic because pool threads read it on every request while setLatency may change it.
    std::atomic<int> latencyMs{0};
    std::atomic<int> connections{0};
    // Stays -1 until start() binds.
    int port = -1;
    mutable std::mutex faultMutex;
    std::vector<std::pair<std::string, Fault>> faults;
    mutable std::mutex logMutex;
    std::vector<LoggedRequest> logged;
};

DemoForum::DemoForum(DemoForumOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
    impl_->owner = this;
    impl_->latencyMs = static_cast<int>(impl_->options.latency.count());
    impl_->install(impl_->server);
    thumbnails();  // generated once per process, before the first request
}

DemoForum::~DemoForum() { stop(); }

int DemoForum::start(int port) {
    // A second start returns the port already bound and ignores its argument.
    if (impl_->thread.joinable()) return impl_->port;
    int bound = port == 0 ? impl_->server.bind_to_any_port(impl_->options.host)
                          : (impl_->server.bind_to_port(impl_->options.host, port) ? port : -1);
    // On a bind failure, port stays -1 and no thread starts.
    if (bound <= 0) return -1;
    impl_->port = bound;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // httplib's stop() does nothing before the listen loop runs: wait for it, so that a stop()
    // right after start() cannot miss it and leave the thread listening.
    for (int waited = 0; !impl_->server.is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

int DemoForum::startTls(int port) {
    // Once the TLS server runs, a repeat call returns its port.
    if (impl_->tlsThread.joinable()) return tlsPort();
    return impl_->startTls(port);
}

void DemoForum::stop() {
    // Stops the TLS server first, then the plain one. Each thread is joined, so neither listen
    // loop is still running when stop returns.
    if (impl_->tlsThread.joinable()) {
        impl_->tlsServer->stop();
        impl_->tlsThread.join();
    }
    // A forum that never started has nothing more to stop.
    if (!impl_->thread.joinable()) return;
    impl_->server.stop();
    impl_->thread.join();
}

void DemoForum::moveToHttps(MoveToHttps mode, std::string cookie) {
    // The mode and cookie change together under one lock, so a redirect never pairs a new mode
    // with an old cookie.
    std::lock_guard lock(impl_->moveMutex);
    impl_->move = mode;
    impl_->moveCookie = std::move(cookie);
}

int DemoForum::port() const { return impl_->port; }
int DemoForum::tlsPort() const {
    std::lock_guard lock(impl_->moveMutex);
    return impl_->tlsPort;
}
std::string DemoForum::hostAndPort() const { return authority(impl_->options.host, impl_->port); }
std::string DemoForum::baseUrl() const { return "http://" + hostAndPort(); }
std::string DemoForum::tlsBaseUrl() const { return "https://" + authority(impl_->options.host, tlsPort()); }
// Takes effect from the next request's pre-routing step.
void DemoForum::setLatency(std::chrono::milliseconds latency) { impl_->latencyMs = static_cast<int>(latency.count()); }

std::vector<int> DemoForum::typeIds() {
    std::vector<int> ids;
    for (const Category& c : categories()) ids.push_back(c.typeId);
    return ids;
}

int DemoForum::pageCount(int typeId) {
    const Category* c = findCategory(typeId);
    return c ? c->pages : 0;
}

std::string DemoForum::listPath(int typeId, int page) {
    const Category* c = findCategory(typeId);
    // An unknown typeId gets "0" as the "_" value.
    return "/plugin.php?id=waterfall:threads&fid=83&typeid=" + std::to_string(typeId) +
           "&filter=1&orderby=1&page=&loads=" + std::to_string(page) + "&_=" + (c ? c->suffix : "0");
}

std::vector<DemoItem> DemoForum::items(int typeId, int page) const {
    return pageItems(typeId, page, impl_->options.itemsPerPage);
}

// Reverses the tid formula of pageItems. For tid 22011 and category 133, n = 22011 - 20000 - 2000
// - 1 = 10; the page holding item 10 (page 2 at 10 per page) is rebuilt and searched. Each
// category spans at most 48 items within its block of 1000, so at most one category passes the
// range check.
std::optional<DemoItem> DemoForum::itemByTid(int tid) const {
    for (const Category& c : categories()) {
        int n = tid - 20000 - (c.typeId - 131) * 1000 - 1;
        if (n >= 0 && n < c.pages * 6) {
            int perPage = impl_->options.itemsPerPage;
            for (const DemoItem& item : pageItems(c.typeId, n / perPage + 1, perPage))
                if (item.tid == tid) return item;
        }
    }
    return std::nullopt;
}

std::optional<std::string> DemoForum::thumbnailBytes(const std::string& src) const {
    auto& all = thumbnails();
    auto found = all.find(src);
    // The key has no leading slash, as in thumbnailSrc.
    if (found == all.end()) return std::nullopt;
    return found->second;
}

void DemoForum::addFault(std::string prefix, Fault fault) {
    std::lock_guard lock(impl_->faultMutex);
    // Faults are appended, so when prefixes overlap the earlier one keeps winning.
    impl_->faults.emplace_back(std::move(prefix), fault);
}

void DemoForum::clearFaults() {
    std::lock_guard lock(impl_->faultMutex);
    impl_->faults.clear();
}

std::string DemoForum::faultBody(Fault fault) { return faultPicture(fault); }

std::vector<LoggedRequest> DemoForum::requests() const {
    // Returns a copy taken under the lock, so callers can read it while requests keep arriving.
    std::lock_guard lock(impl_->logMutex);
    return impl_->logged;
}

std::vector<std::pair<int, int>> DemoForum::listPagesServed() const {
    std::vector<std::pair<int, int>> pages;
    for (const LoggedRequest& request : requests()) {
        // A scheme and host are added so QUrl can split the logged target into a path and a query.
        const QUrl url(QString::fromStdString("http://forum" + request.target));
        const QUrlQuery query(url);
        if (url.path() != "/plugin.php" || query.queryItemValue("id") != "waterfall:threads") continue;
        // Pairs are (typeid, loads) in log order; a missing value reads as 0.
        pages.emplace_back(query.queryItemValue("typeid").toInt(), query.queryItemValue("loads").toInt());
    }
    return pages;
}

void DemoForum::clearRequests() {
    std::lock_guard lock(impl_->logMutex);
    impl_->logged.clear();
}

}  // namespace pindora::demo
