// ServiceCatCommand: cuts the waiting CAT text at ";" and answers or carries
// out each command, in the emulated transceiver's language:
//
//   received          meaning              answer            radio
//   FA                frequency query      FA<11 digits Hz>; -
//   FA000ddddddd...   frequency set        -                 SetFreq("ddddddd")
//   F...  (other)     -                    -                 -
//   MD                mode query           MD<c>;            -
//   MD<digit>         mode set             -                 SetMode (1 LSB, 2 USB, 3 CW, 5 AME)
//   anything else     -                    -                 -
//
// With the rig type "TS-2000" the commands of ts2000_commands.h are answered too.
//
// FA answer: "FA" "000" <Freq's seven digits, 10 Hz units> "0" ";"
//             e.g. Freq "F1420000" -> "FA00014200000;"
#include <optional>
#include <string>
#include <string_view>

#include "cat/cat_answers.h"
#include "cat/cat_port.h"
#include "cat/ts2000_commands.h"
#include "status/setting_commands.h"
#include "status/vocabulary.h"

namespace qd {

namespace {

constexpr std::string_view kFreqSetPrefix = "FA000";

void SendCatAnswer(Program& p, const std::string& answer) {
  if (!p.MSComm2.IsOpen()) return;  // the device went away since the text came in
  p.main.txtOutCAT.text = answer;
  p.MSComm2.Output(p.main.txtOutCAT.text);
}

void HandleCatCommand(Program& p, std::string_view command) {
  std::optional<std::string> answer;
  bool known = false;
  if (Ts2000RigType(p)) answer = Ts2000Answer(p, command, known);
  if (known) {
    // the TS-2000 type answered or accepted it
  } else if (command == "FA") {
    if (auto hz = FrequencyHzDigits(p)) answer = "FA" + *hz + ";";
  } else if (command.starts_with(kFreqSetPrefix) &&
             command.size() >= kFreqSetPrefix.size() + vocab::kFreqDigits) {
    // Hz as eleven digits; the units of Hz are dropped.
    SetFreq(p, std::string(command.substr(kFreqSetPrefix.size(), vocab::kFreqDigits)));
  } else if (command == "MD") {
    if (auto digit = ModeDigit(p)) answer = std::string("MD") + *digit + ";";
  } else if (command.size() == 3 && command.starts_with("MD")) {
    if (const char* code = ModeCodeForDigit(command[2])) SetMode(p, code);
  }
  if (answer) SendCatAnswer(p, *answer);
}

}  // namespace

void ServiceCatCommand(Program& p) {
  const std::string text = p.cat.CatBuffer;
  p.cat.CatCommandPending = false;
  // Text after the last ";" is the start of a command still arriving.
  const std::size_t end = text.rfind(';');
  p.cat.CatBuffer = end == std::string::npos ? text : text.substr(end + 1);
  if (end == std::string::npos) return;

  std::size_t start = 0;
  while (start <= end) {
    const std::size_t semi = text.find(';', start);
    if (semi > start) HandleCatCommand(p, std::string_view(text).substr(start, semi - start));
    start = semi + 1;
  }
}

}  // namespace qd
