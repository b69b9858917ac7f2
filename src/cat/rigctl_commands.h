// Hamlib's network rig protocol (the language of rigctld 4.5): one command at
// a time from a line's words, in the plain or an extended answer form.
// Queries are answered from the radio's reports and the panel, split sets
// change the panel's VFO B and split at once, and frequency, mode and keying
// sets join the CAT port's queue for the main loop, their answer waiting until
// it has carried them out. Works with rigctl_server, which holds the clients.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "program/program.h"
#include "state/cat_state.h"

namespace qd {

struct RigctlReply {
  RigctlReply(std::string answer = "") : text(std::move(answer)) {}

  std::string text;        // the answer to send now
  bool awaitsSet = false;  // a set was queued: its answer follows when it is carried out
  std::string setHead;     // then: the extended form's echo, "" in the plain form
  char setSeparator = 0;   // then: the extended form's separator, 0 in the plain form
  bool quit = false;       // the client said goodbye
  bool endsLine = false;   // the rest of the line cannot be read (unknown command)
};

// The words of a line (blanks and tabs between them).
std::vector<std::string> RigctlWords(std::string_view line);

// Answers the command at words[pos] and its arguments, moving pos past them.
// `client` is the network client's number, for the sets it queues.
RigctlReply RigctlCommand(Program& p, int client, const std::vector<std::string>& words,
                          std::size_t& pos);

// The answer to a set once carried out (ok) or given up.
std::string RigctlSetAnswer(const std::string& head, char separator, bool ok);

// Hamlib's status numbers.
namespace rprt {
constexpr int kOk = 0;
constexpr int kInvalid = -1;         // RIG_EINVAL
constexpr int kNotImplemented = -4;  // RIG_ENIMPL
constexpr int kRefused = -9;         // RIG_ERJCTED: cannot be done now
constexpr int kNotAvailable = -11;   // RIG_ENAVAIL
}  // namespace rprt

std::string RprtLine(int status);

}  // namespace qd
