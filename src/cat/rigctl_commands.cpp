// Hamlib's network rig protocol, as spoken by rigctld: one command per line,
// short or long name, answers one value per line; a set (and an error) is
// answered "RPRT <status>".
//
//   f  \get_freq              <Hz>                 radio frequency
//   F  \set_freq <Hz>         RPRT 0               SetFreq (units of Hz dropped)
//   m  \get_mode              <mode> <passband>    USB LSB CW AM
//   M  \set_mode <mode> [pb]  RPRT 0               SetMode (PKTUSB/PKTLSB as USB/LSB)
//   t  \get_ptt               0 / 1                what the radio reported
//   T  \set_ptt <n>           RPRT 0               any non-zero n keys, 0 releases (XMT's
//                                                  path); RPRT -11 while XMT is disabled
//   v  \get_vfo               VFOA                 the radio receives on VFO A
//   V  \set_vfo <vfo>         RPRT 0 for VFOA
//   s  \get_split_vfo         0 VFOA / 1 VFOB      the panel's split
//   S  \set_split_vfo <n> <vfo>  RPRT 0 when it is so already; the operator decides
//   \dump_state               the capabilities block below
//   \chk_vfo                  0                    no VFO argument before values
//   \get_powerstat            1
//   \get_lock_mode            0
//   q Q \quit                 RPRT 0, then the connection closes
#include "cat/rigctl_commands.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "cat/cat_answers.h"
#include "cat/cat_ptt.h"
#include "state/vocabulary.h"

namespace qd {

namespace {

struct Names {
  char shortName;
  std::string_view longName;
};
constexpr std::array<Names, 11> kNames{{{'f', "get_freq"},
                                        {'F', "set_freq"},
                                        {'m', "get_mode"},
                                        {'M', "set_mode"},
                                        {'t', "get_ptt"},
                                        {'T', "set_ptt"},
                                        {'v', "get_vfo"},
                                        {'V', "set_vfo"},
                                        {'s', "get_split_vfo"},
                                        {'S', "set_split_vfo"},
                                        {'q', "quit"}}};

// Radio mode code, Hamlib's name for it, and the passband reported.
struct ModeName {
  const char* code;
  std::string_view name;
  int passband;
};
constexpr std::array<ModeName, 4> kModes{
    {{"M1", "USB", 2400}, {"M2", "LSB", 2400}, {"M3", "AM", 6000}, {"M4", "CW", 500}}};
// Data sidebands the station software asks for: the same sideband here.
constexpr std::array<ModeName, 2> kDataModes{{{"M1", "PKTUSB", 0}, {"M2", "PKTLSB", 0}}};

// rigctld's capability block, protocol version 1: receive and transmit
// ranges (Hz, modes AM|CW|USB|LSB = 0xf, power unknown, VFO A|B, one
// antenna), tuning step, filters, RIT/XIT/IF shift, no preamp or attenuator,
// no functions, levels or parameters, then settings up to "done".
constexpr const char* kDumpState =
    "1\n"
    "2\n"
    "0\n"
    "1600000.000000 29999990.000000 0xf -1 -1 0x3 0x1\n"
    "0 0 0 0 0 0 0\n"
    "1600000.000000 29999990.000000 0xf -1 -1 0x3 0x1\n"
    "0 0 0 0 0 0 0\n"
    "0xf 10\n"
    "0 0\n"
    "0xc 2400\n"
    "0x1 6000\n"
    "0x2 500\n"
    "0 0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "\n"
    "\n"
    "0x0\n"
    "0x0\n"
    "0x0\n"
    "0x0\n"
    "0x0\n"
    "0x0\n"
    "vfo_ops=0x0\n"
    "ptt_type=0x1\n"
    "targetable_vfo=0x0\n"
    "has_set_vfo=0\n"
    "has_get_vfo=1\n"
    "has_set_freq=1\n"
    "has_get_freq=1\n"
    "timeout=0\n"
    "rig_model=2\n"
    "done\n";

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The short name of a command word ("f", "\get_freq", "get_freq"), or 0.
char ShortName(std::string_view word) {
  if (word.size() == 1) {
    if (word == "Q") return 'q';
    for (const Names& n : kNames)
      if (n.shortName == word[0]) return word[0];
    return 0;
  }
  if (word.starts_with('\\')) word.remove_prefix(1);
  for (const Names& n : kNames)
    if (n.longName == word) return n.shortName;
  return 0;
}

RigctlReply Text(std::string text) {
  return {std::move(text), std::nullopt, false};
}

RigctlReply Status(int status) {
  return Text(RprtLine(status));
}

RigctlReply FreqQuery(const Program& p) {
  const std::optional<std::string> hz = FrequencyHzDigits(p);
  if (!hz) return Status(rprt::kNotAvailable);
  const std::size_t first = hz->find_first_not_of('0');
  return Text((first == std::string::npos ? "0" : hz->substr(first)) + "\n");
}

RigctlReply FreqSet(std::string_view arg) {
  double hz = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), hz);
  if (ec != std::errc{} || end != arg.data() + arg.size() || !std::isfinite(hz))
    return Status(rprt::kInvalid);
  const double tens = std::floor(hz / 10);
  if (tens < vocab::kLowestFreq || tens > vocab::kHighestFreq) return Status(rprt::kInvalid);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%07ld", static_cast<long>(tens));
  return {RprtLine(rprt::kOk), CatSet{CatSet::Kind::Freq, digits}, false};
}

RigctlReply ModeQuery(const Program& p) {
  const std::string mode = RadioModeCode(p);
  for (const ModeName& m : kModes)
    if (mode == m.code) return Text(std::string(m.name) + "\n" + std::to_string(m.passband) + "\n");
  return Status(rprt::kNotAvailable);
}

RigctlReply ModeSet(std::string_view name) {
  for (const ModeName& m : kModes)
    if (m.name == name) return {RprtLine(rprt::kOk), CatSet{CatSet::Kind::Mode, m.code}, false};
  for (const ModeName& m : kDataModes)
    if (m.name == name) return {RprtLine(rprt::kOk), CatSet{CatSet::Kind::Mode, m.code}, false};
  return Status(rprt::kInvalid);
}

// Hamlib's data and microphone PTT (2, 3) key as plain PTT does.
RigctlReply PttSet(const Program& p, std::string_view arg) {
  int n = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
  if (ec != std::errc{} || end != arg.data() + arg.size() || n < 0) return Status(rprt::kInvalid);
  if (n == 0) return {RprtLine(rprt::kOk), CatSet{CatSet::Kind::Ptt, kPttRelease}, false};
  if (!p.main.cmdXmit.enabled) return Status(rprt::kNotAvailable);
  return {RprtLine(rprt::kOk), CatSet{CatSet::Kind::Ptt, kPttKey}, false};
}

RigctlReply SplitQuery(const Program& p) {
  return Text(SplitOn(p) ? "1\nVFOB\n" : "0\nVFOA\n");
}

RigctlReply SplitSet(const Program& p, std::string_view wanted) {
  if (wanted != "0" && wanted != "1") return Status(rprt::kInvalid);
  return Status((wanted == "1") == SplitOn(p) ? rprt::kOk : rprt::kNotAvailable);
}

}  // namespace

std::string RprtLine(int status) {
  return "RPRT " + std::to_string(status) + "\n";
}

RigctlReply RigctlCommand(const Program& p, std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return Text("");
  const std::string_view command = words[0];
  const std::string_view arg = words.size() > 1 ? words[1] : std::string_view();
  if (command == "\\dump_state" || command == "dump_state") return Text(kDumpState);
  if (command == "\\chk_vfo" || command == "chk_vfo") return Text("0\n");
  if (command == "\\get_powerstat" || command == "get_powerstat") return Text("1\n");
  if (command == "\\get_lock_mode" || command == "get_lock_mode") return Text("0\n");

  const char name = ShortName(command);
  const bool needsArg = name == 'F' || name == 'M' || name == 'T' || name == 'V' || name == 'S';
  if (needsArg && arg.empty()) return Status(rprt::kInvalid);
  switch (name) {
    case 'f':
      return FreqQuery(p);
    case 'F':
      return FreqSet(arg);
    case 'm':
      return ModeQuery(p);
    case 'M':
      return ModeSet(arg);
    case 't':
      return Text(p.status.TransmitterKeyed ? "1\n" : "0\n");
    case 'T':
      return PttSet(p, arg);
    case 'v':
      return Text("VFOA\n");
    case 'V':
      return Status(arg == "VFOA" || arg == "currVFO" ? rprt::kOk : rprt::kNotAvailable);
    case 's':
      return SplitQuery(p);
    case 'S':
      return SplitSet(p, arg);
    case 'q':
      return {RprtLine(rprt::kOk), std::nullopt, true};
    default:
      return Status(rprt::kNotImplemented);
  }
}

}  // namespace qd
