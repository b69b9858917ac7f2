// Black box: the real qd6250 on a virtual X display (Xvfb) against qd6250-sim,
// driven through its window with xdotool as an operator would: a click on a
// VFO A digit and a choice in the mode box reach the radio, and clicks
// faster than the radio answers all count.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "blackbox/x_window.h"

namespace {

using namespace qd::blackbox;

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

class TuningBlackBox : public XPanelTest {
 protected:
  TuningBlackBox() : XPanelTest("tuning_blackbox") {}

  // The panel has set the radio up for REMOTE (G00) and shows VFO A's digits.
  std::vector<XWindow> WaitForDigits() {
    EXPECT_TRUE(WaitUntil(
        [&] {
          return SimLog().find(" G00") != std::string::npos &&
                 VfoADigits(Windows(Tree())).size() == 7;
        },
        30))
        << SimLog();
    return VfoADigits(Windows(Tree()));
  }

  // The last frequency command the radio took from the one at `from` on.
  std::string LastFreqSince(size_t from) const {
    std::string last;
    for (const auto& c : CommandsSince(from))
      if (!c.second.empty() && c.second[0] == 'F') last = c.second;
    return last;
  }

  // How many of the radio's commands from the one at `from` on are `text`.
  long CountSince(size_t from, const std::string& text) const {
    const auto c = CommandsSince(from);
    return std::count_if(c.begin(), c.end(), [&](const auto& e) { return e.second == text; });
  }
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
  ASSERT_TRUE(WaitUntil([&] { return CountSince(mark, "F0712600") == 2; }, 10)) << SimLog();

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
  ASSERT_TRUE(WaitUntil([&] { return CountSince(mark, "m") == 2; }, 10)) << SimLog();
}

// Clicks at the operator's pace, xdotool timing them in one run: the radio
// ends on the sum of them all, though each exchange takes longer than the gap.
TEST_F(TuningBlackBox, ClicksFasterThanTheRadioAnswersAllCount) {
  std::vector<XWindow> digits = WaitForDigits();
  ASSERT_EQ(digits.size(), 7u);
  const XWindow& khz = digits[4];
  const std::string at =
      std::to_string(khz.x + khz.width / 2) + " " + std::to_string(khz.y + khz.height / 2);

  // The radio starts on 7.125 MHz: five clicks 0.2 s apart make it 7.130.
  size_t mark = CommandCount();
  ASSERT_EQ(std::system(("xdotool mousemove " + at +
                         " click 1 sleep 0.2 click 1 sleep 0.2 click 1 sleep 0.2 click 1"
                         " sleep 0.2 click 1")
                            .c_str()),
            0);
  ASSERT_TRUE(WaitUntil([&] { return LastFreqSince(mark) == "F0713000"; }, 10)) << SimLog();
  // Settled: nothing later moves it on.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(LastFreqSince(mark), "F0713000") << SimLog();

  // Up, then down 0.15 s later: back where it started.
  mark = CommandCount();
  ASSERT_EQ(std::system(("xdotool mousemove " + at + " click 1 sleep 0.15 click 3").c_str()), 0);
  ASSERT_TRUE(WaitUntil([&] { return LastFreqSince(mark) == "F0713000"; }, 10)) << SimLog();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(LastFreqSince(mark), "F0713000") << SimLog();
}

}  // namespace
