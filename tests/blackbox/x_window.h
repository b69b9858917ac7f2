// The real qd6250 on a virtual X display (Xvfb) against qd6250-sim, worked
// with xdotool as an operator would. Qt makes every widget a native window
// (QT_USE_NATIVE_WINDOWS), so controls are found by their place in the window
// tree that xwininfo prints. Shared by the black-box tests that use a display.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "blackbox/child_process.h"

namespace qd::blackbox {

inline bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Output(const std::string& command) {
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
  bool oneChild = false;
};

// The native windows of a tree as `xwininfo -tree` or `-children` prints it.
inline std::vector<XWindow> Windows(const std::string& tree) {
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

// Rows of windows that share a height and a top edge (and a width, with
// `sameWidth`), left to right.
inline std::vector<std::vector<XWindow>> Rows(const std::vector<XWindow>& windows, bool sameWidth) {
  std::map<std::tuple<int, int, int>, std::vector<XWindow>> rows;
  for (const XWindow& w : windows) rows[{sameWidth ? w.width : 0, w.height, w.y}].push_back(w);
  std::vector<std::vector<XWindow>> result;
  for (auto& [key, row] : rows) {
    std::sort(row.begin(), row.end(), [](const XWindow& a, const XWindow& b) { return a.x < b.x; });
    result.push_back(row);
  }
  return result;
}

// Columns of windows that share a width and a left edge, top to bottom.
inline std::vector<std::vector<XWindow>> Columns(const std::vector<XWindow>& windows) {
  std::map<std::pair<int, int>, std::vector<XWindow>> columns;
  for (const XWindow& w : windows) columns[{w.width, w.x}].push_back(w);
  std::vector<std::vector<XWindow>> result;
  for (auto& [key, column] : columns) {
    std::sort(column.begin(), column.end(),
              [](const XWindow& a, const XWindow& b) { return a.y < b.y; });
    result.push_back(column);
  }
  return result;
}

// The whole screen's window tree.
inline std::string Tree() {
  return Output("xwininfo -root -tree 2>/dev/null");
}

// The tree below one window, by its id.
inline std::string TreeOf(const std::string& id) {
  return Output("xwininfo -tree -id " + id + " 2>/dev/null");
}

// The id of the window whose title holds `name`, or "".
inline std::string WindowNamed(const std::string& name) {
  std::string id = Output("xdotool search --name '" + name + "' 2>/dev/null");
  return id.substr(0, id.find('\n'));
}

inline void Click(int x, int y) {
  ASSERT_EQ(
      std::system(("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1")
                      .c_str()),
      0);
}

inline void Click(const XWindow& w) {
  Click(w.x + w.width / 2, w.y + w.height / 2);
}

// Starts Xvfb (1366x768) on a display no other server holds, searched from
// 100 + `offset`, and points DISPLAY and Qt at it; false if it did not start.
inline bool StartXvfb(Child& xvfb, const fs::path& work, int offset, int& display) {
  for (display = 100 + (::getpid() + offset) % 700;
       fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
       fs::exists("/tmp/.X" + std::to_string(display) + "-lock");
       ++display) {
  }
  const std::string name = ":" + std::to_string(display);
  xvfb = Child("/usr/bin/env", {"Xvfb", name, "-screen", "0", "1366x768x24", "-nolisten", "tcp"},
               work);
  if (!WaitUntil([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }, 10))
    return false;
  ::setenv("DISPLAY", name.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}

// The commands the simulated radio logged, in the order it obeyed them.
struct RadioLog {
  fs::path path;
  std::vector<std::string> Commands() const { return LoggedCommands(ReadFile(path)); }
  size_t Count(const std::string& command) const {
    const std::vector<std::string> c = Commands();
    return static_cast<size_t>(std::count(c.begin(), c.end(), command));
  }
  std::string Last() const {
    const std::vector<std::string> c = Commands();
    return c.empty() ? "" : c.back();
  }
};

// A fixture that starts Xvfb on a free display, qd6250-sim on COM1 (firmware
// type 3, logging every command) and the real qd6250 on that display, all in a
// private working folder. Skips when the binaries or the X tools are missing.
class XPanelTest : public ::testing::Test {
 protected:
  explicit XPanelTest(const std::string& name, int displayOffset = 0) : work_(name) {
    displayOffset_ = displayOffset;
  }

  // Called before the simulator starts: files for the working folder.
  virtual void PrepareWorkDir() {}
  // Options for the simulator beyond the port, firmware and log.
  virtual std::vector<std::string> SimArgs() const { return {}; }

  void SetUp() override {
    bin_ = FindBinDir();
    if (bin_.empty()) GTEST_SKIP() << "QD6250_BIN_DIR does not hold qd6250 and qd6250-sim";
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    ASSERT_TRUE(work_.ok());
    ASSERT_TRUE(StartXvfb(xvfb_, work_.Path(), displayOffset_, display_)) << "Xvfb did not start";
    ::setenv("QT_USE_NATIVE_WINDOWS", "1", 1);

    work_.WritePortSetup();
    PrepareWorkDir();
    std::vector<std::string> args{
        "--port-dir", work_.Ports(), "--port", "1",
        "--firmware", "3",           "--log",  (work_.Path() / "sim.log").string()};
    for (const std::string& a : SimArgs()) args.push_back(a);
    sim_ = Child(bin_ / "qd6250-sim", args, work_.Path());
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

  fs::path bin_;
  WorkDir work_;
  int displayOffset_ = 0;
  int display_ = 0;
  Child xvfb_, sim_, panel_;
};

}  // namespace qd::blackbox
