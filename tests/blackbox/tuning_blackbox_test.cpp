// Black box: the real qd6250 on a virtual X display (Xvfb) against qd6250-sim,
// driven through its window with xdotool as an operator would: a click on a
// VFO A digit and a choice in the mode box reach the radio. Qt makes every
// widget a native window (QT_USE_NATIVE_WINDOWS), so the controls can be found
// by their place in the window tree.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "blackbox/child_process.h"

namespace {

using namespace qd::blackbox;

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = ::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// One native window: its size, its place on the screen and whether its only
// child is one more window (as a combo box's entry field is).
struct XWindow {
  int width, height, x, y;
  bool oneChild;
};

// The window tree as `xwininfo -root -tree` prints it.
std::vector<XWindow> Windows(const std::string& tree) {
  static const std::regex line(R"(0x[0-9a-f]+ .*  (\d+)x(\d+)\+-?\d+\+-?\d+  \+(-?\d+)\+(-?\d+))");
  std::vector<XWindow> windows;
  std::istringstream lines(tree);
  std::string text;
  while (std::getline(lines, text)) {
    std::smatch m;
    if (std::regex_search(text, m, line)) {
      windows.push_back(
          {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), false});
    } else if (!windows.empty() && text.find(" 1 child:") != std::string::npos) {
      windows.back().oneChild = true;
    }
  }
  return windows;
}

// Rows of windows that share a height and a top edge, left to right.
std::vector<std::vector<XWindow>> Rows(const std::vector<XWindow>& windows, bool sameWidth) {
  std::map<std::tuple<int, int, int>, std::vector<XWindow>> rows;
  for (const XWindow& w : windows) rows[{sameWidth ? w.width : 0, w.height, w.y}].push_back(w);
  std::vector<std::vector<XWindow>> result;
  for (auto& [key, row] : rows) {
    std::sort(row.begin(), row.end(), [](const XWindow& a, const XWindow& b) { return a.x < b.x; });
    result.push_back(row);
  }
  return result;
}

// VFO A's digits: the largest seven equal windows in one row.
std::vector<XWindow> VfoADigits(const std::vector<XWindow>& windows) {
  std::vector<XWindow> best;
  for (const auto& row : Rows(windows, true))
    if (row.size() == 7 &&
        (best.empty() || row[0].width * row[0].height > best[0].width * best[0].height))
      best = row;
  return best;
}

// Mode, AGC, Digital and Source: the one row of four combo boxes.
std::vector<XWindow> ModeRow(const std::vector<XWindow>& windows) {
  std::vector<XWindow> combos;
  std::copy_if(windows.begin(), windows.end(), std::back_inserter(combos),
               [](const XWindow& w) { return w.oneChild; });
  for (const auto& row : Rows(combos, false))
    if (row.size() == 4) return row;
  return {};
}

class TuningBlackBox : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = FindBinDir();
    if (bin_.empty()) GTEST_SKIP() << "QD6250_BIN_DIR does not hold qd6250 and qd6250-sim";
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    ASSERT_TRUE(work_.ok());
    // A display number no other server holds.
    for (display_ = 100 + ::getpid() % 700;
         fs::exists("/tmp/.X11-unix/X" + std::to_string(display_)) ||
         fs::exists("/tmp/.X" + std::to_string(display_) + "-lock");
         ++display_) {
    }
    const std::string name = ":" + std::to_string(display_);
    xvfb_ = Child("/usr/bin/env", {"Xvfb", name, "-screen", "0", "1366x768x24", "-nolisten", "tcp"},
                  work_.Path());
    ASSERT_TRUE(
        WaitUntil([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display_)); }, 10))
        << "Xvfb did not start";
    ::setenv("DISPLAY", name.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("QT_USE_NATIVE_WINDOWS", "1", 1);

    work_.WritePortSetup();
    sim_ = Child(bin_ / "qd6250-sim",
                 {"--port-dir", work_.Ports(), "--port", "1", "--firmware", "3", "--log",
                  (work_.Path() / "sim.log").string()},
                 work_.Path());
    ASSERT_TRUE(WaitUntil([&] { return fs::is_symlink(work_.Ports() / "COM1"); }, 10));
    panel_ = Child(bin_ / "qd6250", {}, work_.Path());
  }

  void TearDown() override {
    panel_.Stop();
    sim_.Stop();
    xvfb_.Stop();
    ::unsetenv("QT_USE_NATIVE_WINDOWS");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }

  std::string SimLog() const { return ReadFile(work_.Path() / "sim.log"); }
  // The radio's commands after the one at `from`, one a line.
  std::vector<std::string> CommandsSince(size_t from) const {
    std::vector<std::string> commands;
    std::istringstream lines(SimLog());
    std::string time, command;
    for (size_t i = 0; lines >> time >> command; ++i)
      if (i >= from && command != "U") commands.push_back(command);
    return commands;
  }
  size_t CommandCount() const {
    const std::string log = SimLog();
    return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
  }
  std::string Tree() const { return Output("xwininfo -root -tree 2>/dev/null"); }
  void Click(int x, int y) const {
    ASSERT_EQ(std::system(
                  ("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1")
                      .c_str()),
              0);
  }

  fs::path bin_;
  WorkDir work_{"tuning_blackbox"};
  int display_ = 0;
  Child xvfb_, sim_, panel_;
};

TEST_F(TuningBlackBox, AClickOnADigitAndAModeChoiceReachTheRadio) {
  // The panel has set the radio up for REMOTE (G00) and shows its window.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return SimLog().find(" G00") != std::string::npos &&
               VfoADigits(Windows(Tree())).size() == 7;
      },
      30))
      << SimLog();
  std::vector<XWindow> digits = VfoADigits(Windows(Tree()));

  // The radio starts on 7.125 MHz LSB: the kilohertz digit raises it to 7.126.
  size_t mark = CommandCount();
  const XWindow& khz = digits[4];
  Click(khz.x + khz.width / 2, khz.y + khz.height / 2);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<std::string> c = CommandsSince(mark);
        return std::count(c.begin(), c.end(), "F0712600") == 2;
      },
      10))
      << SimLog();

  // The mode box's list, then its last entry, "CW": two mode steps on this firmware.
  const std::vector<XWindow> modes = ModeRow(Windows(Tree()));
  ASSERT_EQ(modes.size(), 4u) << Tree();
  const size_t before = Windows(Output("xwininfo -root -children 2>/dev/null")).size();
  mark = CommandCount();
  const XWindow& mode = modes[0];
  Click(mode.x + mode.width - 9, mode.y + mode.height / 2);
  ASSERT_TRUE(WaitUntil(
      [&] { return Windows(Output("xwininfo -root -children 2>/dev/null")).size() > before; }, 10))
      << "the mode list did not open";
  ASSERT_EQ(std::system("xdotool key End Return"), 0);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<std::string> c = CommandsSince(mark);
        return std::count(c.begin(), c.end(), "m") == 2;
      },
      10))
      << SimLog();
}

}  // namespace
