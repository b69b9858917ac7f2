// Hamlib's network rig protocol, as rigctld 4.5 speaks it. A line holds one
// or more commands, each a short or long name and its arguments:
//
//   f  \get_freq                <Hz>                        Frequency    radio frequency
//   F  \set_freq <Hz>           after the main loop's SetFreq (units of Hz dropped)
//   m  \get_mode                <mode> <passband>           Mode Passband  USB LSB CW AM
//   M  \set_mode <mode> <pb>    after the main loop's SetMode (PKTUSB/PKTLSB as USB/LSB)
//                               (after "V VFOB" these four read and set VFO B, at once)
//   t  \get_ptt                 0 / 1                       PTT          what the radio reported
//   T  \set_ptt <n>             after XMT's path keyed (n > 0) or released (0)
//   v  \get_vfo                 VFOA / VFOB                 VFO          the client's VFO
//   V  \set_vfo <vfo>           VFOA (Main, currVFO) or VFOB (Sub) for this client's f F m M
//   s  \get_split_vfo           0 VFOA / 1 VFOB             Split, TX VFO
//   S  \set_split_vfo <n> <vfo> the panel's split on / off at once
//   i  \get_split_freq          <Hz>                        TX Frequency VFO B
//   I  \set_split_freq <Hz>     VFO B's digits at once
//   x  \get_split_mode          <mode> <passband>           TX Mode, TX Passband
//   X  \set_split_mode <m> <pb> VFO B's mode box at once
//   \get_vfo_info <vfo>         Freq Mode Width Split SatMode of VFO A or B
//   \get_powerstat              1                           Power Status
//   \get_lock_mode              0                           Locked
//   \chk_vfo                    0                           (no VFO argument before values)
//   \dump_state                 the capabilities block below
//   \dump_caps                  a short description of the rig, then RPRT 0
//   q Q \quit                   RPRT 0, then the connection closes
//   anything else               RPRT -4, and the rest of its line is dropped
//
// Plain form: one value a line; a set, and any error, "RPRT <status>".
// Extended form, when the command word starts with "+", ";" or "|":
//   <long name>:[ <arguments>]<sep>[<Label>: <value><sep>...]RPRT <status>\n
// with <sep> a line end for "+", else the character itself.
//   "+f" -> "get_freq:\nFrequency: 14074000\nRPRT 0\n"
//   ";F 7074000" -> "set_freq: 7074000;RPRT 0\n"
//
// A set the panel cannot carry out now (a dialog, a scan, no radio, a
// transmission for VFO B and split) is answered RPRT -9, as is a queued set
// the main loop has not reached within a second; a refused key too, with the
// reason in the information line.
#include "cat/rigctl_commands.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "cat/cat_answers.h"
#include "cat/cat_commands.h"
#include "cat/cat_ptt.h"
#include "cat/station_split.h"
#include "state/vocabulary.h"

namespace qd {

namespace {

enum class Op {
  GetFreq,
  SetFreq,
  GetMode,
  SetMode,
  GetPtt,
  SetPtt,
  GetVfo,
  SetVfo,
  GetSplitVfo,
  SetSplitVfo,
  GetSplitFreq,
  SetSplitFreq,
  GetSplitMode,
  SetSplitMode,
  GetVfoInfo,
  GetPowerstat,
  GetLockMode,
  ChkVfo,
  DumpState,
  DumpCaps,
  Quit,
};

struct Command {
  char shortName;  // 0: long name only
  std::string_view longName;
  std::size_t args;
  Op op;
};
constexpr std::array<Command, 21> kCommands{{
    {'f', "get_freq", 0, Op::GetFreq},
    {'F', "set_freq", 1, Op::SetFreq},
    {'m', "get_mode", 0, Op::GetMode},
    {'M', "set_mode", 2, Op::SetMode},
    {'t', "get_ptt", 0, Op::GetPtt},
    {'T', "set_ptt", 1, Op::SetPtt},
    {'v', "get_vfo", 0, Op::GetVfo},
    {'V', "set_vfo", 1, Op::SetVfo},
    {'s', "get_split_vfo", 0, Op::GetSplitVfo},
    {'S', "set_split_vfo", 2, Op::SetSplitVfo},
    {'i', "get_split_freq", 0, Op::GetSplitFreq},
    {'I', "set_split_freq", 1, Op::SetSplitFreq},
    {'x', "get_split_mode", 0, Op::GetSplitMode},
    {'X', "set_split_mode", 2, Op::SetSplitMode},
    {0, "get_vfo_info", 1, Op::GetVfoInfo},
    {0, "get_powerstat", 0, Op::GetPowerstat},
    {0, "get_lock_mode", 0, Op::GetLockMode},
    {0, "chk_vfo", 0, Op::ChkVfo},
    {0, "dump_state", 0, Op::DumpState},
    {0, "dump_caps", 0, Op::DumpCaps},
    {'q', "quit", 0, Op::Quit},
}};

// Radio mode code, the VFO B mode box's text, Hamlib's name, and the passband reported.
struct ModeName {
  const char* code;
  const char* boxText;
  std::string_view name;
  int passband;
};
constexpr std::array<ModeName, 4> kModes{{{"M1", "USB", "USB", 2400},
                                          {"M2", "LSB", "LSB", 2400},
                                          {"M3", "AME", "AM", 6000},
                                          {"M4", "CW", "CW", 500}}};
// Data sidebands the station software asks for: the same sideband here.
constexpr std::array<ModeName, 2> kDataModes{
    {{"M1", "USB", "PKTUSB", 0}, {"M2", "LSB", "PKTLSB", 0}}};

// rigctld's capability block, protocol version 1: receive and transmit
// ranges (Hz, modes AM|CW|USB|LSB = 0xf, power unknown, VFO A|B, one
// antenna), tuning step, filters, RIT/XIT/IF shift, no preamp or attenuator,
// no functions, levels or parameters, then settings up to "done". With
// has_set_vfo Hamlib reaches VFO B for the split commands by "V VFOB" first.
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
    "has_set_vfo=1\n"
    "has_get_vfo=1\n"
    "has_set_freq=1\n"
    "has_get_freq=1\n"
    "timeout=0\n"
    "rig_model=2\n"
    "done\n";

constexpr const char* kDumpCaps =
    "Caps dump for model: 2\n"
    "Model name:\tQD-6250 Panel\n"
    "Mfg name:\tHamlib NET rigctl\n"
    "Rig type:\tTransceiver\n"
    "PTT type:\tRig capable\n"
    "Mode list: AM CW USB LSB PKTUSB PKTLSB\n"
    "VFO list: VFOA VFOB\n"
    "RX ranges: 1600000 Hz - 29999990 Hz\n"
    "TX ranges: the amateur bands of the band guard\n"
    "Can set Frequency:\tY\n"
    "Can get Frequency:\tY\n"
    "Can set Mode:\tY\n"
    "Can get Mode:\tY\n"
    "Can set PTT:\tY\n"
    "Can get PTT:\tY\n"
    "Can set Split Freq:\tY\n"
    "Can get Split Freq:\tY\n"
    "Can set Split Mode:\tY\n"
    "Can get Split Mode:\tY\n"
    "Can set Split VFO:\tY\n"
    "Can get Split VFO:\tY\n"
    "Can get Power Stat:\tY\n";

struct Field {
  const char* label;
  std::string value;
};

// A command as read from the line: its table entry, arguments and answer form.
struct Call {
  const Command* command = nullptr;
  std::vector<std::string> args;
  char separator = 0;  // 0 plain, else the extended form's separator

  std::string ArgText() const {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
  }
  std::string Head() const {
    std::string head = std::string(command->longName) + ":";
    if (!args.empty()) head += " " + ArgText();
    return head;
  }
};

std::string StatusTail(int status) {
  return "RPRT " + std::to_string(status) + "\n";
}

// A query's answer: its values, or an error status.
std::string GetAnswer(const Call& c, const std::vector<Field>& fields, int status = rprt::kOk) {
  if (!c.separator) {
    if (status != rprt::kOk) return StatusTail(status);
    std::string text;
    for (const Field& f : fields) text += f.value + "\n";
    return text;
  }
  std::string text = c.Head() + c.separator;
  if (status == rprt::kOk)
    for (const Field& f : fields) text += std::string(f.label) + ": " + f.value + c.separator;
  return text + StatusTail(status);
}

std::string SetAnswer(const Call& c, int status) {
  return c.separator ? c.Head() + c.separator + StatusTail(status) : StatusTail(status);
}

const Command* Find(std::string_view word) {
  if (word.size() == 1) {
    const char name = word[0] == 'Q' ? 'q' : word[0];
    for (const Command& c : kCommands)
      if (c.shortName && c.shortName == name) return &c;
    return nullptr;
  }
  if (word.starts_with('\\')) word.remove_prefix(1);
  for (const Command& c : kCommands)
    if (c.longName == word) return &c;
  return nullptr;
}

std::string HzText(const std::optional<std::string>& hz) {
  const std::size_t first = hz->find_first_not_of('0');
  return first == std::string::npos ? "0" : hz->substr(first);
}

// Seven digits in 10 Hz units for a frequency in Hz, or nothing outside the range.
std::optional<std::string> TenHzDigits(std::string_view arg) {
  double hz = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), hz);
  if (ec != std::errc{} || end != arg.data() + arg.size() || !std::isfinite(hz))
    return std::nullopt;
  const double tens = std::floor(hz / 10);
  if (tens < vocab::kLowestFreq || tens > vocab::kHighestFreq) return std::nullopt;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%07ld", static_cast<long>(tens));
  return std::string(digits);
}

const ModeName* ModeByName(std::string_view name) {
  for (const ModeName& m : kModes)
    if (m.name == name) return &m;
  for (const ModeName& m : kDataModes)
    if (m.name == name) return &m;
  return nullptr;
}

const ModeName* ModeByCode(const std::string& code) {
  for (const ModeName& m : kModes)
    if (code == m.code) return &m;
  return nullptr;
}

const ModeName* ModeByBoxText(const std::string& text) {
  for (const ModeName& m : kModes)
    if (text == m.boxText) return &m;
  return nullptr;
}

std::vector<Field> ModeFields(const ModeName& m, const char* modeLabel, const char* bandLabel) {
  return {{modeLabel, std::string(m.name)}, {bandLabel, std::to_string(m.passband)}};
}

std::string VfoBHz(const Program& p) {
  const std::optional<std::string> hz = VfoBHzDigits(p);
  return hz ? HzText(hz) : "0";
}

// Queues a set for the main loop; its answer waits until it is carried out.
// Hamlib repeats a set that took longer than its time-out; the repeat finds
// the radio there already and is answered at once.
RigctlReply Queue(Program& p, const Call& c, CatSet set) {
  if (CatSetAlreadyDone(p, set)) return {SetAnswer(c, rprt::kOk)};
  if (AcceptCatSet(p, std::move(set))) return {SetAnswer(c, rprt::kRefused)};
  RigctlReply reply;
  reply.awaitsSet = true;
  if (c.separator) reply.setHead = c.Head();
  reply.setSeparator = c.separator;
  return reply;
}

// A split set carried out at once: RPRT 0, or RPRT -9 when refused.
RigctlReply Done(const Call& c, const std::optional<std::string>& refused) {
  return {SetAnswer(c, refused ? rprt::kRefused : rprt::kOk)};
}

bool OnVfoB(const Program& p, int client) {
  auto it = p.rigctl.clients.find(client);
  return it != p.rigctl.clients.end() && it->second.onVfoB;
}

// f F m M after "V VFOB": VFO B on the panel, read and set at once.
std::optional<RigctlReply> ServeVfoB(Program& p, const Call& c) {
  const std::vector<std::string>& a = c.args;
  switch (c.command->op) {
    case Op::GetFreq:
      return RigctlReply(GetAnswer(c, {{"Frequency", VfoBHz(p)}}));
    case Op::SetFreq: {
      const std::optional<std::string> digits = TenHzDigits(a[0]);
      if (!digits) return RigctlReply(SetAnswer(c, rprt::kInvalid));
      return Done(c, SetVfoBFromStation(p, *digits));
    }
    case Op::GetMode: {
      const ModeName* m = ModeByBoxText(p.main.cmbVFOBMode.text);
      if (!m) return RigctlReply(GetAnswer(c, {}, rprt::kNotAvailable));
      return RigctlReply(GetAnswer(c, ModeFields(*m, "Mode", "Passband")));
    }
    case Op::SetMode: {
      const ModeName* m = ModeByName(a[0]);
      if (!m) return RigctlReply(SetAnswer(c, rprt::kInvalid));
      return Done(c, SetVfoBModeFromStation(p, m->boxText));
    }
    default:
      return std::nullopt;
  }
}

RigctlReply Serve(Program& p, int client, const Call& c) {
  const std::vector<std::string>& a = c.args;
  if (OnVfoB(p, client))
    if (auto reply = ServeVfoB(p, c)) return *reply;
  switch (c.command->op) {
    case Op::GetFreq: {
      const std::optional<std::string> hz = FrequencyHzDigits(p);
      if (!hz) return {GetAnswer(c, {}, rprt::kNotAvailable)};
      return {GetAnswer(c, {{"Frequency", HzText(hz)}})};
    }
    case Op::SetFreq: {
      const std::optional<std::string> digits = TenHzDigits(a[0]);
      if (!digits) return {SetAnswer(c, rprt::kInvalid)};
      return Queue(p, c, {CatSet::Kind::Freq, *digits, client});
    }
    case Op::GetMode: {
      const ModeName* m = ModeByCode(RadioModeCode(p));
      if (!m) return {GetAnswer(c, {}, rprt::kNotAvailable)};
      return {GetAnswer(c, ModeFields(*m, "Mode", "Passband"))};
    }
    case Op::SetMode: {
      const ModeName* m = ModeByName(a[0]);
      if (!m) return {SetAnswer(c, rprt::kInvalid)};
      return Queue(p, c, {CatSet::Kind::Mode, m->code, client});
    }
    case Op::GetPtt:
      return {GetAnswer(c, {{"PTT", p.status.TransmitterKeyed ? "1" : "0"}})};
    case Op::SetPtt: {
      // Hamlib's data and microphone PTT (2, 3) key as plain PTT does.
      int n = 0;
      const auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), n);
      if (ec != std::errc{} || end != a[0].data() + a[0].size() || n < 0)
        return {SetAnswer(c, rprt::kInvalid)};
      return Queue(p, c, {CatSet::Kind::Ptt, n ? kPttKey : kPttRelease, client});
    }
    case Op::GetVfo:
      return {GetAnswer(c, {{"VFO", OnVfoB(p, client) ? "VFOB" : "VFOA"}})};
    case Op::SetVfo: {
      const bool b = a[0] == "VFOB" || a[0] == "Sub";
      if (!b && a[0] != "VFOA" && a[0] != "Main" && a[0] != "currVFO")
        return {SetAnswer(c, rprt::kNotAvailable)};
      if (a[0] != "currVFO") p.rigctl.clients[client].onVfoB = b;
      return {SetAnswer(c, rprt::kOk)};
    }
    case Op::GetSplitVfo:
      return {GetAnswer(
          c, {{"Split", SplitOn(p) ? "1" : "0"}, {"TX VFO", SplitOn(p) ? "VFOB" : "VFOA"}})};
    case Op::SetSplitVfo:
      if (a[0] != "0" && a[0] != "1") return {SetAnswer(c, rprt::kInvalid)};
      return Done(c, SetSplitFromStation(p, a[0] == "1"));
    case Op::GetSplitFreq:
      return {GetAnswer(c, {{"TX Frequency", VfoBHz(p)}})};
    case Op::SetSplitFreq: {
      const std::optional<std::string> digits = TenHzDigits(a[0]);
      if (!digits) return {SetAnswer(c, rprt::kInvalid)};
      return Done(c, SetVfoBFromStation(p, *digits));
    }
    case Op::GetSplitMode: {
      const ModeName* m = ModeByBoxText(p.main.cmbVFOBMode.text);
      if (!m) return {GetAnswer(c, {}, rprt::kNotAvailable)};
      return {GetAnswer(c, ModeFields(*m, "TX Mode", "TX Passband"))};
    }
    case Op::SetSplitMode: {
      const ModeName* m = ModeByName(a[0]);
      if (!m) return {SetAnswer(c, rprt::kInvalid)};
      return Done(c, SetVfoBModeFromStation(p, m->boxText));
    }
    case Op::GetVfoInfo: {
      const bool b = a[0] == "VFOB" || a[0] == "Sub";
      const ModeName* m = b ? ModeByBoxText(p.main.cmbVFOBMode.text) : ModeByCode(RadioModeCode(p));
      const std::optional<std::string> hz = FrequencyHzDigits(p);
      const std::string freq = b ? VfoBHz(p) : (hz ? HzText(hz) : "0");
      return {GetAnswer(c, {{"Freq", freq},
                            {"Mode", m ? std::string(m->name) : "None"},
                            {"Width", m ? std::to_string(m->passband) : "0"},
                            {"Split", SplitOn(p) ? "1" : "0"},
                            {"SatMode", "0"}})};
    }
    case Op::GetPowerstat:
      return {GetAnswer(c, {{"Power Status", "1"}})};
    case Op::GetLockMode:
      return {GetAnswer(c, {{"Locked", "0"}})};
    case Op::ChkVfo:
      return {c.separator ? "ChkVFO: 0\n" : "0\n"};
    case Op::DumpState:
      return {c.separator ? c.Head() + c.separator + kDumpState + StatusTail(rprt::kOk)
                          : kDumpState};
    case Op::DumpCaps:
      return {(c.separator ? c.Head() + c.separator : "") + kDumpCaps + StatusTail(rprt::kOk)};
    case Op::Quit: {
      RigctlReply reply{StatusTail(rprt::kOk)};
      reply.quit = true;
      return reply;
    }
  }
  return {StatusTail(rprt::kNotImplemented)};
}

}  // namespace

std::string RprtLine(int status) {
  return StatusTail(status);
}

std::vector<std::string> RigctlWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

RigctlReply RigctlCommand(Program& p, int client, const std::vector<std::string>& words,
                          std::size_t& pos) {
  Call call;
  std::string_view word = words[pos++];
  if (word.size() > 1 && (word[0] == '+' || word[0] == ';' || word[0] == '|')) {
    call.separator = word[0] == '+' ? '\n' : word[0];
    word.remove_prefix(1);
  }
  call.command = Find(word);
  if (!call.command) {
    RigctlReply reply{StatusTail(rprt::kNotImplemented)};
    reply.endsLine = true;  // its arguments cannot be told from commands
    return reply;
  }
  if (words.size() - pos < call.command->args) {
    RigctlReply reply{StatusTail(rprt::kInvalid)};
    reply.endsLine = true;
    return reply;
  }
  call.args.assign(words.begin() + static_cast<std::ptrdiff_t>(pos),
                   words.begin() + static_cast<std::ptrdiff_t>(pos + call.command->args));
  pos += call.command->args;
  return Serve(p, client, call);
}

std::string RigctlSetAnswer(const std::string& head, char separator, bool ok) {
  const std::string tail = StatusTail(ok ? rprt::kOk : rprt::kRefused);
  return separator ? head + separator + tail : tail;
}

}  // namespace qd
