#pragma once
// Reading a whole file, for tests that check what the program wrote.

#include <filesystem>
#include <string>

namespace pindora {

// The file's bytes; empty when it is missing or cannot be read.
std::string fileContents(const std::filesystem::path& path);

}  // namespace pindora
