// The options of the qd6250 program: --trace FILE, --cat-pty LINK,
// --rigctld [ADDRESS:]PORT, --help and --version. Qt's own
// options (-platform, -style) are taken out of argv by QApplication first.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qd::gui {

struct CommandLine {
  std::optional<std::string> traceFile;
  std::optional<std::string> catPty;   // link to make for a virtual CAT port
  std::optional<std::string> rigctld;  // "[address:]port" of the network rig port
  bool help = false;
  bool version = false;
  std::string error;  // set when the arguments cannot be used
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);  // without argv[0]

extern const char* const kUsage;

// "qd6250 <version>\n", for --version.
std::string VersionText();

}  // namespace qd::gui
