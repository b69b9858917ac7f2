#include "loop/main_loop.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cat/cat_port.h"
#include "cat/cat_ptt.h"
#include "link/link_watch.h"
#include "link/radio_port.h"
#include "link/reply_reader.h"
#include "link/sync.h"
#include "lists/band_select.h"
#include "loop/idle_sleep.h"
#include "loop/startup.h"
#include "panel/amplifier.h"
#include "panel/audio_source.h"
#include "panel/channels.h"
#include "panel/mode_agc.h"
#include "panel/radio_refusals.h"
#include "panel/receiver_adjustments.h"
#include "panel/transmit.h"
#include "panel/transmit_supervisor.h"
#include "panel/vfo_b.h"
#include "platform/errors.h"
#include "program/events.h"
#include "status/display_pass.h"
#include "status/meters.h"

namespace qd {

namespace {

// One request of the loop's fixed serving order: its flag and the procedure
// that serves it (and clears the flag). A request whose procedure is not part
// of the program yet has none and stays raised.
struct Request {
  bool& (*flag)(Program&);
  void (*serve)(Program&);
  bool leavesLoop = false;  // the port setup request: reopen the radio port instead
};

template <std::size_t band>
bool& BandFlag(Program& p) {
  return p.main.requests.band[band];
}

template <std::size_t band>
void ShowBand(Program& p) {
  ShowBandList(p, band);
}

template <bool RequestFlags::*member>
bool& Flag(Program& p) {
  return p.main.requests.*member;
}

const std::array<Request, 38> kRequests{{
    {Flag<&RequestFlags::source>, SendAudioSource},   // 1
    {Flag<&RequestFlags::agc>, SendAgc},              // 2
    {Flag<&RequestFlags::bfo>, ToggleBfo},            // 3
    {Flag<&RequestFlags::clipping>, ToggleClipping},  // 4
    {BandFlag<0>, ShowBand<0>},                       // 5-16 ShowBandList
    {BandFlag<1>, ShowBand<1>},
    {BandFlag<2>, ShowBand<2>},
    {BandFlag<3>, ShowBand<3>},
    {BandFlag<4>, ShowBand<4>},
    {BandFlag<5>, ShowBand<5>},
    {BandFlag<6>, ShowBand<6>},
    {BandFlag<7>, ShowBand<7>},
    {BandFlag<8>, ShowBand<8>},
    {BandFlag<9>, ShowBand<9>},
    {BandFlag<10>, ShowBand<10>},
    {BandFlag<11>, ShowBand<11>},
    {Flag<&RequestFlags::meter>, SelectMeter},                                         // 17
    {Flag<&RequestFlags::mode>, modeCmd},                                              // 18
    {Flag<&RequestFlags::mute>, ToggleSpeaker},                                        // 19
    {Flag<&RequestFlags::pttEn>, TogglePttEnable},                                     // 20
    {Flag<&RequestFlags::sideTone>, ToggleSideTone},                                   // 21
    {Flag<&RequestFlags::tune>, TuneCmd},                                              // 22
    {Flag<&RequestFlags::viewInData>, ToggleDataBox},                                  // 23
    {Flag<&RequestFlags::vox>, ToggleVox},                                             // 24
    {Flag<&RequestFlags::xmit>, XmitCmd},                                              // 25
    {Flag<&RequestFlags::ampPwr>, AmpPowerCmd},                                        // 26
    {Flag<&RequestFlags::ampOpr>, AmpOperateCmd},                                      // 27
    {Flag<&RequestFlags::tuneAmp>, AmpTuneCmd},                                        // 28
    {Flag<&RequestFlags::m2v>, MemoryToVfo},                                           // 29
    {Flag<&RequestFlags::v2m>, VfoToMemory},                                           // 30
    {Flag<&RequestFlags::getStatus>, RefreshStatus},                                   // 31
    {[](Program& p) -> bool& { return p.link.PortSetupChanged; }, nullptr, true},      // 32
    {Flag<&RequestFlags::bfoOffset>, SendBfoOffset},                                   // 33
    {Flag<&RequestFlags::rfGain>, SendRfGain},                                         // 34
    {[](Program& p) -> bool& { return p.cat.CatCommandPending; }, ServiceCatCommand},  // 35
    {Flag<&RequestFlags::dig>, ApplyDigitalMode},                                      // 36
    {Flag<&RequestFlags::swap>, SwapVfos},                                             // 37
    {Flag<&RequestFlags::a2b>, CopyVfoAToB},                                           // 38
}};

void Serve(Program& p, const Request& r) {
  if (r.serve) r.serve(p);
}

// A request raised inside a wait of this pass (a CAT set answered there)
// waits to be served; one without a procedure yet stays raised for good.
bool RequestWaiting(Program& p) {
  return std::any_of(kRequests.begin(), kRequests.end(),
                     [&p](const Request& r) { return r.serve && r.flag(p); });
}

// The loop's yield: no sleep while radio bytes already wait to be read or a
// request waits, otherwise until the next thing due.
void Yield(Program& p) {
  DoEvents(p, RadioBytesPending(p) > 0 || RequestWaiting(p) ? 0 : IdleSleepSeconds(p));
}

// lblPTTEn shows the radio's push-to-talk enable as "ON"/"OFF"; the longer
// "PTT En ON"/"PTT En OFF" reads the same.
bool PttEnableShown(const frmQD6250& f, const char* state) {
  return f.lblPTTEn.caption == state || f.lblPTTEn.caption == std::string("PTT En ") + state;
}

void ExternalPttDisplay(Program& p) {
  frmQD6250& f = p.main;
  if (PttEnableShown(f, "OFF")) f.lblExtPTT.backColour = colour::kYellow;
  if (!p.link.ExtPttEnabled)
    f.lblExtPTT.backColour = colour::kYellow;
  else if (PttEnableShown(f, "ON") && f.lblExtPTT.backColour == colour::kYellow && f.ExtPttState)
    f.lblExtPTT.backColour = colour::kGreen;
}

// A pressed external key acts as the push-to-talk button held down.
void ExternalPttAction(Program& p) {
  frmQD6250& f = p.main;
  if (!p.link.ExtPttEnabled) return;
  if (f.lblExtPTT.backColour == colour::kGreen && !f.ExtPttState && !f.TransmitOn) {
    auto handler = p.handlers.find(HandlerKey("", "cmdPTT", "MouseDown"));
    if (handler != p.handlers.end()) {
      f.lblExtPTT.backColour = colour::kRed;
      Action press;
      press.control = "cmdPTT";
      press.event = "MouseDown";
      press.button = 0;
      ActionHandler run = handler->second;
      run(p, press);
    }
  }
  if (f.lblExtPTT.backColour == colour::kRed && f.ExtPttState)
    f.lblExtPTT.backColour = colour::kGreen;
}

// The display pass, and the idle colour of the link activity mark.
void UpdateDisplay(Program& p) {
  gUpdateDisplay(p);
  p.main.shaTrace.fillColour = colour::kGreyText;
}

std::optional<Stage> ServeRequests(Program& p) {
  for (const Request& r : kRequests) {
    if (!r.flag(p)) continue;
    if (r.leavesLoop) return Stage::PortOpen;
    Serve(p, r);
  }
  return std::nullopt;
}

// The radio shows no control state the panel knows (none reported yet): keep
// the window and the link alive until it reports one.
Stage AwaitControlState(Program& p) {
  Yield(p);
  if (p.link.RadioBreakSeen) return Stage::LinkStart;
  if (p.link.PortSetupChanged || LostRadioPortIsBack(p)) return Stage::PortOpen;
  if (RadioBytesPending(p) > 0) {
    ReadReply(p);
    UpdateDisplay(p);
  }
  return Stage::Pass;
}

Stage RunStage(Program& p, Stage stage) {
  // Station software's sets are taken only while the main loop will serve them.
  p.cat.MainLoopRunning = stage == Stage::LoopInit || stage == Stage::Pass;
  switch (stage) {
    case Stage::PortOpen:
      return PortOpenStage(p);
    case Stage::LinkStart:
      return LinkStart(p);
    case Stage::QueryLoop:
      return QueryLoop(p);
    case Stage::RemoteSetup:
      return RemoteSetup(p);
    case Stage::RemotePanel:
      return RemotePanelSetup(p);
    case Stage::LocalSetup:
      return LocalSetup(p);
    case Stage::LoopInit:
      return LoopInit(p);
    case Stage::Pass:
      return MainLoopPass(p);
  }
  return Stage::LoopInit;
}

}  // namespace

void RunStages(Program& p, Stage first) {
  Stage stage = first;
  for (;;) {
    try {
      stage = RunStage(p, stage);
    } catch (const RuntimeError&) {
      stage = Stage::LoopInit;  // the pass is abandoned without a message
    }
  }
}

Stage LoopInit(Program& p) {
  frmQD6250& f = p.main;
  LinkState& link = p.link;
  link.RadioBreakSeen = false;
  link.ScanActive = false;
  link.SyncFailCount = 0;
  f.RestartFlag = false;
  link.SyncChar = "U";
  DropStaleTransmitStarts(p);

  if (link.ExtPttEnabled) {
    f.ExtPttState = p.MSComm1.DsrHolding();
    if (f.ExtPttState) {
      f.lblExtPTT.backColour = colour::kGreen;
    } else {
      f.lblExtPTT.backColour = colour::kRed;
      p.windowing.MessageBox("Check for stuck Push-to-Talk key, then click OK.", link.ProgramTitle);
      f.ExtPttState = p.MSComm1.DsrHolding();
      f.lblExtPTT.backColour = f.ExtPttState ? colour::kGreen : colour::kYellow;
    }
  } else {
    f.ExtPttState = true;
    f.lblExtPTT.backColour = colour::kYellow;
  }

  if (f.lblSplit.caption.empty()) f.lblSplit.caption = "Split Off";
  if (f.lblSplit.caption == "Split Off") SelectOption(f.optTXVFO, 0);
  if (f.lblSplit.caption == "Split On") SelectOption(f.optTXVFO, 1);
  if (f.cmbStepSize.text.empty()) f.cmbStepSize.text = "OFF";
  return Stage::Pass;
}

Stage MainLoopPass(Program& p) {
  frmQD6250& f = p.main;
  LinkState& link = p.link;
  const std::string& shown = f.lblREMOTE.caption;
  if (shown != f.ModeText) {
    // The radio changed mode, or reported one for a panel set up for neither.
    if (shown == "LOCAL") return Stage::LocalSetup;
    if (shown == "REMOTE") return Stage::RemoteSetup;
    return AwaitControlState(p);
  }

  Yield(p);
  if (link.RadioBreakSeen) return Stage::LinkStart;
  if (LostRadioPortIsBack(p)) return Stage::PortOpen;

  UpdateDisplay(p);

  // While the radio's port is gone, syncs would only count failures and
  // replace the lost-port message.
  if (f.ModeText == "REMOTE" && !link.RadioPortLost) {
    ExternalPttDisplay(p);
    ExternalPttAction(p);
    // Before the sync: a "K" never repeats where the guard now forbids it.
    EndBlockedTransmissions(p);
    SyncTick(p);
    if (link.SyncFailCount > kMaxUnansweredSyncs) {
      ShowInfoMessage(p, kNoSyncResponse);
      f.RestartFlag = true;
      return Stage::LinkStart;
    }
  }

  if (auto next = ServeRequests(p)) return *next;

  // Redoing the REMOTE set-up while the radio is in LOCAL would enable
  // transmitting there; the request waits for REMOTE.
  if (link.AudioSetupChanged && f.ModeText == "REMOTE") {
    link.AudioSetupChanged = false;
    return Stage::RemotePanel;
  }

  // A transmission or tune whose button the band guard disabled is ended, and
  // one whose station software is gone or silent.
  EndAbandonedCatPtt(p);
  EndBlockedTransmissions(p);

  if (f.lblREMOTE.caption == "REMOTE" && link.AudioSetupChanged) return Stage::RemoteSetup;

  if (RadioBytesPending(p) > 0) ReadReply(p);
  return Stage::Pass;
}

}  // namespace qd
