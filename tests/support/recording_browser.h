#pragma once
// A stand-in for the browser: an xdg-open in a folder of its own that writes each address it is
// given, a line each, to a file beside it. Whoever should open addresses with it gets searchPath()
// as PATH.

#include <filesystem>
#include <string>
#include <vector>

namespace pindora {

class RecordingBrowser {
public:
    // Writes the script into `folder`, which is created when missing.
    explicit RecordingBrowser(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    // This process's PATH with the browser's folder first.
    std::string searchPath() const;
    // What the browser has written so far, as written.
    std::string record() const;
    // The addresses of the record's complete lines, in order.
    std::vector<std::string> addresses() const;
    // Forgets the addresses recorded so far.
    void clear() const;

private:
    std::filesystem::path recordPath() const { return folder_ / "opened.txt"; }
    std::filesystem::path folder_;
};

}  // namespace pindora
