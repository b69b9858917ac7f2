// The emulated transceiver's commands:
//
//   received          meaning              answer            radio (main loop)
//   FA                frequency query      FA<11 digits Hz>; -
//   FA000ddddddd...   frequency set        -                 SetFreq("ddddddd"), not while
//                                                            the transmitter is keyed
//   F...  (other)     -                    -                 -
//   MD                mode query           MD<c>;            -
//   MD<digit>         mode set             -                 SetMode (1 LSB, 2 USB, 3 CW, 5 AME)
//   TX TX0 TX1 / RX   key / release        -                 XMT's path (TS-2000 type only)
//   anything else     -                    -                 -
//
// With the rig type "TS-2000" the commands of ts2000_commands.h are answered too.
//
// FA answer: "FA" "000" <seven digits, 10 Hz units> "0" ";"
//             e.g. Freq "F1420000" -> "FA00014200000;"
//
// Queries are answered from the panel's state when they arrive. A set is
// accepted (and then answered by the next query) only when the radio can
// take it; the main loop carries it out later.
#include "cat/cat_commands.h"

#include <optional>
#include <string_view>

#include "cat/cat_answers.h"
#include "cat/cat_port.h"
#include "cat/cat_ptt.h"
#include "cat/ts2000_commands.h"
#include "panel/transmit_supervisor.h"
#include "state/vocabulary.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

constexpr std::string_view kFreqSetPrefix = "FA000";

// Commands are upper-case mnemonics; anything else between them is line ends,
// blanks or noise.
bool CanStartCommand(char c) {
  return c >= 'A' && c <= 'Z';
}

void HandleCatCommand(Program& p, std::string_view command, const CatAnswerSink& answer) {
  std::optional<std::string> reply;
  bool known = false;
  const bool ts2000 = Ts2000RigType(p);
  if (ts2000) reply = Ts2000Answer(p, command, known);
  const std::optional<bool> ptt = ts2000 ? Ts2000PttCommand(command) : std::nullopt;
  if (ptt) {
    AcceptCatSet(p, {CatSet::Kind::Ptt, *ptt ? kPttKey : kPttRelease});
  } else if (known) {
    // the TS-2000 type answered or accepted it
  } else if (command == "FA") {
    if (auto hz = FrequencyHzDigits(p)) reply = "FA" + *hz + ";";
  } else if (command.starts_with(kFreqSetPrefix) &&
             command.size() >= kFreqSetPrefix.size() + vocab::kFreqDigits) {
    // Hz as eleven digits; the units of Hz are dropped.
    std::string digits(command.substr(kFreqSetPrefix.size(), vocab::kFreqDigits));
    if (vocab::IsTunableFreq(digits)) AcceptCatSet(p, {CatSet::Kind::Freq, std::move(digits)});
  } else if (command == "MD") {
    if (auto digit = ModeDigit(p)) reply = std::string("MD") + *digit + ";";
  } else if (command.size() == 3 && command.starts_with("MD")) {
    if (const char* code = ModeCodeForDigit(command[2]))
      AcceptCatSet(p, {CatSet::Kind::Mode, code});
  }
  if (reply) answer(*reply);
}

// Clears the set in progress however its carrying out ends.
struct InProgress {
  CatState& cat;
  InProgress(CatState& c, const CatSet& set) : cat(c) { cat.CatSetInProgress = set; }
  ~InProgress() { cat.CatSetInProgress.reset(); }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;
};

}  // namespace

void AcceptCatSet(Program& p, CatSet set) {
  std::vector<CatSet>& sets = p.cat.CatSets;
  std::erase_if(sets, [&set](const CatSet& s) { return s.kind == set.kind; });
  sets.push_back(std::move(set));
  p.cat.CatCommandPending = true;
}

void TakeCatCommands(Program& p, std::string& buffer, const CatAnswerSink& answer) {
  std::size_t pos = 0;
  while (true) {
    while (pos < buffer.size() && !CanStartCommand(buffer[pos])) ++pos;
    const std::size_t semi = buffer.find(';', pos);
    if (semi == std::string::npos) break;
    HandleCatCommand(p, std::string_view(buffer).substr(pos, semi - pos), answer);
    pos = semi + 1;
  }
  buffer.erase(0, pos);
  // No command of the language is this long: noise, not a command to wait for.
  if (buffer.size() > kCatBufferLimit) buffer.clear();
}

void ServiceCatCommand(Program& p) {
  p.cat.CatCommandPending = false;
  // Sets accepted while these are carried out wait for the next pass, so a
  // logger that keeps tuning cannot hold the main loop here.
  const std::vector<CatSet> sets = std::move(p.cat.CatSets);
  p.cat.CatSets.clear();
  for (const CatSet& set : sets) {
    InProgress guard(p.cat, set);
    if (set.kind == CatSet::Kind::Freq) {
      // A keyed transmitter is not retuned: the station software's key may
      // have come in front of its frequency, which would go out on the air.
      if (RetuneAllowed(p, "Station software")) SetFreq(p, set.value);
    } else if (set.kind == CatSet::Kind::Mode)
      SetMode(p, set.value);
    else
      ServeCatPtt(p, set);
  }
}

}  // namespace qd
