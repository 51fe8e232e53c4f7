#pragma once
// A scratch folder for running the real program as a user would: a copy of the program of its
// own (so that its config.ini is the run's), a home with a Desktop folder, a private runtime
// folder, and the recording browser first on the program's PATH.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/support/recording_browser.h"

namespace pindora {

class ProgramSandbox {
public:
    // Makes `<temporary folder>/<name>_<pid>` afresh and copies `program` into it; nothing, with
    // the reason in `error`, when the copy fails.
    static std::optional<ProgramSandbox> create(const std::string& name, const std::filesystem::path& program,
                                                std::string& error);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path program() const { return root_ / "program" / "pindora"; }
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path desktop() const { return home() / "Desktop"; }
    const RecordingBrowser& browser() const { return browser_; }

    // The program's environment on the X display `display`, against the forum at `forumHost`
    // (host:port); an empty value removes the variable.
    std::map<std::string, std::string> environment(const std::string& display, const std::string& forumHost) const;

private:
    explicit ProgramSandbox(std::filesystem::path root);
    std::filesystem::path root_;
    RecordingBrowser browser_;
};

}  // namespace pindora
