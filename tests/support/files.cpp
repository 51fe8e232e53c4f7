/*
 * Reads a whole file as raw bytes; binary mode keeps line endings untranslated.
 */
#include "tests/support/files.h"

#include <fstream>
#include <iterator>

namespace pindora {

std::string fileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace pindora
