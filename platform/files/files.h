#pragma once
// General file helpers over the file system. Paths are file-system paths (UTF-8).

#include <optional>
#include <string>
#include <string_view>

namespace pindora {

// The file's bytes, or nothing when it cannot be opened for reading.
std::optional<std::string> readWholeFile(const std::string& path);

// Writes `content` to a hidden temporary file beside `path` and renames it over `path` once every
// byte is on disk, so that a failed write never leaves a half-written file. An existing file keeps
// its permissions; a new one gets 0644. On failure the old file, if any, is left as it was and
// false is returned.
bool replaceFile(const std::string& path, std::string_view content);

// True when a file (not a directory) is at the path.
bool fileExists(const std::string& path);

// Creates the file empty, or empties it when it exists.
bool createEmptyFile(const std::string& path);

// True when the directory exists and the process may create files in it.
bool isWritableDirectory(const std::string& directory);

}  // namespace pindora
