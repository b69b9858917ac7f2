// Fixture for the list dialogs: a Scenario with the simulated radio, in a
// fresh working directory, the panel as start-up leaves it for a REMOTE radio
// (full status taken, one display pass) and the list handlers registered.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/reply_reader.h"
#include "link/send.h"
#include "lists/lists_menu.h"
#include "program/events.h"
#include "status/display_pass.h"
#include "support/scenario.h"
#include "support/sim_peer.h"
#include "support/test_files.h"

namespace qd::test {

// An action on a control of a dialog.
inline Action On(const std::string& form, Action a) {
  a.form = form;
  return a;
}

// A text box edited to `text`.
inline Action Typed(const std::string& form, const std::string& control, const std::string& text) {
  Action a;
  a.form = form;
  a.control = control;
  a.event = "Change";
  a.text = text;
  return a;
}

class ListsTest : public ::testing::Test {
 protected:
  explicit ListsTest(int firmwareType = 3)
      : s({.firmwareType = firmwareType}), sim({.firmwareType = firmwareType}) {
    s.AttachRadioPeer(sim);
    p.main.ModeText = "REMOTE";
    p.main.lblREMOTE.caption = "REMOTE";
    RegisterListHandlers(p);
    SendCommand(p, "?", true, 0.6);
    ReadReply(p);
    gUpdateDisplay(p);
    // A dialog a faulty handler leaves open ends the run instead of hanging it.
    s.windowing.StopAt(s.clock.Now() + 900);
  }

  // Opens a scan dialog through its menu routine, posts `actions` once it is
  // shown and closes it at `closeAt` seconds of elapsed time.
  void OpenScanAndRun(const char* form, void (*openMenu)(Program&), std::vector<Action> actions,
                      double closeAt) {
    s.windowing.onShowForm = [this, form, actions, closeAt](Form& f) {
      if (f.name == "frmBandMap") return;  // opens beside the band scan
      ASSERT_EQ(f.name, form);
      for (const Action& a : actions) p.actions.Post(a);
      s.windowing.AtTime(s.start + closeAt, Unload(form));
    };
    openMenu(p);
  }

  // The commands the radio read since an elapsed time.
  std::vector<std::string> CommandsSince(double elapsed) {
    std::vector<std::string> v;
    for (const auto& c : sim.Radio().Log())
      if (c.time - s.start >= elapsed) v.push_back(c.text);
    return v;
  }
  std::vector<std::string> FreqCommandsSince(double elapsed) {
    std::vector<std::string> v;
    for (const std::string& c : CommandsSince(elapsed))
      if (c.starts_with("F")) v.push_back(c);
    return v;
  }

  TempCwd cwd;
  Scenario s;
  SimPeer sim;
  Program& p = s.p;
};

}  // namespace qd::test
