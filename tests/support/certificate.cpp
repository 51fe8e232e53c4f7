/*
 * Makes a throwaway self-signed key and certificate by running the openssl command line in a fresh
 * temporary folder, and removes that folder when the object goes. ScopedEnvironment records a
 * variable's earlier value and puts it back, or unsets it, on destruction.
 */
#include "tests/support/certificate.h"

#include <unistd.h>

#include <cstdlib>

namespace pindora {

namespace {

void setVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

}  // namespace

TestCertificate::TestCertificate() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pindora-cert-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; on failure folder_ stays empty, made_ stays false and
    // the destructor removes nothing.
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost"
        " -keyout '" +
        keyFile() + "' -out '" + certificateFile() + "' 2>/dev/null";
    // Success needs both a zero exit status and the certificate file on disk.
    made_ = std::system(command.c_str()) == 0 && std::filesystem::exists(certificateFile());
}

TestCertificate::~TestCertificate() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // previous_ stays empty for an unset variable, so the destructor unsets it again.
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    setVariable(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { setVariable(name_, previous_); }

}  // namespace pindora
