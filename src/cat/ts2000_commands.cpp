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
//   PSn AIn FRn FTn FWnnnn KSnnn      accepted silently (the panel decides these)
//   TX TX0 TX1 / RX                   no answer; key / release through XMT's path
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

#include <array>

#include "cat/cat_answers.h"
#include "setup/setting_text.h"

namespace qd {

namespace {

// Queries with a fixed answer, and the width of their set form's argument.
struct FixedAnswer {
  std::string_view command;
  const char* answer;
  std::size_t setWidth;  // 0: no set form
};
constexpr std::array<FixedAnswer, 6> kFixedAnswers{{{"ID", "ID019;", 0},
                                                    {"PS", "PS1;", 1},
                                                    {"AI", "AI0;", 1},
                                                    {"FW", "FW0000;", 4},
                                                    {"SA", "SA0;", 0},
                                                    {"KS", "KS020;", 3}}};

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

}  // namespace

bool Ts2000RigType(const Program& p) {
  return Trimmed(p.cat.CatRigType) == kTs2000RigType;
}

std::optional<std::string> Ts2000Answer(const Program& p, std::string_view command, bool& known) {
  known = true;
  for (const FixedAnswer& f : kFixedAnswers) {
    if (command == f.command) return f.answer;
    if (f.setWidth && command.size() == f.command.size() + f.setWidth &&
        command.starts_with(f.command))
      return std::nullopt;
  }
  if (command == "IF") return InformationAnswer(p);
  if (command == "FB") {
    const std::optional<std::string> hz = VfoBHzDigits(p);
    return hz ? std::optional<std::string>("FB" + *hz + ";") : std::nullopt;
  }
  if (command == "FR") return std::string("FR0;");
  if (command == "FT") return std::string(SplitOn(p) ? "FT1;" : "FT0;");
  if (command.size() == 3 && (command.starts_with("FR") || command.starts_with("FT")))
    return std::nullopt;
  known = false;
  return std::nullopt;
}

std::optional<bool> Ts2000PttCommand(std::string_view command) {
  if (command == "TX" || command == "TX0" || command == "TX1") return true;
  if (command == "RX") return false;
  return std::nullopt;
}

}  // namespace qd
