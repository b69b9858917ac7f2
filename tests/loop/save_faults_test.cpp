// Saves from the running panel when the disk fails: each dialog's save with a
// failing step shows "<file>: Err <n>. <system text>" in the info box (never a
// success), the file keeps its old content whole and nothing is left beside
// it. A failing save at shutdown still ends the program, silently.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "loop_rig.h"
#include "support/file_faults.h"

namespace qd::test {
namespace {

constexpr double kStarted = 12;  // start-up is over well before this

struct Save {
  const char* opens;  // the main window's control that opens the dialog
  const char* form;
  const char* save;  // the dialog's save button
  const char* close;
  const char* file;
  const char* first = nullptr;  // a click before the save
};

const Save kSaves[] = {
    {"mnuPortSetup", "frmPortSetup", "cmdSavePortSettings", "cmdCancel", "PortSetup.txt"},
    {"mnuCATSetup", "frmCATSetup", "cmdSavePortSettings", "cmdCancel", "CATSetup.txt"},
    {"mnuAudioSetup", "frmAudioSetup", "cmdSave", "cmdExit", "AudioSetup.txt"},
    {"cmd20M", "frmBandSelect", "cmdWriteFile", "cmdExit", "M20List.txt"},
    {"mnuScanFreqs", "frmScanFreqs", "cmdWriteFile", "cmdExit", "ScanFreqs.txt"},
    {"mnuChannelSetup", "frmChannelSetup", "cmdSaveFile", "cmdOK", "Channel List.txt",
     "cmdOpenFile"},
};

struct Fault {
  FileStep step;
  int error;
};

const Fault kFaults[] = {
    {FileStep::Create, EROFS},
    {FileStep::ShortWrite, ENOSPC},
    {FileStep::Flush, EIO},
    {FileStep::Rename, EIO},
};

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.is_regular_file()) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveFaults, AFailedSaveShowsTheSystemErrorAndKeepsTheOldFile) {
  for (const Save& save : kSaves) {
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(std::string(save.file) + ", " + StepName(fault.step) + " fails with " +
                   strerrorname_np(fault.error));
      LoopRig rig({.firmwareType = 3});
      WritePortSetup();
      // An old file of a shape no dialog writes, so any rewrite shows (the
      // channel list's blanks are read, never written).
      if (std::string(save.file) == "Channel List.txt")
        WriteFile(save.file, {"03, 07125.00, LSB", "04, 14200.00, USB"});
      else if (std::string(save.file) != "PortSetup.txt")
        WriteFile(save.file, {"old", "content"});
      const std::string old = FileBytes(save.file);
      const std::vector<std::string> before = Names();

      ScriptedWindowing& w = rig.s.windowing;
      frmQD6250& f = rig.s.p.main;
      w.onFileSave = [&](const FileDialogOptions&) { return std::string(save.file); };
      w.onShowForm = [&](Form& form) {
        if (form.name != save.form) return;
        for (const char* control : {save.first, save.save, save.close}) {
          if (!control) continue;
          Action a = Click(control);
          a.form = save.form;
          rig.s.p.actions.Post(a);
        }
      };
      std::string shown;
      bool successShown = false;
      rig.OnYield([&] {
        if (f.txtInfo.text.starts_with(save.file) && shown.empty() && f.txtInfo.visible)
          shown = f.txtInfo.text;
        successShown |= f.txtInfo.text.starts_with("Saved to");
      });
      w.AtTime(rig.s.start + kStarted, Click(save.opens));
      FileFault injected(fault.step, fault.error);
      rig.Run(kStarted + 30, [&] { return !shown.empty() && f.enabled; });

      EXPECT_EQ(shown, std::string(save.file) + ": Err " + std::to_string(fault.error) + ". " +
                           std::strerror(fault.error));
      EXPECT_GT(injected.Calls(), 0) << "the failing step was never reached";
      EXPECT_FALSE(successShown);
      EXPECT_EQ(FileBytes(save.file), old);
      EXPECT_EQ(Names(), before) << "a temporary was left";
    }
  }
}

TEST(SaveFaults, AFailedSaveAtShutdownStillEndsTheProgramAndKeepsTheOldSettings) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(StepName(fault.step));
    LoopRig rig({.firmwareType = 3});
    WritePortSetup();
    WriteFile("QD6250ini.txt", {"1200", "900", "1410000", "USB", "Split Off", "OFF"});
    const std::string old = FileBytes("QD6250ini.txt");
    const std::vector<std::string> before = Names();
    rig.s.windowing.AtTime(rig.s.start + kStarted, Click("mnuFileExit"));
    FileFault injected(fault.step, fault.error);
    EXPECT_TRUE(rig.Run(kStarted + 30)) << "the program did not end";
    EXPECT_GT(injected.Calls(), 0) << "the failing step was never reached";
    EXPECT_EQ(FileBytes("QD6250ini.txt"), old);
    EXPECT_EQ(Names(), before) << "a temporary was left";
  }
}

}  // namespace
}  // namespace qd::test
