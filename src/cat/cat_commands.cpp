// The emulated transceiver's commands:
//
//   received          meaning              answer            radio (main loop)
//   FA                frequency query      FA<11 digits Hz>; -
//   FA000ddddddd...   frequency set        -                 SetFreq("ddddddd"), not while
//                                                            the transmitter is keyed
//   F...  (other)     -                    -                 -
//   MD                mode query           MD<c>;            -
//   MD<digit>         mode set             -                 SetMode (1 LSB, 2 USB, 3 CW, 5 AME)
//   TX TX0 TX1 / RX   key / release        ?; when refused   XMT's path (TS-2000 type only)
//   anything else     -                    - (TS-2000: ?;)   -
//
// With the rig type "TS-2000" the commands of ts2000_commands.h are answered too.
//
// FA answer: "FA" "000" <seven digits, 10 Hz units> "0" ";"
//             e.g. Freq "F1420000" -> "FA00014200000;"
//
// Queries are answered from the radio's last reports, never from a set still
// waiting. As on a real rig, the commands behind a set of the CAT port wait
// until the set is done (or given up), so a query right after a set reads the
// radio's answer to it; more sets behind it join the queue. A set the panel cannot carry out now (a
// dialog or a scan holds the main loop, no radio) is dropped: the protocol has no error answer, and
// the next FA; shows where the radio is.
#include "cat/cat_commands.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "cat/cat_answers.h"
#include "cat/cat_port.h"
#include "cat/cat_ptt.h"
#include "cat/cat_refusals.h"
#include "cat/rigctl_server.h"
#include "cat/ts2000_commands.h"
#include "link/send.h"
#include "panel/transmit_supervisor.h"
#include "state/vocabulary.h"
#include "status/display_pass.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

constexpr std::string_view kFreqSetPrefix = "FA000";

// Commands are upper-case mnemonics; anything else between them is line ends,
// blanks or noise.
bool CanStartCommand(char c) {
  return c >= 'A' && c <= 'Z';
}

bool IsFreqSet(std::string_view command) {
  return command.starts_with(kFreqSetPrefix) &&
         command.size() >= kFreqSetPrefix.size() + vocab::kFreqDigits;
}

bool IsModeSet(std::string_view command) {
  return command.size() == 3 && command.starts_with("MD");
}

// Answers of the language every rig type speaks, or nothing for a command
// outside it.
std::optional<std::string> CommonCommand(Program& p, std::string_view command) {
  if (command == "FA") {
    if (auto hz = FrequencyHzDigits(p)) return "FA" + *hz + ";";
    return std::nullopt;
  }
  if (IsFreqSet(command)) {
    // Hz as eleven digits; the units of Hz are dropped.
    std::string digits(command.substr(kFreqSetPrefix.size(), vocab::kFreqDigits));
    if (vocab::IsTunableFreq(digits)) AcceptCatSet(p, {CatSet::Kind::Freq, std::move(digits)});
    return "";
  }
  if (command == "MD") {
    if (auto digit = ModeDigit(p)) return std::string("MD") + *digit + ";";
    return std::nullopt;
  }
  if (IsModeSet(command)) {
    if (const char* code = ModeCodeForDigit(command[2]))
      AcceptCatSet(p, {CatSet::Kind::Mode, code});
    return "";
  }
  return std::nullopt;
}

// Sets that go to the main loop's queue: while one waits, more of them join
// it (a tuning knob's burst ends in one retune), other commands wait behind.
bool JoinsSetQueue(const Program& p, std::string_view command) {
  return IsFreqSet(command) || IsModeSet(command) ||
         (Ts2000RigType(p) && Ts2000PttCommand(command).has_value());
}

void HandleCatCommand(Program& p, std::string_view command, const CatAnswerSink& answer) {
  std::optional<std::string> reply;
  // Hamlib sends ID; behind each set to read its outcome, and takes a ?; with
  // a good ID answer behind it for a busy moment: the ID behind a refused key
  // is refused too, so the program hears the refusal.
  const bool refusingCheck = std::exchange(p.cat.KeyJustRefused, false);
  if (Ts2000RigType(p)) {
    if (const std::optional<bool> ptt = Ts2000PttCommand(command)) {
      const bool refused =
          AcceptCatSet(p, {CatSet::Kind::Ptt, *ptt ? kPttKey : kPttRelease}).has_value();
      reply = refused ? kTs2000Refused : "";
      p.cat.KeyJustRefused = refused;
    } else if (refusingCheck && command == "ID") {
      reply = kTs2000Refused;
    } else {
      reply = Ts2000Command(p, command);
      if (!reply) reply = CommonCommand(p, command);
      // A real TS-2000 answers what it cannot do, so no program waits on a time-out.
      if (!reply) reply = kTs2000Refused;
    }
  } else {
    reply = CommonCommand(p, command);
  }
  if (reply && !reply->empty()) answer(*reply);
}

// The CAT port's commands go on once none of its sets waits or is in hand.
void EndCatPortHold(Program& p) {
  if (!p.cat.CatPortHeld || !p.cat.CatSetsInHand.empty()) return;
  if (std::any_of(p.cat.CatSets.begin(), p.cat.CatSets.end(),
                  [](const CatSet& s) { return s.client == kCatPortClient; }))
    return;
  p.cat.CatPortHeld = false;
  TakeHeldCatCommands(p);
}

// A key of the CAT port refused once queued: Hamlib's ID; behind it hears "?;".
void ShowQueuedKeyRefused(Program& p, const CatSet& set, const std::string& reason) {
  ShowPttRefused(p, reason);
  if (set.client == kCatPortClient && set.value == kPttKey) p.cat.KeyJustRefused = true;
}

bool Stale(Program& p, const CatSet& set) {
  return set.kind != CatSet::Kind::Ptt || set.value != kPttRelease
             ? SecondsSince(p, set.arrivedAt) > kCatSetLifetimeSeconds
             : false;
}

// Carries out one set; returns why it was refused, or nothing. Right after a
// release the retune lock is still on until the radio reports receive: the
// set then waits quietly for the next pass.
std::optional<std::string> CarryOut(Program& p, const CatSet& set, bool afterRelease) {
  if (set.kind == CatSet::Kind::Ptt) {
    // A VFO B or split set taken in since the last display pass has not yet
    // moved the band guard: the display pass brings XMT up to date first.
    if (set.value == kPttKey) gUpdateDisplay(p);
    return ServeCatPtt(p, set);
  }
  if (auto busy = CatSetRefusal(p)) return busy;
  if (set.kind == CatSet::Kind::Freq) {
    // A keyed transmitter is not retuned: the station software's key may
    // have come in front of its frequency, which would go out on the air.
    if (afterRelease && RetuneLocked(p)) return "transmitting";
    if (!RetuneAllowed(p, "Station software")) return "transmitting";
    SetFreq(p, set.value);
  } else {
    SetMode(p, set.value);
  }
  return std::nullopt;
}

}  // namespace

bool CatSetAlreadyDone(const Program& p, const CatSet& set) {
  if (std::any_of(p.cat.CatSetsInHand.begin(), p.cat.CatSetsInHand.end(),
                  [&set](const CatSet& s) { return s.kind == set.kind; }))
    return false;
  switch (set.kind) {
    case CatSet::Kind::Freq:
      return p.status.FreqWellFormed &&
             p.status.Text(vocab::Item::Freq) == vocab::kFreq + set.value;
    case CatSet::Kind::Mode:
      return p.status.Text(vocab::Item::Mode) == set.value;
    case CatSet::Kind::Ptt:
      return false;
  }
  return false;
}

std::optional<std::string> AcceptCatSet(Program& p, CatSet set) {
  const bool key = set.kind == CatSet::Kind::Ptt && set.value == kPttKey;
  const bool release = set.kind == CatSet::Kind::Ptt && !key;
  // A release is always taken: it only ever ends a transmission.
  std::optional<std::string> refused;
  if (key)
    refused = CatKeyRefusal(p, true);
  else if (!release)
    refused = CatSetRefusal(p);
  if (refused) {
    if (key) ShowPttRefused(p, *refused);
    return refused;
  }
  std::vector<CatSet>& sets = p.cat.CatSets;
  // Hamlib repeats a set whose check timed out while the panel carried it out.
  // A repeat of the set in hand is dropped; one that finds the radio there
  // already is done at once, and the commands behind it need not wait.
  if (set.client == kCatPortClient) {
    if (std::any_of(
            p.cat.CatSetsInHand.begin(), p.cat.CatSetsInHand.end(), [&set](const CatSet& s) {
              return s.client == kCatPortClient && s.kind == set.kind && s.value == set.value;
            }))
      return std::nullopt;
    if (CatSetAlreadyDone(p, set)) {
      std::erase_if(sets, [&set](const CatSet& s) {
        return s.kind == set.kind && s.client == kCatPortClient;
      });
      return std::nullopt;
    }
  }
  set.arrivedAt = p.clock.TimeOfDay();
  std::vector<int> supersededClients;
  std::erase_if(sets, [&set, &supersededClients](const CatSet& s) {
    if (s.kind != set.kind) return false;
    if (s.client != kCatPortClient && s.client != set.client) supersededClients.push_back(s.client);
    return true;
  });
  // A real rig has carried out a set before it reads the next command; so
  // the CAT port's commands behind it wait until this one is done.
  if (set.client == kCatPortClient) p.cat.CatPortHeld = true;
  sets.push_back(std::move(set));
  p.cat.CatCommandPending = true;
  // A network client whose set another program's overtook hears that it was
  // not carried out, rather than waiting for ever.
  for (int client : supersededClients) RigctlSetDone(p, client, false);
  return std::nullopt;
}

void TakeCatCommands(Program& p, std::string& buffer, const CatAnswerSink& answer) {
  std::size_t pos = 0;
  while (true) {
    while (pos < buffer.size() && !CanStartCommand(buffer[pos])) ++pos;
    const std::size_t semi = buffer.find(';', pos);
    if (semi == std::string::npos) break;
    const std::string_view command = std::string_view(buffer).substr(pos, semi - pos);
    if (p.cat.CatPortHeld && !JoinsSetQueue(p, command)) break;
    HandleCatCommand(p, command, answer);
    pos = semi + 1;
  }
  buffer.erase(0, pos);
  // No command of the language is this long: noise, not a command to wait for.
  // Commands held behind a set are kept, up to a bound against a flood.
  if (buffer.size() > (p.cat.CatPortHeld ? kCatHeldBufferLimit : kCatBufferLimit)) buffer.clear();
}

void DropStaleCatSets(Program& p) {
  std::vector<CatSet>& sets = p.cat.CatSets;
  std::vector<CatSet> stale;
  for (const CatSet& set : sets)
    if (Stale(p, set)) stale.push_back(set);
  if (stale.empty()) return;
  std::erase_if(sets, [&p](const CatSet& set) { return Stale(p, set); });
  if (sets.empty()) p.cat.CatCommandPending = false;
  // Answering a client may queue its next set: the queue is settled first.
  for (const CatSet& set : stale) {
    if (set.kind == CatSet::Kind::Ptt) ShowQueuedKeyRefused(p, set, "the panel is busy");
    if (set.client != kCatPortClient) RigctlSetDone(p, set.client, false);
  }
  EndCatPortHold(p);
}

void ServiceCatCommand(Program& p) {
  DropStaleCatSets(p);
  p.cat.CatCommandPending = false;
  // Sets accepted while these are carried out wait for the next pass, so a
  // logger that keeps tuning cannot hold the main loop here.
  p.cat.CatSetsInHand = std::move(p.cat.CatSets);
  p.cat.CatSets.clear();
  bool released = false;
  // Only read while they are carried out (AcceptCatSet looks at them).
  for (const CatSet& set : p.cat.CatSetsInHand) {
    // One carried out before it may have taken long enough for this one to go stale.
    const std::optional<std::string> refused = Stale(p, set)
                                                   ? std::optional<std::string>("the panel is busy")
                                                   : CarryOut(p, set, released);
    if (set.kind == CatSet::Kind::Ptt && set.value == kPttRelease) released = true;
    // A retune right behind a release ("RX;FA...;", Hamlib's Fake It) waits
    // for the next pass, which hears the radio receive again.
    if (refused && released && set.kind == CatSet::Kind::Freq &&
        std::none_of(p.cat.CatSets.begin(), p.cat.CatSets.end(),
                     [](const CatSet& s) { return s.kind == CatSet::Kind::Freq; })) {
      p.cat.CatSets.push_back(set);
      p.cat.CatCommandPending = true;
      continue;
    }
    if (refused && set.kind == CatSet::Kind::Ptt) ShowQueuedKeyRefused(p, set, *refused);
    if (set.client != kCatPortClient) RigctlSetDone(p, set.client, !refused);
  }
  p.cat.CatSetsInHand.clear();
  EndCatPortHold(p);
}

}  // namespace qd
