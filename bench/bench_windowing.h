// What the benchmarks that run the program's own loop without windows share:
// a windowing seam that shows nothing and answers no dialog (each bench writes
// only its yield), the way a bench ends that loop, and a stopwatch.
#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "controls/windowing.h"

namespace qd::bench {

using Clock = std::chrono::steady_clock;

inline double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Thrown from the bench's yield once it has its figures; unwinds the program.
struct BenchDone {};

class NoWindows : public Windowing {
 public:
  void Repaint() override {}
  void Beep() override {}
  void MessageBox(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "panel message: %s\n", text.c_str());
  }
  void ShowForm(Form&) override {}
  void HideForm(Form&) override {}
  std::optional<std::string> FileOpenDialog(const FileDialogOptions&) override { return {}; }
  std::optional<std::string> FileSaveDialog(const FileDialogOptions&) override { return {}; }
  bool OpenWithDesktop(const std::string&) override { return false; }
  ScreenSize Screen() override { return {1366 * 15, 768 * 15}; }
};

}  // namespace qd::bench
