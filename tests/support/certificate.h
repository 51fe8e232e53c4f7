#pragma once
// A self-signed certificate for the demo forum's https server, made at test time (never kept
// in the repository): an EC key and a certificate for 127.0.0.1, ::1 and localhost, valid for
// two days, in a scratch folder that goes with the object. The certificate file is also the
// bundle that trusts it (for SSL_CERT_FILE or CURL_CA_BUNDLE).

#include <filesystem>
#include <optional>
#include <string>

namespace pindora {

class TestCertificate {
public:
    TestCertificate();  // runs the openssl command; made() tells whether it worked
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;
    TestCertificate(TestCertificate&&) = delete;
    TestCertificate& operator=(TestCertificate&&) = delete;

    bool made() const { return made_; }
    std::string certificateFile() const { return (folder_ / "cert.pem").string(); }
    std::string keyFile() const { return (folder_ / "key.pem").string(); }

private:
    std::filesystem::path folder_;
    bool made_ = false;
};

// Sets an environment variable (or unsets it, for nullopt) for the guard's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ScopedEnvironment(ScopedEnvironment&&) = delete;
    ScopedEnvironment& operator=(ScopedEnvironment&&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace pindora
