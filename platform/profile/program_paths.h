#pragma once
// Where the program is and where it keeps config.ini. Paths are file-system paths (UTF-8).

#include <string>

namespace pindora {

// The directory of the running executable, without a closing '/'.
std::string programDirectory();

// config.ini beside the program when one is there already (a portable copy) and the program's
// directory is no system folder (/usr, /bin, /sbin, /lib*, /etc and below); otherwise
// $XDG_CONFIG_HOME/pindora/config.ini ($HOME/.config when XDG_CONFIG_HOME is unset or not an
// absolute path; the user's home from the password database when HOME is unset or not
// absolute), whose directory is created when missing. So the program never writes into a
// system folder, even when it runs as root.
std::string configFilePath();

// The same rule with its inputs given: for tests, and for callers that know them already.
// `configBesideProgram`: a config.ini exists in `programDir`.
std::string configFilePathFor(const std::string& programDir, bool configBesideProgram, const std::string& xdgConfigHome,
                              const std::string& home);

}  // namespace pindora
