// https against the demo forum's TLS server on 127.0.0.1, with a certificate made for the run:
// verification always on, trust through the conventional variables, and the move from http.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>

#include "net/web_request.h"
#include "tests/support/certificate.h"
#include "tools/demo-forum/demo_forum.h"

namespace pindora {
namespace {

using demo::DemoForum;
using demo::MoveToHttps;

// Trust in the certificate through one of the two variables (nullptr: neither), the other one
// unset, whatever the environment held.
class Trust {
public:
    Trust(const std::string& certificateFile, const char* variable)
        : bundle_("CURL_CA_BUNDLE", valueFor("CURL_CA_BUNDLE", certificateFile, variable)),
          file_("SSL_CERT_FILE", valueFor("SSL_CERT_FILE", certificateFile, variable)) {}

private:
    static std::optional<std::string> valueFor(const char* name, const std::string& file, const char* variable) {
        if (variable == nullptr || std::string_view(name) != variable) return std::nullopt;
        return file;
    }
    ScopedEnvironment bundle_;
    ScopedEnvironment file_;
};

class Https : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        certificate = std::make_unique<TestCertificate>();
        ASSERT_TRUE(certificate->made());
        demo::DemoForumOptions options;
        options.certificateFile = certificate->certificateFile();
        options.keyFile = certificate->keyFile();
        forum = std::make_unique<DemoForum>(options);
        ASSERT_GT(forum->start(), 0);
        ASSERT_GT(forum->startTls(), 0);
    }
    static void TearDownTestSuite() {
        forum.reset();
        certificate.reset();
    }
    void SetUp() override {
        forum->moveToHttps(MoveToHttps::Off);
        forum->clearRequests();
    }

    // Requests over TLS that carry a Cookie line naming `cookie`.
    static int secureRequestsWithCookie(const std::string& cookie) {
        int count = 0;
        for (const auto& r : forum->requests()) {
            for (const auto& line : r.headerLines)
                if (r.secure && line.starts_with("Cookie:") && line.find(cookie) != std::string::npos) ++count;
        }
        return count;
    }

    static inline std::unique_ptr<TestCertificate> certificate;
    static inline std::unique_ptr<DemoForum> forum;
};

TEST_F(Https, AnUntrustedCertificateFailsWithItsReason) {
    const Trust none(certificate->certificateFile(), nullptr);
    RequestArgs a{.url = forum->tlsBaseUrl() + "/test/echo"};
    a.failure.emplace();
    EXPECT_EQ(webRequestText(a), "");
    EXPECT_EQ(a.failure->kind, RequestFailure::Kind::Transport);
    EXPECT_EQ(a.failure->code, inet::kFailureCertificate);
    EXPECT_NE(a.failure->text.find("certificate"), std::string::npos) << a.failure->text;
    EXPECT_TRUE(forum->requests().empty()) << "nothing reached the server";
}

TEST_F(Https, TrustedThroughEitherVariableLoadsThePage) {
    for (const char* trusted : {"SSL_CERT_FILE", "CURL_CA_BUNDLE"}) {
        SCOPED_TRACE(trusted);
        const Trust trust(certificate->certificateFile(), trusted);
        RequestArgs a{.url = forum->tlsBaseUrl() + "/test/echo"};
        a.failure.emplace();
        EXPECT_EQ(webRequestText(a), "ok");
        EXPECT_EQ(a.failure->kind, RequestFailure::Kind::None) << a.failure->text;
        EXPECT_EQ(a.failure->status, 200);
    }
}

// The list page and a thumbnail of it, asked for at the plain address while every plain request
// is moved to https; `noRedirect` leaves the move to the request routine's own 301 following.
void expectPageAndThumbnailThroughTheMove(const DemoForum& forum, bool noRedirect, const std::string& cookies) {
    const auto items = forum.items(131, 1);
    ASSERT_FALSE(items.empty());
    RequestArgs list{.url = forum.baseUrl() + DemoForum::listPath(131, 1)};
    list.noRedirect = noRedirect;
    if (!cookies.empty()) list.cookies = cookies;
    list.failure.emplace();
    const Text page = webRequestText(list);
    EXPECT_EQ(list.failure->kind, RequestFailure::Kind::None) << list.failure->text;
    for (const auto& item : items) EXPECT_NE(page.find(item.thumbnailSrc), Text::npos) << item.thumbnailSrc;
    RequestArgs picture{.url = forum.baseUrl() + "/" + items[0].thumbnailSrc};
    picture.noRedirect = noRedirect;
    const Bytes bytes = webRequestBytes(picture);
    EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == forum.thumbnailBytes(items[0].thumbnailSrc))
        << "the thumbnail's bytes, " << bytes.size() << " of them";
}

TEST_F(Https, TheTransportFollowsTheMoveWithItsCookie) {
    const Trust trust(certificate->certificateFile(), "SSL_CERT_FILE");
    forum->moveToHttps(MoveToHttps::SameTarget, "moved=transport; path=/");
    expectPageAndThumbnailThroughTheMove(*forum, false, {});
    // The cookie set on the move went into the process store and on to the https requests.
    EXPECT_EQ(secureRequestsWithCookie("moved=transport"), 2);
}

TEST_F(Https, TheRoutineFollowsTheMoveAcrossSchemesWithMergedCookies) {
    const Trust trust(certificate->certificateFile(), "SSL_CERT_FILE");
    forum->moveToHttps(MoveToHttps::OriginOnly, "moved=routine; path=/");
    expectPageAndThumbnailThroughTheMove(*forum, true, "a=1");
    // The list request gave its own cookies: the move's cookie was merged into them.
    EXPECT_EQ(secureRequestsWithCookie("moved=routine; a=1"), 1);
}

}  // namespace
}  // namespace pindora
