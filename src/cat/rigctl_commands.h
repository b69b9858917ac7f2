// Hamlib's network rig protocol (the language of rigctld), one command line at
// a time: queries are answered from the radio's reports and the panel, sets
// are handed back to join the CAT port's queue for the main loop. Works with
// rigctl_server, which holds the clients.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program/program.h"
#include "state/cat_state.h"

namespace qd {

struct RigctlReply {
  std::string text;           // the answer to send now
  std::optional<CatSet> set;  // accepted for the main loop (the answer is "RPRT 0")
  bool quit = false;          // the client said goodbye
};

// Answers one line (without its line end).
RigctlReply RigctlCommand(const Program& p, std::string_view line);

// Hamlib's status numbers.
namespace rprt {
constexpr int kOk = 0;
constexpr int kInvalid = -1;         // RIG_EINVAL
constexpr int kNotImplemented = -4;  // RIG_ENIMPL
constexpr int kNotAvailable = -11;   // RIG_ENAVAIL
}  // namespace rprt

std::string RprtLine(int status);

}  // namespace qd
