// The emulated transceiver's commands:
//
//   received          meaning              answer            radio (main loop)
//   FA                frequency query      FA<11 digits Hz>; -
//   FA000ddddddd...   frequency set        -                 SetFreq("ddddddd")
//   F...  (other)     -                    -                 -
//   MD                mode query           MD<c>;            -
//   MD<digit>         mode set             -                 SetMode (1 LSB, 2 USB, 3 CW, 5 AME)
//   anything else     -                    -                 -
//
// FA answer: "FA" "000" <seven digits, 10 Hz units> "0" ";"
//             e.g. Freq "F1420000" -> "FA00014200000;"
//
// Queries are answered from the panel's state when they arrive. A set is
// accepted (and then answered by the next query) only when the radio can
// take it; the main loop carries it out later.
#include "cat/cat_commands.h"

#include <array>
#include <optional>
#include <string_view>

#include "cat/cat_port.h"
#include "status/setting_commands.h"
#include "status/vocabulary.h"

namespace qd {

namespace {

constexpr std::string_view kFreqSetPrefix = "FA000";

// Mode-set digit -> radio mode code.
struct ModeDigit {
  char digit;
  const char* code;
};
constexpr std::array<ModeDigit, 4> kModeSetDigits{
    {{'1', "M2"}, {'2', "M1"}, {'3', "M4"}, {'5', "M3"}}};

// Mode-query answer: the digital mode box wins; otherwise the radio's mode.
struct AnswerFor {
  const char* key;
  char answer;
};
constexpr std::array<AnswerFor, 3> kDigitalAnswers{{{"PSK", 'A'}, {"FSK", '9'}, {"RTTY", '6'}}};
constexpr std::array<AnswerFor, 4> kModeAnswers{
    {{"M1", '2'}, {"M2", '1'}, {"M3", '5'}, {"M4", '3'}}};

// Commands are upper-case mnemonics; anything else between them is line ends,
// blanks or noise.
bool CanStartCommand(char c) {
  return c >= 'A' && c <= 'Z';
}

// The value of the newest set of a kind not yet carried out, if any.
std::optional<std::string> ValueSet(const CatState& cat, CatSet::Kind kind) {
  for (auto it = cat.CatSets.rbegin(); it != cat.CatSets.rend(); ++it)
    if (it->kind == kind) return it->value;
  if (cat.CatSetInProgress && cat.CatSetInProgress->kind == kind)
    return cat.CatSetInProgress->value;
  return std::nullopt;
}

std::optional<std::string> FrequencyAnswer(const Program& p) {
  std::optional<std::string> digits = ValueSet(p.cat, CatSet::Kind::Freq);
  // A report that was not well formed holds cut digits: no answer, as before
  // the first report.
  if (!digits && p.status.FreqWellFormed) digits = p.status.Text(vocab::Item::Freq).substr(1);
  if (!digits || !vocab::IsFreqDigits(*digits)) return std::nullopt;
  return std::string(kFreqSetPrefix) + *digits + "0;";
}

std::optional<std::string> ModeAnswer(const Program& p) {
  for (const AnswerFor& a : kDigitalAnswers)
    if (p.main.cmbDig.text == a.key) return std::string("MD") + a.answer + ";";
  const std::string mode =
      ValueSet(p.cat, CatSet::Kind::Mode).value_or(p.status.Text(vocab::Item::Mode));
  for (const AnswerFor& a : kModeAnswers)
    if (mode == a.key) return std::string("MD") + a.answer + ";";
  return std::nullopt;  // no mode reported yet
}

// Queues a set for the main loop; an older one of its kind is superseded.
void AcceptSet(Program& p, CatSet::Kind kind, std::string value) {
  std::vector<CatSet>& sets = p.cat.CatSets;
  std::erase_if(sets, [kind](const CatSet& s) { return s.kind == kind; });
  sets.push_back({kind, std::move(value)});
  p.cat.CatCommandPending = true;
}

void HandleCatCommand(Program& p, std::string_view command, const CatAnswerSink& answer) {
  std::optional<std::string> reply;
  if (command == "FA") {
    reply = FrequencyAnswer(p);
  } else if (command.starts_with(kFreqSetPrefix) &&
             command.size() >= kFreqSetPrefix.size() + vocab::kFreqDigits) {
    // Hz as eleven digits; the units of Hz are dropped.
    std::string digits(command.substr(kFreqSetPrefix.size(), vocab::kFreqDigits));
    if (vocab::IsTunableFreq(digits)) AcceptSet(p, CatSet::Kind::Freq, std::move(digits));
  } else if (command == "MD") {
    reply = ModeAnswer(p);
  } else if (command.size() == 3 && command.starts_with("MD")) {
    for (const ModeDigit& m : kModeSetDigits)
      if (command[2] == m.digit) AcceptSet(p, CatSet::Kind::Mode, m.code);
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
    if (set.kind == CatSet::Kind::Freq)
      SetFreq(p, set.value);
    else
      SetMode(p, set.value);
  }
}

}  // namespace qd
