// The program's directory and the place of config.ini.

#include "platform/profile/program_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/files/files.h"

namespace pindora {
namespace {

// Folders that belong to the system and its packages: a program installed there never keeps
// its settings beside itself.
constexpr std::array<std::string_view, 7> kSystemFolders = {"/usr",   "/bin",   "/sbin", "/lib",
                                                            "/lib32", "/lib64", "/etc"};

bool isSystemFolder(const std::string& directory) {
    const std::filesystem::path path = std::filesystem::path(directory).lexically_normal();
    for (const std::string_view system : kSystemFolders) {
        const std::filesystem::path root(system);
        if (std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end()) return true;
    }
    return false;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// HOME, or the home directory the password database gives the user when HOME is unset or not
// absolute.
std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && isAbsolute(home)) return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace

std::string programDirectory() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

std::string configFilePathFor(const std::string& programDir, bool configBesideProgram, const std::string& xdgConfigHome,
                              const std::string& home) {
    if (configBesideProgram && !isSystemFolder(programDir)) {
        return (std::filesystem::path(programDir) / "config.ini").string();
    }
    std::filesystem::path base =
        isAbsolute(xdgConfigHome) ? std::filesystem::path(xdgConfigHome) : std::filesystem::path(home) / ".config";
    std::filesystem::path directory = base / "pindora";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    return (directory / "config.ini").string();
}

std::string configFilePath() {
    const std::string directory = programDirectory();
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const bool beside = !directory.empty() && fileExists(directory + "/config.ini");
    return configFilePathFor(directory, beside, xdg != nullptr ? xdg : "", homeDirectory());
}

}  // namespace pindora
