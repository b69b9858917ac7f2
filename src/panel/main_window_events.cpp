/*
 * Connects the main window's control events to the program. Most clicks only raise a flag in
 * p.main.requests for the main loop to serve later; the meter, tune and transmit clicks record
 * extra state first. The BFO and RF bars update their text at once, and File > Exit posts an
 * unload action. The function then registers the serial-port, rigctl, test, transmit, channel,
 * setup, list, frequency-entry and VFO B handlers and adds DropStaleCatSets to p.watches.
 */
#include "panel/main_window_events.h"

#include <string>

#include "cat/cat_commands.h"
#include "cat/cat_port.h"
#include "cat/rigctl_server.h"
#include "link/radio_port.h"
#include "lists/lists_menu.h"
#include "panel/channels.h"
#include "panel/frequency_entry.h"
#include "panel/receiver_adjustments.h"
#include "panel/transmit.h"
#include "panel/vfo_b.h"
#include "program/events.h"
#include "setup/setup_menu.h"

namespace qd {

namespace {

// A handler that only raises one request flag.
void RaiseOnClick(Program& p, const std::string& control, bool RequestFlags::*flag) {
  // The pointer to member picks which RequestFlags field is set, so one helper serves every plain
  // flag.
  OnAction(p, control, "Click",
           [flag](Program& p, const Action&) { p.main.requests.*flag = true; });
}

}  // namespace

void RegisterMainWindowHandlers(Program& p) {
  RaiseOnClick(p, "cmbSource", &RequestFlags::source);
  RaiseOnClick(p, "cmbAGC", &RequestFlags::agc);
  RaiseOnClick(p, "cmdBFO", &RequestFlags::bfo);
  RaiseOnClick(p, "cmdClipping", &RequestFlags::clipping);
  // Each band button captures its own index i and raises band[i], so the order of kBandButtons
  // decides which flag a button raises.
  for (std::size_t i = 0; i < kBandButtons.size(); ++i)
    OnAction(p, kBandButtons[i].name, "Click",
             [i](Program& p, const Action&) { p.main.requests.band[i] = true; });
  OnAction(p, "optMeter", "Click", [](Program& p, const Action& a) {
    // A click without an array index (negative) is ignored; otherwise the index is stored before
    // the flag, so the loop finds the chosen meter.
    if (ActionIndex(a) < 0) return;
    p.main.chosenMeterIndex = ActionIndex(a);
    p.main.requests.meter = true;
  });
  RaiseOnClick(p, "cmbMode", &RequestFlags::mode);
  RaiseOnClick(p, "cmdMute", &RequestFlags::mute);
  RaiseOnClick(p, "cmdPTTEn", &RequestFlags::pttEn);
  RaiseOnClick(p, "cmdSideTone", &RequestFlags::sideTone);
  OnAction(p, "cmdTune", "Click", [](Program& p, const Action&) {
    p.main.requests.tune = true;
    // Records at click time whether the click meant stop; TuneCmd then does nothing when tuning
    // already ended before the request is served, rather than starting a new carrier.
    p.main.TuneClickStops = p.main.cmdTune.caption == "T&UNE OFF";
  });
  RaiseOnClick(p, "cmdViewInData", &RequestFlags::viewInData);
  RaiseOnClick(p, "cmdVOX", &RequestFlags::vox);
  OnAction(p, "cmdXmit", "Click", [](Program& p, const Action&) {
    p.main.requests.xmit = true;
    // Likewise XmitCmd will not start a transmission for a stop click that finds it already ended.
    p.main.XmitClickStops = p.main.cmdXmit.caption == "&XMT OFF";
  });
  RaiseOnClick(p, "cmdAmpPwr", &RequestFlags::ampPwr);
  RaiseOnClick(p, "cmdAmpOpr", &RequestFlags::ampOpr);
  RaiseOnClick(p, "cmdTuneAmp", &RequestFlags::tuneAmp);
  RaiseOnClick(p, "cmdM2V", &RequestFlags::m2v);
  RaiseOnClick(p, "cmdV2M", &RequestFlags::v2m);
  RaiseOnClick(p, "cmdGetStatus", &RequestFlags::getStatus);
  // The bars' text changes here at once; the command itself goes out when the loop serves the
  // raised flag.
  OnAction(p, "vscBFO", "Change", [](Program& p, const Action&) { vscBFO_Change(p); });
  OnAction(p, "vscRFG", "Change", [](Program& p, const Action&) { vscRFG_Change(p); });
  RaiseOnClick(p, "cmbDig", &RequestFlags::dig);
  RaiseOnClick(p, "cmdSwap", &RequestFlags::swap);
  RaiseOnClick(p, "cmdA2B", &RequestFlags::a2b);

  // File > Exit ends the program the way the close box does: through the
  // unload action, whose handler the program's flow registers.
  OnAction(p, "mnuFileExit", "Click", [](Program& p, const Action&) {
    Action unload;
    unload.control = "unload";
    unload.event = "Unload";
    p.actions.Post(unload);
  });

  OnAction(p, "MSComm1", "OnComm", [](Program& p, const Action& a) { MSComm1_OnComm(p, a.value); });
  OnAction(p, "MSComm2", "OnComm", [](Program& p, const Action& a) { MSComm2_OnComm(p, a.value); });
  RegisterRigctlHandlers(p);
  p.watches.push_back(DropStaleCatSets);

  OnAction(p, "cmdTest", "Click", [](Program& p, const Action&) { cmdTest_Click(p); });
  RegisterTransmitHandlers(p);
  RegisterChannelHandlers(p);
  RegisterSetupHandlers(p);
  RegisterListHandlers(p);
  RegisterFrequencyEntryHandlers(p);
  RegisterVfoBHandlers(p);
}

}  // namespace qd
