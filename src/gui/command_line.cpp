/*
 * Turns the program's arguments into a CommandLine and stops at the first error. An option's value
 * can follow as the next argument or after "=". --rigctld is also checked with ParseNetEndpoint.
 * VersionText formats the --version reply.
 */
#include "gui/command_line.h"

#include "platform/net_server.h"
#include "state/link_state.h"

namespace qd::gui {

const char* const kUsage =
    "Usage: qd6250 [--trace FILE] [--cat-pty LINK] [--rigctld [ADDRESS:]PORT]\n"
    "Front panel for the QD-6250 HF transceiver.\n"
    "\n"
    "  --trace FILE  append every byte sent and received on the radio and CAT\n"
    "                ports to FILE, with the time of day\n"
    "  --cat-pty LINK  make a virtual CAT port and link LINK to the end that\n"
    "                station software opens (instead of the port in CATSetup.txt)\n"
    "  --rigctld [ADDRESS:]PORT  serve Hamlib's network rig protocol (rigctld)\n"
    "                on PORT, on 127.0.0.1 unless an address is given\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Serial port n is the link ports/COM<n> in the working directory (or in\n"
    "$QD6250_PORT_DIR), e.g. ln -s /dev/ttyUSB0 ports/COM3.\n";

namespace {

// An option with a value, as "--name VALUE" or "--name=VALUE". Returns false
// when `arg` is not this option; sets `error` when its value is missing.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               const char* what, std::optional<std::string>& value, std::string& error) {
  const std::string& arg = args[i];
  if (arg == name) {
    // An empty next argument counts as missing, while any non-empty one, even another option, is
    // taken as the value.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = name + " needs " + what;
      return true;
    }
    value = args[++i];
    return true;
  }
  // "--trace=" with nothing after it doesn't match here, so it ends as "unknown option: --trace=".
  if (arg.rfind(name + "=", 0) == 0 && arg.size() > name.size() + 1) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  // Parsing stops once an error is set; --help doesn't stop it, so a later bad option still fails.
  for (std::size_t i = 0; i < args.size() && c.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      c.help = true;
    } else if (arg == "--version") {
      c.version = true;
    } else if (TakeValue(args, i, "--trace", "a file name", c.traceFile, c.error) ||
               TakeValue(args, i, "--cat-pty", "a link name", c.catPty, c.error) ||
               TakeValue(args, i, "--rigctld", "[ADDRESS:]PORT", c.rigctld, c.error)) {
      // Runs after any of the three options matches. A repeated option overwrites the earlier
      // value: "--trace a --trace b" keeps b.
      if (c.rigctld && !ParseNetEndpoint(*c.rigctld))
        c.error = "--rigctld needs [ADDRESS:]PORT, not " + *c.rigctld;
    } else {
      c.error = "unknown option: " + arg;
      return c;
    }
  }
  return c;
}

}  // namespace qd::gui

namespace qd::gui {

std::string VersionText() {
  return std::string("qd6250 ") + kProgramVersion + "\n";
}

}  // namespace qd::gui
