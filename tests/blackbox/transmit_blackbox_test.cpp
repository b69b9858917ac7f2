// Black box: the real qd6250 on a virtual X display (Xvfb) against
// qd6250-sim, driven like an operator with xdotool: XMT by its access key
// keys the radio in band and is refused at 6 MHz; a held PTT keys until the
// mouse button is let go; a VFO A digit held right after XMT retunes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "blackbox/x_window.h"

namespace {

using namespace qd::blackbox;

// Where the panel's controls sit in its window at its designed size
// (1240 x 700 pixels), measured from the window's top left corner.
struct Point {
  int x, y;
};
constexpr Point kPtt{156, 144};
constexpr Point kVfoAMegahertz{396, 113};  // the second VFO A digit (units of MHz)

class TransmitBlackBox : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = FindBinDir();
    if (bin_.empty()) GTEST_SKIP() << "QD6250_BIN_DIR does not hold qd6250 and qd6250-sim";
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(work_.ok());
    work_.WritePortSetup();
    ASSERT_TRUE(StartXvfb(xvfb_, work_.Path(), 500, display_)) << "Xvfb did not start";
    ASSERT_TRUE(WaitUntil([&] { return Output("xdotool getmouselocation 2>/dev/null") != ""; }, 10))
        << "Xvfb does not answer on :" << display_;
    sim_ = Child(bin_ / "qd6250-sim",
                 {"--port-dir", work_.Ports(), "--port", "1", "--firmware", "2", "--log",
                  (work_.Path() / "sim.log").string()},
                 work_.Path());
    ASSERT_TRUE(WaitUntil([&] { return fs::is_symlink(work_.Ports() / "COM1"); }, 10));
    panel_ = Child(bin_ / "qd6250", {}, work_.Path());
    ASSERT_TRUE(WaitUntil([&] { return radio_.Count("U") >= 2; }, 30))
        << "the panel never reached the main loop:\n"
        << ReadFile(work_.Path() / "sim.log");
    std::istringstream ids(Output("xdotool search --name 'QD-6250'"));
    ids >> window_;
    ASSERT_FALSE(window_.empty());
    std::istringstream geometry(Output("xdotool getwindowgeometry --shell " + window_));
    for (std::string line; std::getline(geometry, line);) {
      if (line.rfind("X=", 0) == 0) origin_.x = std::stoi(line.substr(2));
      if (line.rfind("Y=", 0) == 0) origin_.y = std::stoi(line.substr(2));
    }
  }

  void TearDown() override {
    panel_.Stop();
    sim_.Stop();
    xvfb_.Stop();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }

  void Key(const std::string& keys) { Output("xdotool key --window " + window_ + " " + keys); }
  void Mouse(Point at, const std::string& action) {
    Output("xdotool mousemove " + std::to_string(origin_.x + at.x) + " " +
           std::to_string(origin_.y + at.y) + " " + action);
  }

  fs::path bin_;
  WorkDir work_{"transmit_blackbox"};
  RadioLog radio_{work_.Path() / "sim.log"};
  int display_ = 0;
  std::string window_;
  Point origin_{0, 0};
  Child xvfb_, sim_, panel_;
};

TEST_F(TransmitBlackBox, XmtByItsAccessKeyAndAHeldPttKeyInBandOnly) {
  Key("alt+x");
  ASSERT_TRUE(WaitUntil([&] { return radio_.Count("K") >= 1; }, 10))
      << ReadFile(work_.Path() / "sim.log");
  Key("alt+x");
  ASSERT_TRUE(WaitUntil([&] { return radio_.Last() == "U"; }, 10));

  const size_t keysBefore = radio_.Count("K");
  Mouse(kPtt, "mousedown 1");
  EXPECT_TRUE(WaitUntil([&] { return radio_.Count("K") > keysBefore; }, 10)) << "a held PTT keys";
  Mouse(kPtt, "mouseup 1");
  EXPECT_TRUE(WaitUntil([&] { return radio_.Last() == "U"; }, 10)) << "its release unkeys";

  // One step down on the megahertz digit: 6.125 MHz, out of band.
  Mouse(kVfoAMegahertz, "click 3");
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<std::string> c = radio_.Commands();
        return std::find(c.begin(), c.end(), "F0612500") != c.end();
      },
      10))
      << ReadFile(work_.Path() / "sim.log");
  ::sleep(2);
  const size_t keysOutOfBand = radio_.Count("K");
  Key("alt+x");
  ::sleep(3);
  EXPECT_EQ(radio_.Count("K"), keysOutOfBand) << "XMT keys at 6.125 MHz";
}

// The digit is pressed while the "K" is on its way and the radio has not yet
// answered it: the lock holds from the panel's decision, not the answer.
TEST_F(TransmitBlackBox, ADigitHeldRightAfterXmtRetunesNothingWhileKeyed) {
  Key("alt+x");
  // Pressed as soon as the "K" has left, before the panel has read the
  // radio's answer to it.
  ASSERT_TRUE(WaitUntil([&] { return radio_.Count("K") >= 1; }, 10))
      << ReadFile(work_.Path() / "sim.log");
  Mouse(kVfoAMegahertz, "mousedown 1");
  ::sleep(3);
  Mouse(kVfoAMegahertz, "mouseup 1");
  Key("alt+x");
  ASSERT_TRUE(WaitUntil([&] { return radio_.Last() == "U"; }, 10));

  bool keyed = false;
  std::vector<std::string> retunesWhileKeyed;
  for (const std::string& c : radio_.Commands()) {
    if (c == "K") keyed = true;
    if (c == "U") keyed = false;
    if (keyed && !c.empty() && (c[0] == 'F' || c[0] == 'C')) retunesWhileKeyed.push_back(c);
  }
  EXPECT_TRUE(retunesWhileKeyed.empty()) << retunesWhileKeyed.front();
}

}  // namespace
