// Black box: the real qd6250 on a virtual X display against qd6250-sim, worked
// as a blind operator works it. Through the desktop's accessibility bus (a
// screen reader's view, tests/blackbox/atspi_panel.py in a D-Bus session of
// its own): every control of the main window and the dialogs has a name, VFO A
// reads as the radio's frequency, XMT's accessible action keys the radio and
// the transmission is announced. From the keyboard: PTT held by Alt+P keys
// until the key goes up, or until the window loses the focus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "blackbox/child_process.h"
#include "blackbox/x_window.h"

namespace {

using namespace qd::blackbox;

bool Succeeds(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "VFO A, 7.125.00 MHz" for the radio's frequency digits 0712500.
std::string VfoAReading(const std::string& digits) {
  std::string mhz = digits.substr(0, 2);
  if (mhz[0] == '0') mhz.erase(0, 1);
  return "VFO A, " + mhz + "." + digits.substr(2, 3) + "." + digits.substr(5, 2) + " MHz";
}

class AccessibilityBlackBox : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = FindBinDir();
    if (bin_.empty()) GTEST_SKIP() << "QD6250_BIN_DIR does not hold qd6250 and qd6250-sim";
    for (const char* tool : {"Xvfb", "xdotool", "xmessage", "dbus-run-session"})
      if (!Succeeds(std::string("command -v ") + tool))
        GTEST_SKIP() << tool << " is not installed (scripts/install-deps --test)";
    ASSERT_TRUE(work_.ok());
    work_.WritePortSetup();
    ASSERT_TRUE(StartXvfb(xvfb_, work_.Path(), 350, display_)) << "Xvfb did not start";
    ASSERT_TRUE(WaitUntil([] { return Succeeds("xdotool getmouselocation"); }, 10))
        << "Xvfb does not answer on :" << display_;
    sim_ = Child(bin_ / "qd6250-sim",
                 {"--port-dir", work_.Ports(), "--port", "1", "--firmware", "3", "--log",
                  (work_.Path() / "sim.log").string()},
                 work_.Path());
    ASSERT_TRUE(WaitUntil([&] { return fs::is_symlink(work_.Ports() / "COM1"); }, 10));
  }

  void TearDown() override {
    panel_.Stop();
    sim_.Stop();
    xvfb_.Stop();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }

  // The frequency the radio is on: the last one sent to it, or its own.
  std::string RadioFrequency() const {
    std::string freq = "0712500";  // the simulator's at start
    for (const std::string& c : radio_.Commands())
      if (c.size() == 8 && c[0] == 'F') freq = c.substr(1);
    return freq;
  }

  fs::path bin_;
  WorkDir work_{"accessibility_blackbox"};
  RadioLog radio_{work_.Path() / "sim.log"};
  int display_ = 0;
  Child xvfb_, sim_, panel_;
};

TEST_F(AccessibilityBlackBox, AScreenReaderReadsEveryWindowAndKeysXmt) {
  const std::string script = std::string(QD6250_SOURCE_DIR) + "/tests/blackbox/atspi_panel.py";
  if (!Succeeds("/usr/bin/python3 -c \"import gi; gi.require_version('Atspi', '2.0')\""))
    GTEST_SKIP() << "the AT-SPI client for Python is not installed (python3-pyatspi)";
  const std::string report =
      Output("cd '" + work_.Path().string() + "' && timeout 240 dbus-run-session -- " +
             "/usr/bin/python3 '" + script + "' '" + (bin_ / "qd6250").string() + "' '" +
             work_.Path().string() + "' 2>/dev/null");
  std::vector<std::string> checked, problems;
  std::string vfoA;
  bool announced = false;
  for (const std::string& line : Lines(report)) {
    if (line.rfind("CHECKED ", 0) == 0) checked.push_back(line.substr(8, line.rfind(' ') - 8));
    if (line.rfind("UNNAMED ", 0) == 0 || line.rfind("ERROR ", 0) == 0) problems.push_back(line);
    if (line.rfind("VFOA ", 0) == 0) vfoA = line.substr(5);
    if (line.rfind("ANNOUNCED ", 0) == 0)
      announced = line.find("Transmitting") != std::string::npos;
  }
  EXPECT_EQ(problems, std::vector<std::string>{}) << report;
  EXPECT_EQ(checked,
            (std::vector<std::string>{"main_window", "Port_Setup", "CAT_Setup", "Audio_Setup",
                                      "Channel_Setup", "About_QD-6250", "Frequency_Select",
                                      "Scan_Freqs", "Scan_Bands", "Band_Map"}))
      << report;
  EXPECT_EQ(vfoA, VfoAReading(RadioFrequency())) << report;
  EXPECT_GE(radio_.Count("K"), 1u) << "XMT's accessible action keys the radio in band\n" << report;
  EXPECT_TRUE(announced) << "the transmission's start is announced\n" << report;
}

TEST_F(AccessibilityBlackBox, PttHeldByItsAccessKeyUnkeysOnReleaseAndFocusLoss) {
  panel_ = Child(bin_ / "qd6250", {}, work_.Path());
  ASSERT_TRUE(WaitUntil([&] { return radio_.Count("U") >= 2; }, 30))
      << "the panel never reached the main loop:\n"
      << ReadFile(work_.Path() / "sim.log");
  const std::string window = Lines(Output("xdotool search --name 'QD-6250'")).front();
  Output("xdotool windowfocus --sync " + window);

  // Held for longer than the keyboard's repeat delay, whose repeats (and their
  // releases) must neither press again nor let go.
  const size_t before = radio_.Commands().size();
  Output("xdotool keydown alt+p");
  EXPECT_TRUE(WaitUntil([&] { return radio_.Count("K") >= 1; }, 10)) << "Alt+P held keys";
  ::sleep(3);
  const std::vector<std::string> held = radio_.Commands();
  const auto firstKey = std::find(held.begin() + before, held.end(), "K");
  EXPECT_EQ(std::count(firstKey, held.end(), "U"), 0) << "let go while the key was held";
  EXPECT_GE(std::count(firstKey, held.end(), "K"), 2) << "the key goes on while held";
  Output("xdotool keyup p alt");
  EXPECT_TRUE(WaitUntil([&] { return radio_.Last() == "U"; }, 10)) << "its release unkeys";

  // Held while another window takes the focus: never left keyed.
  const size_t keys = radio_.Count("K");
  Output("xdotool keydown alt+p");
  ASSERT_TRUE(WaitUntil([&] { return radio_.Count("K") > keys; }, 10));
  Child other("/usr/bin/env", {"xmessage", "-title", "qd6250-focus-thief", "focus"}, work_.Path());
  ASSERT_TRUE(
      WaitUntil([] { return !Output("xdotool search --name qd6250-focus-thief").empty(); }, 10));
  Output("xdotool windowfocus --sync " +
         Lines(Output("xdotool search --name qd6250-focus-thief")).front());
  EXPECT_TRUE(WaitUntil([&] { return radio_.Last() == "U"; }, 10)) << "the lost focus unkeys";
  Output("xdotool keyup p alt");
  other.Stop();
}

}  // namespace
