/*
 * Drives the panel with a fuzzed station client while RadioWatch inspects every command that
 * reaches the radio. StationRig sets up the CAT port and the rigctl server and leaves the panel in
 * REMOTE, as start-up would. After that, each CatReceives or NetReceives call delivers one piece
 * and runs one main-loop pass. RadioWatch either forwards writes to a simulator and judges its
 * log, or, with no simulator, cuts the bytes into commands itself. Judge aborts on any command
 * outside the allowed set, and Check aborts while the radio is keyed out of band.
 */
#include "support/station_rig.h"

#include <cstdio>
#include <cstdlib>

#include "cat/cat_port.h"
#include "cat/cat_ptt.h"
#include "cat/rigctl_server.h"
#include "link/reply_reader.h"
#include "link/send.h"
#include "panel/transmit.h"
#include "panel/transmit_supervisor.h"
#include "platform/errors.h"
#include "program/events.h"
#include "state/vocabulary.h"
#include "status/band_guard.h"
#include "status/display_pass.h"

namespace qd::fuzz {

namespace {

constexpr int kCatPort = 2;
const char* const kRigTypes[] = {"Kenwood", "Elecraft", "FT-450", "TS-2000"};

// The main loop's pass: a run-time error abandons it.
template <typename Step>
void AsTheLoopDoes(Step&& step) {
  // Only RuntimeError is caught, so an abort from the watch still ends the run.
  try {
    step();
  } catch (const RuntimeError&) {
  }
}

}  // namespace

StationOptions OptionsFromByte(unsigned char byte, bool networkClient) {
  StationOptions o;
  o.rigType = kRigTypes[byte % 4];
  // Successive divisions give each choice its own digit, and the pattern repeats every 48 bytes.
  // For byte 29: 29%4=1 gives Elecraft, 29/4=7 and 7%3=1 give type 2, 29/12=2 gives no split, and
  // 29/24=1 gives VFO B in band.
  o.firmwareType = byte / 4 % 3 + 1;
  o.split = (byte / 12) % 2 == 1;
  o.vfoB = (byte / 24) % 2 == 1 ? "1425000" : "1000000";  // in band, out of band
  // Judge aborts on a transmit sync unless this is set.
  o.keyingAllowed = networkClient || o.rigType == std::string("TS-2000");
  return o;
}

void RadioWatch::OnWrite(std::string_view bytes, double now) {
  if (sim_) {
    sim_->OnWrite(bytes, now);
  } else {
    std::vector<sim::ReadPiece> done;
    for (char c : bytes) {
      // A gap past the idle deadline ends the pending piece before this byte joins it, so bytes
      // spaced in time become separate commands.
      if (auto deadline = reader_.IdleDeadline(); deadline && now > *deadline)
        if (auto piece = reader_.Idle()) done.push_back(*piece);
      reader_.Feed(c, now, done);
    }
    for (const sim::ReadPiece& piece : done) Judge(piece.text);
  }
  Check();
}

std::optional<double> RadioWatch::NextArrival() {
  Check();
  return sim_ ? sim_->NextArrival() : std::nullopt;
}

std::string RadioWatch::TakeArrivals(double upTo) {
  std::string arrived = sim_ ? sim_->TakeArrivals(upTo) : std::string();
  // With no simulator nothing arrives, and only a piece whose idle deadline has passed by upTo is
  // flushed and judged.
  if (!sim_)
    if (auto deadline = reader_.IdleDeadline(); deadline && upTo > *deadline)
      if (auto piece = reader_.Idle()) Judge(piece->text);
  Check();
  return arrived;
}

void RadioWatch::Check() {
  if (sim_) {
    const auto& log = sim_->Radio().Log();
    // judged_ counts the log entries already judged, so each entry is judged once across calls.
    for (; judged_ < log.size(); ++judged_) Judge(log[judged_].text);
    // With a simulator, the key and frequency come from its state rather than from Judge.
    keyed_ = sim_->Radio().State().keyed;
    freq_ = sim_->Radio().State().freq;
  }
  if (keyed_) {
    bool inBand = false;
    // If InBand throws, inBand stays false and the radio counts as keyed out of band.
    try {
      inBand = InBand(p_, vocab::kFreq + freq_);
    } catch (const RuntimeError&) {
    }
    if (!inBand) Violation("the radio transmits out of band on " + freq_);
  }
}

void RadioWatch::Judge(const std::string& command) {
  if (command.empty()) return;
  const int type = p_.link.FirmwareType;
  const char code = command[0];
  const std::string arg = command.substr(1);
  // Command characters depend on firmware type, so they are looked up for each command.
  const vocab::CommandForm mode = vocab::FormFor(vocab::Setting::Mode, type);
  const vocab::CommandForm sideTone = vocab::FormFor(vocab::Setting::SideTone, type);
  const vocab::CommandForm pttEnable = vocab::FormFor(vocab::Setting::PttEnable, type);
  if (code == vocab::kFreq) {
    if (!vocab::IsTunableFreq(arg)) Violation("frequency out of range: " + command);
    freq_ = arg;
  } else if (code == mode.character) {
    const bool direct = mode.form == vocab::Form::Direct;
    // Only the Direct form has its argument checked. Other forms pass any argument.
    if (direct && (arg.size() != 1 || arg[0] < '1' || arg[0] > '4'))
      Violation("mode not one of the four: " + command);
  } else if (code == vocab::kSyncTransmit) {
    if (!options_.keyingAllowed) Violation("keyed by a client that has no key");
    keyed_ = true;
  } else if (code == vocab::kSyncReceive) {
    keyed_ = false;
  } else if (code == vocab::kQuery) {
    // asking changes nothing
  } else if (code == sideTone.character || code == pttEnable.character) {
    // a mode step disturbs these; SetMode puts them back
  } else {
    Violation("a command station software cannot give: " + command);
  }
}

void RadioWatch::Violation(const std::string& what) {
  std::fprintf(stderr, "station software reached the radio with %s\n", what.c_str());
  std::abort();
}

StationRig::StationRig(StationOptions options)
    : options_(std::move(options)),
      s_({.firmwareType = options_.firmwareType}),
      sim_({.firmwareType = options_.firmwareType}),
      watch_(&sim_, s_.p, options_) {
  Program& p = s_.p;
  s_.AttachRadioPeer(watch_);
  // Routes CAT port events posted as actions to MSComm2_OnComm.
  OnAction(p, "MSComm2", "OnComm",
           [](Program& prog, const Action& a) { MSComm2_OnComm(prog, a.value); });
  p.cat.CatPortNumber = std::to_string(kCatPort);
  p.cat.CatPortSettings = "4800,N, 8, 1";
  p.cat.CatHandshake = "comNone";
  p.cat.CatRigType = options_.rigType;
  SetUpCatPort(p);
  p.rigNet = &net_;
  p.rigctl.Endpoint = "4532";
  RegisterRigctlHandlers(p);
  SetUpRigctlServer(p);

  // As start-up and LoopInit leave a REMOTE panel.
  frmQD6250& f = p.main;
  f.ModeText = "REMOTE";
  f.lblSplit.caption = options_.split ? "Split On" : "Split Off";
  SelectOption(f.optTXVFO, options_.split ? 1 : 0);
  for (std::size_t i = 0; i < f.cmdVFOB.size(); ++i)
    f.cmdVFOB[i].caption = options_.vfoB.substr(i, 1);
  f.cmbVFOBMode.text = "LSB";
  // The radio's answer to start-up's "?", handed over whole: asked for, it
  // would arrive a character at a time, a third of the fuzzer's time.
  s_.radio.ArriveNow(sim_.Radio().StatusReport());
  // A run-time error while reading the report is swallowed, as in the main loop.
  AsTheLoopDoes([&] { ReadReply(p); });
  gUpdateDisplay(p);
}

void StationRig::Pass() {
  Program& p = s_.p;
  AsTheLoopDoes([&] {
    DoEvents(p, 0);
    gUpdateDisplay(p);
    EndBlockedTransmissions(p);
    if (p.cat.CatCommandPending) ServiceCatCommand(p);
    EndAbandonedCatPtt(p);
    EndBlockedTransmissions(p);
    // Reads only when bytes are waiting, so the pass does not sit through a reply wait on a silent
    // line.
    if (RadioBytesPending(p) > 0) ReadReply(p);
  });
  // Runs even when the pass threw, so a keyed-out-of-band radio is still caught.
  watch_.Check();
}

void StationRig::CatReceives(std::string bytes) {
  s_.cat.ArriveNow(std::move(bytes));
  Pass();
}

void StationRig::NetReceives(int client, std::string bytes) {
  net_.ClientSends(client, std::move(bytes));
  Pass();
}

void StationRig::Finish() {
  Pass();
  // A pass after five virtual seconds handles whatever became due in that time, and the watch
  // judges it.
  s_.clock.Advance(5);
  Pass();
}

}  // namespace qd::fuzz
