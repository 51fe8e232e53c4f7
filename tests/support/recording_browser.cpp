/*
 * Writes a shell script named xdg-open that appends each argument as a line of a record file. The
 * tests read that file back as text or as complete lines, and delete it to start over.
 */
#include "tests/support/recording_browser.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/files.h"

namespace pindora {

RecordingBrowser::RecordingBrowser(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    const std::filesystem::path script = folder_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << recordPath().string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

std::string RecordingBrowser::searchPath() const {
    const char* path = std::getenv("PATH");
    return folder_.string() + ":" + (path != nullptr ? path : "");
}

std::string RecordingBrowser::record() const { return fileContents(recordPath()); }

std::vector<std::string> RecordingBrowser::addresses() const {
    std::vector<std::string> addresses;
    std::istringstream lines(record());
    // getline sets eof only when it reaches the end with no newline, so the !eof() check drops a
    // last line that is still unfinished. Lines that end in a newline are kept.
    for (std::string line; std::getline(lines, line) && !lines.eof();) addresses.push_back(line);
    return addresses;
}

void RecordingBrowser::clear() const { std::filesystem::remove(recordPath()); }

}  // namespace pindora
