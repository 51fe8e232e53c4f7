/*
 * Reads, replaces, tests and creates files through the C++ library and POSIX calls. replaceFile
 * writes the new content to a hidden temporary file in the target's directory, syncs it to disk
 * and renames it over the target.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pindora {

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool replaceFile(const std::string& path, std::string_view content) {
    std::filesystem::path target(path);
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    if (target.parent_path().empty()) temporary = "." + target.filename().string() + ".XXXXXX";
    // mkstemp replaces the six X characters in place and creates the file exclusively.
    int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    struct stat existing;
    // The temporary takes the existing file's permission bits, or 0644 when stat fails; otherwise
    // the rename would leave mkstemp's owner-only mode on the target.
    fchmod(fd, stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        // A write interrupted by a signal is retried. A zero or failing write ends the loop, and
        // the size check below then fails.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    bool ok = written == content.size() && fsync(fd) == 0;
    // The descriptor is closed even after a failed write, and a failing close also counts as a
    // failure.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    // On every failure path the temporary is deleted and the target is not renamed over.
    std::remove(temporary.c_str());
    return false;
}

bool fileExists(const std::string& path) {
    std::error_code error;
    // The error_code overloads turn a missing or unreadable path into false instead of throwing.
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

bool createEmptyFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    return ::close(fd) == 0;
}

bool isWritableDirectory(const std::string& directory) {
    std::error_code error;
    return std::filesystem::is_directory(directory, error) && access(directory.c_str(), W_OK) == 0;
}

}  // namespace pindora
