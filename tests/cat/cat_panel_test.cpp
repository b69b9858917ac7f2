// The CAT port inside the whole panel: start-up opens it from "CATSetup.txt",
// and a logger polling through the real main loop against the simulated
// radio is answered at once (during syncs, reads and modal dialogs too) and
// tunes the radio, a burst of sets with only its last.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cat_fixture.h"
#include "loop/startup.h"
#include "support/fake_net_server.h"

namespace qd::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRadioSetup = "1\r\n9600 ,O,7,1\r\ncomNone\r\n0\r\n";
constexpr const char* kCatSetup = "2\r\n4800,N, 8, 1\r\ncomRTS\r\nKenwood\r\n";

// A fresh working directory (and lock folder) for one start-up.
class PanelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("cat_panel_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static void WriteFile(const char* name, const std::string& text) { std::ofstream(name) << text; }

  // Runs start-up and the main loop until the script ends it.
  static void Run(Scenario& s) {
    try {
      form_Load(s.p);
    } catch (const ScriptEnd&) {
    }
  }

 private:
  fs::path old_;
  fs::path dir_;
};

using CatStartUp = PanelRun;

TEST_F(CatStartUp, OpensTheCatPortTheFileNamesWhenPresent) {
  struct Case {
    const char* file;  // nullptr: no "CATSetup.txt"
    bool catPortPresent;
    bool opened;
    const char* boxes;  // txtInCat and txtOutCAT
  };
  const Case cases[] = {
      {kCatSetup, true, true, ""},
      {kCatSetup, false, false, "No CAT Port"},
      {nullptr, true, false, ""},
  };
  for (const Case& c : cases) {
    fs::remove("CATSetup.txt");
    if (c.file) WriteFile("CATSetup.txt", c.file);
    WriteFile("PortSetup.txt", kRadioSetup);
    Scenario s({.openRadioPort = false});
    s.p.portPresent = [&c](int n) { return n == 1 || (n == 2 && c.catPortPresent); };
    s.windowing.StopWhen([] { return true; });  // the first yield
    Run(s);
    EXPECT_EQ(s.cat.IsOpen(), c.opened) << (c.file ? "file" : "no file");
    EXPECT_EQ(s.p.main.txtInCat.text, c.boxes);
    EXPECT_EQ(s.p.main.txtOutCAT.text, c.boxes);
    if (c.opened) {
      EXPECT_EQ(s.cat.PortNumber(), 2);
      EXPECT_EQ(s.cat.Settings(), "4800,N, 8, 1");
      EXPECT_EQ(s.cat.GetHandshake(), Handshake::RtsCts);
      EXPECT_EQ(s.p.cat.CatRigType, "Kenwood");
    }
  }
}

TEST_F(CatStartUp, AVirtualPortAndTheNetworkPortComeFromTheFileOrTheCommandLine) {
  struct Case {
    const char* what;
    std::string file;       // "" : no "CATSetup.txt"
    const char* givenLink;  // by the command line, or nullptr
    const char* link;       // the virtual port opened ("": the numbered port or none)
    const char* rigType;
    const char* endpoint;  // listened on ("": not listening)
  };
  const std::string stationLines =
      std::string(kCatSetup) + "notes\r\nnotes\r\nnotes\r\nnotes\r\n/tmp/cat\r\n4533\r\n";
  const Case cases[] = {
      {"older file", kCatSetup, nullptr, "", "Kenwood", ""},
      {"file with station lines", stationLines, nullptr, "/tmp/cat", "Kenwood", "4533"},
      {"command line wins", stationLines, "/run/cat", "/run/cat", "Kenwood", "4533"},
      {"command line, no file", "", "/run/cat", "/run/cat", "TS-2000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("CATSetup.txt");
    if (!c.file.empty()) WriteFile("CATSetup.txt", c.file);
    WriteFile("PortSetup.txt", kRadioSetup);
    Scenario s({.openRadioPort = false});
    FakeNetServer net;
    s.p.rigNet = &net;
    if (c.givenLink) {
      s.p.cat.CatVirtualLink = c.givenLink;
      s.p.cat.CatVirtualLinkGiven = true;
    }
    s.p.portPresent = [](int n) { return n == 1 || n == 2; };
    s.windowing.StopWhen([] { return true; });  // the first yield
    Run(s);
    ASSERT_TRUE(s.cat.IsOpen());
    EXPECT_EQ(s.cat.virtualLink, c.link);
    EXPECT_EQ(s.p.cat.CatRigType, c.rigType);
    EXPECT_EQ(net.IsListening() ? net.endpoint : "", c.endpoint);
  }
}

// The panel up in REMOTE with the simulated radio; a logger on the CAT port.
class CatInPanel : public PanelRun {
 protected:
  void SetUp() override {
    PanelRun::SetUp();
    WriteFile("PortSetup.txt", kRadioSetup);
    WriteFile("CATSetup.txt", kCatSetup);
    s.p.portPresent = [](int n) { return n == 1 || n == 2; };
    s.AttachRadioPeer(sim);
    sim.Radio().TurnFrequency("1420000", s.clock.Now());
  }

  // The logger writes at `elapsed` seconds after the start.
  void LoggerAt(double elapsed, std::string bytes) {
    s.cat.Arrive(s.start + elapsed, std::move(bytes));
  }

  // Seconds from each of the logger's writes to the first answer written after it.
  std::vector<double> AnswerDelays() const {
    std::vector<double> delays;
    const std::vector<WireEntry>& wire = s.cat.Wire();
    for (std::size_t i = 0; i < wire.size(); ++i) {
      if (wire[i].fromProgram) continue;
      for (std::size_t j = i + 1; j < wire.size(); ++j)
        if (wire[j].fromProgram) {
          delays.push_back(wire[j].time - wire[i].time);
          break;
        }
    }
    return delays;
  }

  Scenario s{{.openRadioPort = false}};
  SimPeer sim{{.firmwareType = 3}};
};

// Start-up in virtual time, well past the REMOTE set-up.
constexpr double kPanelUp = 40.0;

// Answered in the same virtual instant: nothing but the program's own work
// lies between the poll and its answer.
constexpr double kAtOnce = 1e-3;

TEST_F(CatInPanel, PollsEveryQuarterSecondAreEachAnsweredAtOnce) {
  // 0.25 s does not divide the sync period, so polls land in every part of
  // the sync exchange and its reply.
  constexpr int kPolls = 80;
  for (int i = 0; i < kPolls; ++i) LoggerAt(kPanelUp + 0.25 * i + 0.013 * (i % 7), "FA;");
  s.windowing.StopAt(s.start + kPanelUp + 0.25 * kPolls + 2);
  Run(s);
  ASSERT_EQ(s.p.main.ModeText, "REMOTE");

  const std::vector<std::string> writes = s.cat.Writes();
  ASSERT_EQ(writes.size(), static_cast<std::size_t>(kPolls));
  for (const std::string& w : writes) EXPECT_EQ(w, "FA00014200000;");
  for (double d : AnswerDelays()) EXPECT_LT(d, kAtOnce);
}

TEST_F(CatInPanel, ABurstOfSetsSendsTheRadioItsLastAndALaterQueryIsAnsweredAtOnce) {
  // A logger's tuning knob: 40 sets in 2 s, then a poll.
  std::string last;
  for (int i = 0; i < 40; ++i) {
    last = std::to_string(1400000 + 250 * i);
    LoggerAt(kPanelUp + 0.05 * i, "FA000" + last + "0;");
  }
  LoggerAt(kPanelUp + 4, "FA;");
  s.windowing.StopAt(s.start + kPanelUp + 6);
  Run(s);

  ASSERT_EQ(s.cat.Writes(), std::vector<std::string>{"FA000" + last + "0;"});
  EXPECT_LT(AnswerDelays().back(), kAtOnce);
  int freqCommands = 0;
  for (const WireEntry& w : s.RadioWrites())
    if (w.time > kPanelUp && w.bytes.starts_with("F")) ++freqCommands;
  EXPECT_LE(freqCommands, 8);  // one per main-loop pass, not one per set
  const std::optional<double> lastSent = s.WhenSent("F" + last);
  ASSERT_TRUE(lastSent);
  EXPECT_LT(*lastSent - (kPanelUp + 0.05 * 39), 0.8);  // once the set before it is done
  EXPECT_EQ(sim.Radio().State().freq, last);
  EXPECT_EQ(s.p.status.Text(vocab::Item::Freq), "F" + last);
}

TEST_F(CatInPanel, SettingsFromTheLoggerReachTheRadio) {
  LoggerAt(kPanelUp, "FA00007125000;");
  LoggerAt(kPanelUp + 3, "MD2;");
  LoggerAt(kPanelUp + 6, "FA;MD;");
  s.windowing.StopAt(s.start + kPanelUp + 8);
  Run(s);

  EXPECT_EQ(sim.Radio().State().freq, "0712500");
  EXPECT_EQ(sim.Radio().State().mode, 1);
  EXPECT_EQ(s.cat.Writes(), (std::vector<std::string>{"FA00007125000;", "MD2;"}));
  EXPECT_EQ(s.p.main.cmbMode.text, "USB");
}

TEST_F(CatInPanel, PollsWhileTheCatSetupDialogIsOpenAreAnsweredAtOnce) {
  // The operator opens CAT Setup, leaves it open for 5 s and cancels it.
  s.windowing.AtTime(s.start + kPanelUp, Click("mnuCATSetup"));
  s.windowing.onShowForm = [this](Form& form) {
    if (form.name != "frmCATSetup") return;
    Action cancel = Click("cmdCancel");
    cancel.form = "frmCATSetup";
    s.windowing.AtTime(s.clock.Now() + 5, cancel);
  };
  for (int i = 0; i < 16; ++i) LoggerAt(kPanelUp + 1 + 0.25 * i, i % 2 ? "MD;" : "FA;");
  LoggerAt(kPanelUp + 8, "FA0000712");  // a set cut in two
  LoggerAt(kPanelUp + 8.1, "5000;FA;");
  s.windowing.StopAt(s.start + kPanelUp + 10);
  Run(s);

  ASSERT_EQ(s.windowing.shownForms.back(), "frmCATSetup");
  const std::vector<std::string> writes = s.cat.Writes();
  ASSERT_EQ(writes.size(), 17u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(writes[i], i % 2 ? "MD1;" : "FA00014200000;") << i;
  // Once the dialog is closed the set is taken; the query behind it waits for
  // the radio's answer to it, as on a real rig.
  EXPECT_EQ(writes[16], "FA00007125000;");
  const std::vector<double> delays = AnswerDelays();
  ASSERT_EQ(delays.size(), 18u);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_LT(delays[i], kAtOnce) << i;
  EXPECT_LT(delays[17], 1.0);
}

}  // namespace
}  // namespace qd::test
