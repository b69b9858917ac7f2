/*
 * Wires the Setup and Help menus and the setup dialogs to the program's action dispatch. Each menu
 * handler first refreshes its dialog, through that dialog's Form_Load or a fresh frmHelp, and then
 * shows it modally with the main window disabled. RegisterSetupHandlers binds menu clicks through
 * OnMenu and dialog events through OnDialog, which drops any event that arrives while its dialog
 * is not loaded. When the CAT dialog returns, its CatSetupChanged flag decides whether the CAT
 * port and the rigctl server are set up again.
 */
#include "setup/setup_menu.h"

#include <filesystem>
#include <string>

#include "cat/cat_port.h"
#include "cat/rigctl_server.h"
#include "link/reply_reader.h"
#include "platform/text_file.h"
#include "program/events.h"
#include "setup/audio_setup.h"
#include "setup/cat_setup.h"
#include "setup/channel_setup.h"
#include "setup/port_setup.h"

namespace qd {

namespace {

// Each entry shows its dialog modally, with the main window disabled meanwhile.
void ShowDialog(Program& p, Form& dialog) {
  p.main.enabled = false;
  ShowModal(p, dialog);
  // The main window is enabled again once ShowModal returns, whatever the dialog's own handlers
  // did.
  p.main.enabled = true;
}

void UnloadHelp(Program& p) {
  // Clearing loaded closes the About box; nothing else needs undoing.
  p.help.loaded = false;
}

using Handler = void (*)(Program&);

// A main-window menu entry.
void OnMenu(Program& p, const char* entry, Handler h) {
  // Only the function pointer is captured; the Action's contents are not passed on.
  OnAction(p, entry, "Click", [h](Program& p, const Action&) { h(p); });
}

// A dialog's handlers run only while it is loaded: a click still queued when
// it closed (a double click on Apply) must not apply its settings again.
void OnDialog(Program& p, Form& dialog, const char* control, const char* event, Handler h) {
  // The dialog is captured by reference, so it must outlive the registration; each dialog passed
  // here is a member of Program.
  auto run = [&dialog, h](Program& p, const Action&) {
    if (dialog.loaded) h(p);
  };
  // Control names repeat across dialogs ("cmdApply" is registered for three), so each registration
  // also carries the dialog's name.
  OnAction(p, control, event, run, dialog.name);
}

}  // namespace

void mnuPortSetup_Click(Program& p) {
  // Form_Load refills the dialog before it is shown, so it reflects the present settings.
  port_setup::Form_Load(p);
  ShowDialog(p, p.portSetup);
}

void mnuCATSetup_Click(Program& p) {
  // The endpoint is copied before the dialog can change it, so a new choice can be detected
  // afterwards.
  const std::string endpoint = p.rigctl.Endpoint;
  cat_setup::Form_Load(p);
  ShowDialog(p, p.catSetup);
  // Nothing is set up again unless the dialog set CatSetupChanged.
  if (!p.cat.CatSetupChanged) return;
  SetUpCatPort(p);  // reports its own failures
  // The flag is cleared after the port is set up, so the next showing starts unchanged.
  p.cat.CatSetupChanged = false;
  // Listening afresh would drop connected programs: only for a new choice.
  if (p.rigctl.Endpoint != endpoint) SetUpRigctlServer(p);
}

void mnuAudioSetup_Click(Program& p) {
  audio_setup::Form_Load(p);
  ShowDialog(p, p.audioSetup);
}

void mnuChannelSetup_Click(Program& p) {
  channel_setup::Form_Load(p);
  ShowDialog(p, p.channelSetup);
}

void mnuHelpAbout_Click(Program& p) {
  // The About box has no Form_Load, so assigning a fresh frmHelp returns it to its designed state
  // each time it is shown.
  p.help = frmHelp{};
  ShowDialog(p, p.help);
}

void mnuHelpQD6250_Click(Program& p) {
  const std::string name = kHelpFileName;
  // The name is relative to the working directory; the viewer is given the absolute path built
  // from current_path.
  if (FileExists(name) &&
      p.windowing.OpenWithDesktop((std::filesystem::current_path() / name).string()))
    return;
  // Without the help file the manual installed with the program stands in.
  if (!p.manualPath.empty() && FileExists(p.manualPath) &&
      p.windowing.OpenWithDesktop(p.manualPath))
    return;
  // Reached only when neither the help file nor the manual could be opened.
  ShowInfoMessage(
      p, "Neither the help file " + name + " nor the manual " + p.manualPath + " could be opened");
}

void RegisterSetupHandlers(Program& p) {
  OnMenu(p, "mnuPortSetup", mnuPortSetup_Click);
  OnMenu(p, "mnuAudioSetup", mnuAudioSetup_Click);
  OnMenu(p, "mnuCATSetup", mnuCATSetup_Click);
  OnMenu(p, "mnuChannelSetup", mnuChannelSetup_Click);
  OnMenu(p, "mnuHelpAbout", mnuHelpAbout_Click);
  OnMenu(p, "mnuHelpQD6250", mnuHelpQD6250_Click);

  // Option clicks need no handler: the action itself selects the option.
  Form& port = p.portSetup;
  OnDialog(p, port, "cmdApply", "Click", port_setup::cmdApply_Click);
  OnDialog(p, port, "cmdCancel", "Click", port_setup::cmdCancel_Click);
  OnDialog(p, port, "cmdLoadPortSettings", "Click", port_setup::cmdLoadPortSettings_Click);
  OnDialog(p, port, "cmdSavePortSettings", "Click", port_setup::cmdSavePortSettings_Click);
  // Closing the port setup window goes through Form_Unload, like the other dialog events, only
  // while the dialog is loaded.
  OnDialog(p, port, "unload", "Unload", port_setup::Form_Unload);

  Form& cat = p.catSetup;
  OnDialog(p, cat, "cmdApply", "Click", cat_setup::cmdApply_Click);
  OnDialog(p, cat, "cmdCancel", "Click", cat_setup::cmdCancel_Click);
  OnDialog(p, cat, "cmdLoadPortSettings", "Click", cat_setup::cmdLoadPortSettings_Click);
  OnDialog(p, cat, "cmdSavePortSettings", "Click", cat_setup::cmdSavePortSettings_Click);
  OnDialog(p, cat, "unload", "Unload", cat_setup::Form_Unload);
  // Both station check boxes share one handler, which is given the CAT dialog itself.
  for (const char* box : {"chkVirtualPort", "chkRigctld"})
    OnDialog(p, cat, box, "Click", [](Program& p) { cat_setup::chkStation_Click(p.catSetup); });

  Form& audio = p.audioSetup;
  // All five option groups share Option_Click.
  for (const char* group : {"optPhoneAudio", "optPTT", "optLocRem", "optDigAudio", "optDigVOX"})
    OnDialog(p, audio, group, "Click", audio_setup::Option_Click);
  OnDialog(p, audio, "cmdLoad", "Click", audio_setup::cmdLoad_Click);
  OnDialog(p, audio, "cmdSave", "Click", audio_setup::cmdSave_Click);
  OnDialog(p, audio, "cmdApply", "Click", audio_setup::cmdApply_Click);
  OnDialog(p, audio, "cmdExit", "Click", audio_setup::cmdExit_Click);
  // Closing the audio setup window runs the same handler as Exit.
  OnDialog(p, audio, "unload", "Unload", audio_setup::cmdExit_Click);

  Form& channels = p.channelSetup;
  OnDialog(p, channels, "cmdBrowse", "Click", channel_setup::cmdBrowse_Click);
  OnDialog(p, channels, "cmdOpenFile", "Click", channel_setup::cmdOpenFile_Click);
  OnDialog(p, channels, "cmdSaveFile", "Click", channel_setup::cmdSaveFile_Click);
  OnDialog(p, channels, "cmdLoad", "Click", channel_setup::cmdLoad_Click);
  OnDialog(p, channels, "cmdStore", "Click", channel_setup::cmdStore_Click);
  OnDialog(p, channels, "cmdCancel", "Click", channel_setup::cmdCancel_Click);
  // Exit Setup and closing the window both end in Form_Unload.
  OnDialog(p, channels, "cmdOK", "Click", channel_setup::Form_Unload);
  OnDialog(p, channels, "unload", "Unload", channel_setup::Form_Unload);

  // OK and closing the window both just clear the About box's loaded flag.
  OnDialog(p, p.help, "cmdOK", "Click", UnloadHelp);
  OnDialog(p, p.help, "unload", "Unload", UnloadHelp);
}

}  // namespace qd
