// Program: the panel's one shared state, composed of each subsystem's own
// state, with the three seams it talks through. Routines are free functions
// taking Program&.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/actions.h"
#include "controls/windowing.h"
#include "platform/clock.h"
#include "platform/net_server.h"
#include "platform/serial_port.h"
#include "state/cat_state.h"
#include "state/frm_audio_setup.h"
#include "state/frm_band_select.h"
#include "state/frm_cat_setup.h"
#include "state/frm_channel_setup.h"
#include "state/frm_help.h"
#include "state/frm_port_setup.h"
#include "state/frm_qd6250.h"
#include "state/frm_scan_bands.h"
#include "state/frm_scan_freqs.h"
#include "state/link_state.h"
#include "state/operator_state.h"
#include "state/radio_status.h"
#include "state/rigctl_state.h"
#include "state/status_module.h"
#include "state/timer_slot.h"

namespace qd {

struct Program;

// Handler of a queued action or port event, registered under "control/event"
// (the control's name without an array index: "cmdF/MouseDown", "MSComm1/OnComm").
using ActionHandler = std::function<void(Program&, const Action&)>;

// A watch runs at every yield and inside every wait of the link: what no loop
// (a held button, a dialog, a scan) may suspend. Cheap when nothing changed;
// it never waits for the operator.
using Watch = std::function<void(Program&)>;

// "Can port n be opened now?"
using PortProbe = std::function<bool(int portNumber)>;

// Visits the controls of one window; every form registers one under its name.
using FormControls = std::function<void(ControlVisitor&)>;

struct FormEntry {
  Form* form = nullptr;
  FormControls controls;
};

struct Program {
  Program(Clock& clock, Windowing& windowing, SerialPort& radioPort, SerialPort& catPort)
      : clock(clock), windowing(windowing), MSComm1(radioPort), MSComm2(catPort) {
    forms["frmQD6250"] = {&main, [this](ControlVisitor& v) { VisitControls(main, v); }};
    forms["frmPortSetup"] = {&portSetup,
                             [this](ControlVisitor& v) { VisitControls(portSetup, v); }};
    forms["frmCATSetup"] = {&catSetup, [this](ControlVisitor& v) { VisitControls(catSetup, v); }};
    forms["frmHelp"] = {&help, [this](ControlVisitor& v) { VisitControls(help, v); }};
    forms["frmAudioSetup"] = {&audioSetup,
                              [this](ControlVisitor& v) { VisitControls(audioSetup, v); }};
    forms["frmChannelSetup"] = {&channelSetup,
                                [this](ControlVisitor& v) { VisitControls(channelSetup, v); }};
    forms["frmBandSelect"] = {&bandSelect,
                              [this](ControlVisitor& v) { VisitControls(bandSelect, v); }};
    forms["frmScanFreqs"] = {&scanFreqs,
                             [this](ControlVisitor& v) { VisitControls(scanFreqs, v); }};
    forms["frmScanBands"] = {&scanBands,
                             [this](ControlVisitor& v) { VisitControls(scanBands, v); }};
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Clock& clock;
  Windowing& windowing;
  SerialPort& MSComm1;  // the radio
  SerialPort& MSComm2;  // the CAT port
  PortProbe portPresent = [](int) { return false; };

  ActionQueue actions;
  bool deliveringPortEvents = false;  // a port event's handler is running
  std::unordered_map<std::string, ActionHandler> handlers;
  std::unordered_map<std::string, FormEntry> forms;  // the windows now loaded

  frmQD6250 main;
  RadioStatus status;
  LinkState link;
  StatusModule module;
  OperatorState op;
  CatState cat;

  // The network rig port: its listener (none in most tests) and its clients.
  NetServer* rigNet = nullptr;
  RigctlState rigctl;

  // Setup dialogs and the About box.
  frmPortSetup portSetup;
  frmCATSetup catSetup;
  frmHelp help;
  frmAudioSetup audioSetup;
  frmChannelSetup channelSetup;
  std::string manualPath;      // the operator's manual, Help's fallback
  std::string bandListFolder;  // the default band lists installed with the program

  // Frequency Select and the scan dialogs, and the timers the yield drives.
  frmBandSelect bandSelect;
  frmScanFreqs scanFreqs;
  frmScanBands scanBands;
  std::vector<TimerSlot> timers;

  // Watches run by every yield and wait, in registration order.
  std::vector<Watch> watches;
  bool watching = false;    // a watch is running: its own waits run no watch
  bool inLinkWait = false;  // inside a wait of the link: an exchange with the radio is under way
};

}  // namespace qd
