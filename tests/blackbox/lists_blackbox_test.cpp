// Black box: the real qd6250 on a virtual X display (Xvfb) against qd6250-sim,
// worked with xdotool: the 40 m band button opens Frequency Select over
// "M40List.txt", the link keeps syncing while it is open, and a click on a
// row's button tunes the radio to that row.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "blackbox/x_window.h"

namespace {

using namespace qd::blackbox;

// The band buttons' first row: six buttons with a second such row just below,
// at the same places.
std::vector<XWindow> FirstBandRow(const std::vector<XWindow>& windows) {
  const auto rows = Rows(windows, false);
  for (const auto& a : rows)
    for (const auto& b : rows)
      if (a.size() == 6 && b.size() == 6 && a[0].width >= 58 && a[0].height >= 28 &&
          a[0].x == b[0].x && b[0].y > a[0].y && b[0].y - a[0].y < 2 * a[0].height)
        return a;
  return {};
}

// The dialog's row buttons: a column of fourteen small windows.
std::vector<XWindow> RowButtons(const std::vector<XWindow>& windows) {
  for (const auto& column : Columns(windows))
    if (column.size() == 14 && column[0].width < 40) return column;
  return {};
}

class ListsBlackBox : public XPanelTest {
 protected:
  ListsBlackBox() : XPanelTest("lists_blackbox", 350) {}

  void PrepareWorkDir() override {
    std::ofstream(work_.Path() / "M40List.txt") << "7.074 USB FT8 calling\r\n7.2 LSB net\r\n";
  }
};

TEST_F(ListsBlackBox, ABandButtonOpensItsListTheLinkSyncsOnAndARowTunesTheRadio) {
  ASSERT_TRUE(WaitUntil(
      [&] {
        return SimLog().find(" G00") != std::string::npos &&
               FirstBandRow(Windows(Tree())).size() == 6;
      },
      30))
      << SimLog();
  const std::vector<XWindow> bands = FirstBandRow(Windows(Tree()));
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
        rows = RowButtons(Windows(TreeOf(dialog)));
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
