// The request routine against a broken forum: every fault ends the request with the empty value,
// within a bounded time and memory, and the next request on a sound path works again.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <stop_token>

#include "net/web_request.h"
#include "platform/inet/inet.h"
#include "tests/support/peak_memory.h"
#include "tools/demo-forum/demo_forum.h"

namespace pindora {
namespace {

using namespace std::chrono_literals;
using demo::Fault;

class TransportFaults : public testing::Test {
protected:
    void SetUp() override {
        saved = inet::limits();
        inet::Limits quick = saved;
        quick.stallTimeout = 1s;
        inet::setLimits(quick);
        ASSERT_GT(forum.start(), 0);
    }
    void TearDown() override { inet::setLimits(saved); }

    std::string url(const std::string& path) const { return forum.baseUrl() + path; }

    // Asks for a body larger than the limit, which must end with the empty value; how far the
    // resident peak rose meanwhile.
    std::int64_t peakGrowthOverHugeBody() {
        forum.addFault("/test/huge", Fault::HugeBody);
        resetPeakResident();
        const auto before = residentBytes();
        EXPECT_TRUE(webRequestBytes(url("/test/huge")).empty());
        return peakResidentBytes() - before;
    }

    inet::Limits saved;
    demo::DemoForum forum;
};

struct FaultCase {
    const char* name;
    Fault fault;
};

// Broken replies: each request gives the empty text and the empty bytes at once (the stall
// after the 1 s set for the test), and a sound request right after still gets its answer.
TEST_F(TransportFaults, BrokenRepliesEndWithTheEmptyValue) {
    const FaultCase cases[] = {{"reset in the body", Fault::ResetMidBody},
                               {"truncated body", Fault::TruncatedBody},
                               {"malformed status line", Fault::MalformedStatus},
                               {"stalled server", Fault::Stall}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forum.clearFaults();
        forum.addFault("/test/broken", c.fault);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(webRequestBytes(url("/test/broken")).empty());
        EXPECT_TRUE(webRequestText(url("/test/broken?text")).empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        EXPECT_EQ(webRequestText(url("/test/echo")), "ok");
    }
}

TEST_F(TransportFaults, ARefusedConnectionEndsAtOnceWithTheEmptyValue) {
    const std::string address = url("/test/echo");
    forum.stop();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(webRequestText(address).empty());
    EXPECT_TRUE(webRequestBytes(address).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// The stall limit counts time without progress: a slow but steady answer is not cut.
TEST_F(TransportFaults, ASlowAnswerThatProgressesIsNotAStall) {
    EXPECT_EQ(webRequestText(url("/test/echo?latency=600")), "ok");
}

// A streamed body with no length: the request stops at the body limit with the empty value,
// holding little more than the limit, instead of taking all the server sends (256 MiB).
TEST_F(TransportFaults, ABodyOverTheLimitEndsWithTheEmptyValue) {
    inet::Limits small = inet::limits();
    small.maxBodyBytes = 4 * 1024 * 1024;
    inet::setLimits(small);
    const std::int64_t growth = peakGrowthOverHugeBody();
    if (kResidentMemoryIsTheProgramsOwn) {
        EXPECT_LT(growth, 64 * 1024 * 1024);
    }
    EXPECT_EQ(webRequestText(url("/test/echo")), "ok");
}

// The same with the default limit of 32 MiB.
TEST_F(TransportFaults, TheDefaultBodyLimitIs32MiB) {
    inet::Limits defaults = saved;
    defaults.stallTimeout = 5s;
    inet::setLimits(defaults);
    EXPECT_EQ(inet::Limits{}.maxBodyBytes, 32 * 1024 * 1024);
    const std::int64_t growth = peakGrowthOverHugeBody();
    if (kResidentMemoryIsTheProgramsOwn) {
        EXPECT_LT(growth, 160 * 1024 * 1024);
    }
}

// A failed send keeps its reason on the request: the transport's code and its words, for the
// window to show. A send that succeeds keeps none.
class SendFailures : public TransportFaults {
protected:
    struct Sent {
        bool ok = false;
        inet::SendFailure failure;
        std::size_t bodyBytes = 0;
    };
    // One GET of `path` on the forum's port through the transport's own handles.
    static Sent sendTo(int port, const std::string& path) {
        const inet::SessionHandle session = inet::openSession("Pindora-Test", "");
        const inet::ConnectionHandle connection = inet::connect(*session, "127.0.0.1", port);
        const inet::RequestHandle request = inet::openRequest(*connection, "GET", path, "HTTP/1.1", inet::kReload);
        Sent sent;
        sent.ok = inet::send(*request, "", nullptr);
        sent.failure = inet::sendFailure(*request);
        std::array<char, 256> piece{};
        sent.bodyBytes = inet::readBody(*request, piece.data(), piece.size());
        return sent;
    }
};

TEST_F(SendFailures, ASoundAnswerKeepsNoFailure) {
    const Sent sent = sendTo(forum.port(), "/test/echo");
    EXPECT_TRUE(sent.ok);
    EXPECT_EQ(sent.failure.code, 0);
    EXPECT_EQ(sent.failure.text, "");
    EXPECT_EQ(sent.bodyBytes, 2u);
}

TEST_F(SendFailures, ARefusedPortKeepsTheConnectFailure) {
    const int port = forum.port();
    forum.stop();
    const Sent sent = sendTo(port, "/test/echo");
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(sent.failure.code, inet::kFailureCouldNotConnect);
    EXPECT_FALSE(sent.failure.text.empty());
    EXPECT_EQ(sent.bodyBytes, 0u);
}

// Over the limit, whether the answer announces its length or streams without one: the same
// reason, naming the limit.
TEST_F(SendFailures, ABodyOverTheLimitKeepsItsReason) {
    inet::Limits small = inet::limits();
    small.maxBodyBytes = 100;
    inet::setLimits(small);
    forum.addFault("/test/huge", Fault::HugeBody);
    const std::string thumbnail = "/" + forum.items(131, 1)[0].thumbnailSrc;
    for (const std::string& path : {std::string("/test/huge"), thumbnail}) {
        SCOPED_TRACE(path);
        const Sent sent = sendTo(forum.port(), path);
        EXPECT_FALSE(sent.ok);
        EXPECT_EQ(sent.failure.code, inet::kFailureBodyTooLarge);
        EXPECT_NE(sent.failure.text.find("100 bytes"), std::string::npos) << sent.failure.text;
        EXPECT_EQ(sent.bodyBytes, 0u);
    }
}

// A stalled server and a stopped token each say so.
TEST_F(SendFailures, AStallAndAStopKeepTheirReasons) {
    forum.addFault("/test/stalled", Fault::Stall);
    const Sent stalled = sendTo(forum.port(), "/test/stalled");
    EXPECT_EQ(stalled.failure.code, inet::kFailureTimedOut);
    EXPECT_FALSE(stalled.failure.text.empty());

    std::stop_source stop;
    stop.request_stop();
    const inet::ScopedStopToken scope(stop.get_token());
    const Sent stopped = sendTo(forum.port(), "/test/echo");
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.failure.code, inet::kFailureCancelled);
    EXPECT_EQ(stopped.failure.text, "the transfer was cancelled");
}

// Every kind of failure reaches the request routine's caller with its reason; a sound request
// says it did not fail.
TEST_F(TransportFaults, EveryFailedRequestKeepsItsReason) {
    inet::Limits limited = inet::limits();
    limited.maxBodyBytes = 1024 * 1024;
    inet::setLimits(limited);
    forum.addFault("/test/stalled", Fault::Stall);
    forum.addFault("/test/huge", Fault::HugeBody);
    demo::DemoForum gone;
    const int closedPort = gone.start();
    gone.stop();
    using Kind = RequestFailure::Kind;
    const struct Row {
        const char* name;
        std::string url;
        bool noRedirect;
        Kind kind;
        int code;
        int status;
        const char* words;
    } rows[] = {
        {"unsafe address", url("/a b"), false, Kind::Unsafe, 0, 0, "safely"},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/x", false, Kind::Transport,
         inet::kFailureCouldNotConnect, 0, "onnect"},
        {"error status", url("/test/raw?status=404&reason=Not%20Found"), false, Kind::HttpStatus, 0, 404,
         "HTTP/1.1 404 Not Found"},
        {"stall", url("/test/stalled"), false, Kind::Transport, inet::kFailureTimedOut, 0, "stall limit of 1000 ms"},
        {"size", url("/test/huge"), false, Kind::Transport, inet::kFailureBodyTooLarge, 0, "1048576 bytes"},
        {"the routine's 301 chain", url("/test/chain/12"), true, Kind::RedirectChain, 0, 301, "more than 10 moves"},
        {"the transport's redirect chain", url("/test/chain/25"), false, Kind::Transport,
         inet::kFailureTooManyRedirects, 0, "redirects"},
        {"sound", url("/test/echo"), false, Kind::None, 0, 200, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RequestArgs a{.url = row.url};
        a.noRedirect = row.noRedirect;
        a.failure.emplace();
        webRequestBytes(a);
        EXPECT_EQ(a.failure->kind, row.kind);
        EXPECT_EQ(a.failure->code, row.code);
        EXPECT_EQ(a.failure->status, row.status);
        EXPECT_NE(a.failure->text.find(row.words), std::string::npos) << a.failure->text;
        EXPECT_EQ(a.failure->text.empty(), row.kind == Kind::None) << a.failure->text;
    }
}

// A body trickled one byte every half second never stalls; the deadline ends it (the whole
// body would take 100 s).
TEST_F(TransportFaults, ATrickledBodyEndsAtTheDeadline) {
    inet::Limits limited = inet::limits();
    limited.deadline = 2s;
    inet::setLimits(limited);
    forum.addFault("/test/trickle", Fault::Trickle);
    RequestArgs a{.url = url("/test/trickle")};
    a.failure.emplace();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(webRequestText(a), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_EQ(a.failure->code, inet::kFailureTimedOut);
    EXPECT_NE(a.failure->text.find("deadline of 2000 ms"), std::string::npos) << a.failure->text;
}

// Pictures that are no pictures travel unchanged: the request routine does not look at them.
TEST_F(TransportFaults, PictureFaultsAreDeliveredAsTheyAre) {
    for (Fault fault : {Fault::NotImage, Fault::PngBomb, Fault::GifBomb}) {
        forum.clearFaults();
        forum.addFault("/test/picture", fault);
        const std::string expected = demo::DemoForum::faultBody(fault);
        ASSERT_FALSE(expected.empty());
        EXPECT_LT(expected.size(), 1024u);  // small on the wire, 3.6 GB once decoded
        const Bytes got = webRequestBytes(url("/test/picture"));
        EXPECT_EQ(std::string(got.begin(), got.end()), expected);
    }
}

}  // namespace
}  // namespace pindora
