/*
 * Builds a scratch tree for one run under the temporary folder and copies the program into it. The
 * environment it hands out points the home, config and runtime folders into that tree, and puts
 * the recording browser's bin folder first on PATH. Only create builds one.
 */
#include "tests/support/program_sandbox.h"

#include <unistd.h>

namespace pindora {

// root_ is declared before browser_, so it is already set when the browser's folder is derived
// from it.
ProgramSandbox::ProgramSandbox(std::filesystem::path root) : root_(std::move(root)), browser_(root_ / "bin") {}

std::optional<ProgramSandbox> ProgramSandbox::create(const std::string& name, const std::filesystem::path& program,
                                                     std::string& error) {
    // The process id keeps parallel runs apart, and removing first drops whatever an earlier run
    // with that id left.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    for (const char* folder : {"program", "home/Desktop", "runtime"})
        std::filesystem::create_directories(root / folder);
    // Leaves access to the owner alone, as the XDG rules ask of a runtime folder.
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    std::error_code copyError;
    std::filesystem::copy_file(program, root / "program" / "pindora", copyError);
    if (copyError) {
        error = "cannot copy " + program.string() + ": " + copyError.message();
        return std::nullopt;
    }
    return ProgramSandbox(root);
}

std::map<std::string, std::string> ProgramSandbox::environment(const std::string& display,
                                                               const std::string& forumHost) const {
    return {{"DISPLAY", display},
            {"PINDORA_FORUM_HOST", forumHost},
            {"HOME", home().string()},
            {"XDG_CONFIG_HOME", (home() / ".config").string()},
            {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
            {"PATH", browser_.searchPath()},
            {"BROWSER", ""},
            {"QT_QPA_PLATFORM", "xcb"}};
}

}  // namespace pindora
