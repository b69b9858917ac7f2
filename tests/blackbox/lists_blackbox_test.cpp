// Black box: the real qd6250 on a virtual X display (Xvfb) against qd6250-sim,
// worked with xdotool: the 40 m band button opens Frequency Select over
// "M40List.txt", the link keeps syncing while it is open, and a click on a
// row's button tunes the radio to that row.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <fstream>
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

struct XWindow {
  int width, height, x, y;
};

// The native windows of a tree as `xwininfo -tree` prints it.
std::vector<XWindow> Windows(const std::string& tree) {
  static const std::regex line(R"(0x[0-9a-f]+ .*  (\d+)x(\d+)\+-?\d+\+-?\d+  \+(-?\d+)\+(-?\d+))");
  std::vector<XWindow> windows;
  std::istringstream lines(tree);
  std::string text;
  while (std::getline(lines, text)) {
    std::smatch m;
    if (std::regex_search(text, m, line))
      windows.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])});
  }
  return windows;
}

// Windows of one height on one line (`byRow`), or of one width in one column,
// in order.
std::vector<std::vector<XWindow>> Lines(const std::vector<XWindow>& windows, bool byRow) {
  std::map<std::pair<int, int>, std::vector<XWindow>> lines;
  for (const XWindow& w : windows)
    lines[byRow ? std::pair{w.height, w.y} : std::pair{w.width, w.x}].push_back(w);
  std::vector<std::vector<XWindow>> result;
  for (auto& [key, line] : lines) {
    std::sort(line.begin(), line.end(), [byRow](const XWindow& a, const XWindow& b) {
      return byRow ? a.x < b.x : a.y < b.y;
    });
    result.push_back(line);
  }
  return result;
}

// The band buttons' first row: six buttons with a second such row just below,
// at the same places.
std::vector<XWindow> FirstBandRow(const std::vector<XWindow>& windows) {
  const auto rows = Lines(windows, true);
  for (const auto& a : rows)
    for (const auto& b : rows)
      if (a.size() == 6 && b.size() == 6 && a[0].width >= 58 && a[0].height >= 28 &&
          a[0].x == b[0].x && b[0].y > a[0].y && b[0].y - a[0].y < 2 * a[0].height)
        return a;
  return {};
}

// The dialog's row buttons: a column of fourteen small windows.
std::vector<XWindow> RowButtons(const std::vector<XWindow>& windows) {
  for (const auto& column : Lines(windows, false))
    if (column.size() == 14 && column[0].width < 40) return column;
  return {};
}

class ListsBlackBox : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = FindBinDir();
    if (bin_.empty()) GTEST_SKIP() << "QD6250_BIN_DIR does not hold qd6250 and qd6250-sim";
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    ASSERT_TRUE(work_.ok());
    for (display_ = 100 + (::getpid() + 350) % 700;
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
    std::ofstream(work_.Path() / "M40List.txt") << "7.074 USB FT8 calling\r\n7.2 LSB net\r\n";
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
  // The radio's commands with their times, from the one at `from` on.
  std::vector<std::pair<double, std::string>> CommandsSince(size_t from) const {
    std::vector<std::pair<double, std::string>> commands;
    std::istringstream lines(SimLog());
    std::string time, command;
    for (size_t i = 0; lines >> time >> command; ++i)
      if (i >= from) commands.push_back({std::stod(time), command});
    return commands;
  }
  size_t CommandCount() const {
    const std::string log = SimLog();
    return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
  }
  void Click(const XWindow& w) const {
    ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(w.x + w.width / 2) + " " +
                           std::to_string(w.y + w.height / 2) + " click 1")
                              .c_str()),
              0);
  }
  // The id of the window whose title holds `name`, or "".
  std::string WindowNamed(const std::string& name) const {
    std::string id = Output("xdotool search --name '" + name + "' 2>/dev/null");
    return id.substr(0, id.find('\n'));
  }

  fs::path bin_;
  WorkDir work_{"lists_blackbox"};
  int display_ = 0;
  Child xvfb_, sim_, panel_;
};

TEST_F(ListsBlackBox, ABandButtonOpensItsListTheLinkSyncsOnAndARowTunesTheRadio) {
  ASSERT_TRUE(WaitUntil(
      [&] {
        return SimLog().find(" G00") != std::string::npos &&
               FirstBandRow(Windows(Output("xwininfo -root -tree 2>/dev/null"))).size() == 6;
      },
      30))
      << SimLog();
  const std::vector<XWindow> bands = FirstBandRow(Windows(Output("xwininfo -root -tree")));
  Click(bands[3]);  // "40"

  std::string dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = WindowNamed("M40List.txt")).empty(); }, 10))
      << "Frequency Select did not open over M40List.txt";
  const size_t opened = CommandCount();

  // The dialog's timer syncs about every 31 ticks of 0.1 s and a reply wait.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto c = CommandsSince(opened);
        return std::count_if(c.begin(), c.end(), [](const auto& e) { return e.second == "U"; }) >=
               1;
      },
      60))
      << SimLog();

  std::vector<XWindow> rows;
  ASSERT_TRUE(WaitUntil(
      [&] {
        rows = RowButtons(Windows(Output("xwininfo -tree -id " + dialog + " 2>/dev/null")));
        return rows.size() == 14;
      },
      10));
  const size_t mark = CommandCount();
  Click(rows[0]);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto c = CommandsSince(mark);
        return std::any_of(c.begin(), c.end(),
                           [](const auto& e) { return e.second == "F0707400"; });
      },
      10))
      << SimLog();
}

}  // namespace
