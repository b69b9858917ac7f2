// Black box: the real qd6250 on a virtual X display (Xvfb) against qd6250-sim
// holding all hundred channels, worked with xdotool: Setup > Channels from the
// keyboard, Load, then Save File, whose file shows what the list holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "blackbox/x_window.h"

namespace {

using namespace qd::blackbox;

constexpr int kChannels = 100;

// Channel n's entry as the simulator takes it: "NN,FFFFFFF,M", a different
// frequency and the four modes in turn.
std::string ChannelEntry(int n) {
  char entry[16];
  std::snprintf(entry, sizeof entry, "%02d,%07d,%d", n, 200000 + n * 25000, n % 4 + 1);
  return entry;
}

// The same channel as the saved list writes it: "NN,FFFFF.FF,MODE".
std::string ListLine(int n) {
  static const char* const kModes[] = {"USB", "LSB", "AM", "CW"};
  const int digits = 200000 + n * 25000;
  char line[32];
  std::snprintf(line, sizeof line, "%02d,%05d.%02d,%s", n, digits / 100, digits % 100,
                kModes[n % 4]);
  return line;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The dialog's buttons: the one row of six equal windows (Find File, Open
// File, Save File, Load, Store, Exit Setup).
std::vector<XWindow> ButtonRow(const std::vector<XWindow>& windows) {
  for (const auto& row : Rows(windows, true))
    if (row.size() == 6) return row;
  return {};
}

class ChannelsBlackBox : public XPanelTest {
 protected:
  ChannelsBlackBox() : XPanelTest("channels_blackbox", 175) {}

  // Every channel stored, so Load asks no channel in vain (each such costs a
  // 0.8 s reply wait).
  std::vector<std::string> SimArgs() const override {
    std::vector<std::string> args;
    for (int n = 0; n < kChannels; ++n) {
      args.push_back("--channel");
      args.push_back(ChannelEntry(n));
    }
    return args;
  }

  size_t RootChildren() const {
    return Windows(Output("xwininfo -root -children 2>/dev/null")).size();
  }
  // Without a window manager the keyboard goes to the window under the pointer.
  void PointAt(const std::string& window) const {
    ASSERT_EQ(std::system(("xdotool mousemove --window " + window + " 40 40").c_str()), 0);
  }
};

TEST_F(ChannelsBlackBox, LoadFillsTheListWithTheRadiosChannels) {
  std::string main;
  ASSERT_TRUE(WaitUntil(
      [&] {
        return SimLog().find(" G00") != std::string::npos &&
               !(main = WindowNamed("QD-6250")).empty();
      },
      30))
      << SimLog();

  // Setup is the third menu, Channels its fourth entry.
  PointAt(main);
  const size_t before = RootChildren();
  ASSERT_EQ(std::system("xdotool key alt"), 0);
  ASSERT_EQ(std::system("xdotool sleep 0.3 key Right Right Down"), 0);
  ASSERT_TRUE(WaitUntil([&] { return RootChildren() > before; }, 10))
      << "the Setup menu did not open";
  ASSERT_EQ(std::system("xdotool key Down Down Down Return"), 0);
  std::string dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = WindowNamed("Channel Setup")).empty(); }, 10))
      << "Channel Setup did not open";

  std::vector<XWindow> buttons;
  ASSERT_TRUE(WaitUntil(
      [&] {
        buttons = ButtonRow(Windows(TreeOf(dialog)));
        return buttons.size() == 6;
      },
      10))
      << TreeOf(dialog);
  const size_t mark = CommandCount();
  Click(buttons[3]);  // Load

  // Each channel is asked with a 0.25 s pause before its reply wait.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto c = CommandsSince(mark);
        return !c.empty() && c.back().second == "L99";
      },
      120))
      << SimLog();

  // Save File answers once Load has taken the last reply and the buttons are
  // live again; the name offered is "Channel List.txt" in the working folder.
  std::string save;
  ASSERT_TRUE(WaitUntil(
      [&] {
        Click(buttons[2]);
        return WaitUntil([&] { return !(save = WindowNamed("Select the Destination")).empty(); },
                         2);
      },
      20))
      << "the save dialog did not open";
  // A Return that reaches the dialog before its name field takes the keyboard
  // is lost on a busy machine: press again while the dialog stays open.
  const fs::path saved = work_.Path() / "Channel List.txt";
  std::vector<std::string> expected;
  for (int n = 0; n < kChannels; ++n) expected.push_back(ListLine(n));
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (!WindowNamed("Select the Destination").empty()) {
          PointAt(save);
          if (std::system("xdotool key Return") != 0) return false;
        }
        return WaitUntil([&] { return Lines(ReadFile(saved)).size() == expected.size(); }, 3);
      },
      30))
      << ReadFile(saved);
  EXPECT_EQ(Lines(ReadFile(saved)), expected);
}

}  // namespace
