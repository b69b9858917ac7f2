// The main window's handlers on the scenario fixture with the simulated radio,
// for tuning tests: digit rows set and read as text, the radio's status taken
// as start-up takes it, actions scripted at yields.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "link/reply_reader.h"
#include "link/send.h"
#include "panel/main_window_events.h"
#include "program/events.h"
#include "support/scenario.h"
#include "support/sim_peer.h"

namespace qd::test {

struct Tuning {
  explicit Tuning(int firmwareType = 3)
      : s({.firmwareType = firmwareType}), radio({.firmwareType = firmwareType}) {
    s.AttachRadioPeer(radio);
    RegisterMainWindowHandlers(p);
  }

  // The radio's full status, as start-up asks for it; the wire log starts after.
  void QueryRadio() {
    SendCommand(p, "?", true, 0.6);
    ReadReply(p);
    s.radio.ClearWire();
  }

  static void Show(std::array<Button, 7>& digits, const std::string& text) {
    for (std::size_t i = 0; i < digits.size(); ++i) digits[i].caption = text.substr(i, 1);
  }
  static std::string Shown(const std::array<Button, 7>& digits) {
    std::string text;
    for (const Button& b : digits) text += b.caption;
    return text;
  }

  // Scripted user actions, delivered at the given yield of the program.
  void AtYield(int yield, Action a) { s.windowing.AtYield(yield, std::move(a)); }
  static Action Key(int keyCode) {
    Action a;
    a.control = "Form";
    a.event = "KeyDown";
    a.keyCode = keyCode;
    return a;
  }

  std::string Sent() const { return Visible(s.radio.Sent()); }
  const sim::RadioState& Radio() { return radio.Radio().State(); }

  Scenario s;
  SimPeer radio;
  Program& p = s.p;
  frmQD6250& f = p.main;
};

}  // namespace qd::test
