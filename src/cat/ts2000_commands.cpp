// The TS-2000 commands answered from the panel's state:
//
//   received   answer                 from
//   ID         ID019;                 fixed: the TS-2000's model number
//   IF         38 characters, below   radio frequency, mode, split, keyed
//   PS         PS1;                   the panel only talks to a radio that is on
//   AI         AI0;                   no unasked reports are ever sent
//   FB         FB<11 digits Hz>;      the panel's VFO B
//   FR         FR0;                   the radio receives on VFO A
//   FT         FT0; / FT1;            FT1 while "Split On"
//   FW         FW0000;                no selectable filter width
//   SA         SA0;                   no satellite mode
//   KS         KS020;                 no keyer; a fixed speed for programs that read it
//   SM0        SM0<4 digits>;         the radio's receive meter, 0000-0030 (S9 = 0015)
//   PC         PC100;                 fixed: 100 W
//   GT         GT005;                 fixed: a medium AGC time constant
//   RA         RA0000;                fixed: no attenuator
//   PSn AIn FWnnnn KSnnn              accepted silently (the panel decides these)
//   FB<11 digits>                     VFO B's digits (10 Hz units; the units of Hz dropped)
//   FT0 / FT1                         split off / on (transmit on VFO A / B)
//   FR0                               accepted: the radio receives on VFO A
//   FR1                               ?; the radio cannot receive on VFO B
//   TX TX0 TX1 / RX                   key / release through XMT's path; ?; when refused
//   anything else                     ?;
//
// A split set the panel cannot take now (a dialog, a scan, a transmission)
// is answered ?;.
//
// IF answer, character positions:
//   0-1   "IF"
//   2-12  frequency in Hz, 11 digits
//   13-17 step "00000"
//   18-22 RIT/XIT offset "+0000"
//   23    RIT off "0"      24 XIT off "0"
//   25    memory bank "0"  26-27 memory channel "00"
//   28    "0" receive, "1" transmit (the radio's last sync answer)
//   29    mode digit, as the MD answer ("0" before a mode was reported)
//   30    VFO "0" (A)      31 scan "0"/"1"   32 split "0"/"1"
//   33    tone "0"         34-35 tone number "00"   36 shift "0"
//   37    ";"
#include "cat/ts2000_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "cat/cat_answers.h"
#include "cat/station_split.h"
#include "setup/setting_text.h"
#include "state/vocabulary.h"

namespace qd {

namespace {

// Queries with a fixed answer, and the width of their set form's argument.
struct FixedAnswer {
  std::string_view command;
  const char* answer;
  std::size_t setWidth;  // 0: no set form
};
constexpr std::array<FixedAnswer, 9> kFixedAnswers{{{"ID", "ID019;", 0},
                                                    {"PS", "PS1;", 1},
                                                    {"AI", "AI0;", 1},
                                                    {"FW", "FW0000;", 4},
                                                    {"SA", "SA0;", 0},
                                                    {"KS", "KS020;", 3},
                                                    {"PC", "PC100;", 0},
                                                    {"GT", "GT005;", 0},
                                                    {"RA", "RA0000;", 0}}};

// The signal meter's bar reads 0..21 under the scale "S3 S6 S9 +30 +60":
// S9 sits at 8.3 and +60 dB at 17.7. A TS-2000 reads 0..30 with S9 at 15.
constexpr double kBarS9 = 8.3;
constexpr double kBarPlus60 = 17.7;
constexpr int kTs2000S9 = 15;
constexpr int kTs2000Plus60 = 30;

std::optional<std::string> InformationAnswer(const Program& p) {
  const std::optional<std::string> hz = FrequencyHzDigits(p);
  if (!hz) return std::nullopt;
  const char keyed = p.status.TransmitterKeyed ? '1' : '0';
  const char mode = ModeDigit(p).value_or('0');
  const char scan = p.link.ScanActive ? '1' : '0';
  const char split = SplitOn(p) ? '1' : '0';
  std::string answer = "IF" + *hz + "00000" + "+0000" + "0" + "0" + "0" + "00";
  answer += {keyed, mode, '0', scan, split, '0', '0', '0', '0', ';'};
  return answer;
}

std::string Answered(const std::optional<std::string>& refused) {
  return refused ? kTs2000Refused : "";
}

// FB with eleven digits of Hz; frequencies of 100 MHz and more are not VFO B's.
std::optional<std::string> VfoBSet(Program& p, std::string_view command) {
  constexpr std::string_view kPrefix = "FB000";
  if (!command.starts_with(kPrefix) || command.size() < kPrefix.size() + vocab::kFreqDigits)
    return kTs2000Refused;
  return Answered(
      SetVfoBFromStation(p, std::string(command.substr(kPrefix.size(), vocab::kFreqDigits))));
}

}  // namespace

bool Ts2000RigType(const Program& p) {
  return Trimmed(p.cat.CatRigType) == kTs2000RigType;
}

int Ts2000SMeter(const Program& p) {
  // Only the FWD, REF and VSWR positions read signal strength while receiving.
  const std::string& meter = p.status.Text(vocab::Item::MeterSelect);
  const bool signal = meter == "D4" || meter == "D5" || meter == "D6";
  if (!signal || p.status.TransmitterKeyed) return 0;
  const double bar = p.status.MeterValue;
  const double units = bar <= kBarS9 ? bar * kTs2000S9 / kBarS9
                                     : kTs2000S9 + (bar - kBarS9) * (kTs2000Plus60 - kTs2000S9) /
                                                       (kBarPlus60 - kBarS9);
  return std::clamp(static_cast<int>(std::lround(units)), 0, kTs2000Plus60);
}

std::optional<std::string> Ts2000Command(Program& p, std::string_view command) {
  for (const FixedAnswer& f : kFixedAnswers) {
    if (command == f.command) return f.answer;
    if (f.setWidth && command.size() == f.command.size() + f.setWidth &&
        command.starts_with(f.command))
      return "";
  }
  if (command == "IF") return InformationAnswer(p).value_or(kTs2000Refused);
  if (command == "FB") {
    const std::optional<std::string> hz = VfoBHzDigits(p);
    return hz ? "FB" + *hz + ";" : kTs2000Refused;
  }
  if (command.starts_with("FB")) return VfoBSet(p, command);
  if (command == "FR") return std::string("FR0;");
  if (command == "FR0") return "";
  if (command == "FT") return std::string(SplitOn(p) ? "FT1;" : "FT0;");
  if (command == "FT0" || command == "FT1")
    return Answered(SetSplitFromStation(p, command[2] == '1'));
  if (command == "SM0" || command == "SM") {
    char answer[16];
    std::snprintf(answer, sizeof answer, "SM0%04d;", Ts2000SMeter(p));
    return std::string(answer);
  }
  return std::nullopt;
}

std::optional<bool> Ts2000PttCommand(std::string_view command) {
  if (command == "TX" || command == "TX0" || command == "TX1") return true;
  if (command == "RX") return false;
  return std::nullopt;
}

}  // namespace qd
