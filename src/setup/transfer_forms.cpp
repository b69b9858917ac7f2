// Designed state of the audio setup and channel setup dialogs.
#include <array>
#include <tuple>

#include "controls/control_init.h"
#include "state/frm_audio_setup.h"
#include "state/frm_channel_setup.h"

namespace qd {

namespace {

// Sets up one frame and its option group; the caption array has one slot per option, its size
// taken from the group's array type.
template <typename Group>
void InitOptions(Frame& frame, const char* frameName, const char* frameCaption, Group& options,
                 const char* name,
                 const std::array<const char*, std::tuple_size_v<Group>>& captions) {
  InitFrame(frame, frameName, frameCaption);
  NameArray(options, name);
  // Caption i goes to option i.
  for (std::size_t i = 0; i < options.size(); ++i) options[i].caption = captions[i];
}

// Hands over the frame, then its options in array order.
template <typename Group>
void VisitGroup(Frame& frame, Group& options, ControlVisitor& v) {
  v.Visit(frame);
  for (OptionButton& o : options) v.Visit(o);
}

}  // namespace

frmAudioSetup::frmAudioSetup() {
  InitForm(*this, "frmAudioSetup", "Audio Setup", 360, 470);
  // The phone and digital audio groups offer the same three sources: Mic, Audio 2 and Patch.
  InitOptions(fraPhoneAudio, "fraPhoneAudio", "Phone Audio Source", optPhoneAudio, "optPhoneAudio",
              {"Mic", "Audio 2", "Patch"});
  // The PTT and audio routing groups are two-way choices; digital VOX has three options: OFF,
  // Voice and Data.
  InitOptions(fraPTT, "fraPTT", "PTT Enable", optPTT, "optPTT", {"PTT Off", "PTT On"});
  InitOptions(fraLocRem, "fraLocRem", "Audio Routing", optLocRem, "optLocRem",
              {"Local Audio", "Remote Audio"});
  InitOptions(fraDigAudio, "fraDigAudio", "Digital Audio Source", optDigAudio, "optDigAudio",
              {"Mic", "Audio 2", "Patch"});
  InitOptions(fraDigVOX, "fraDigVOX", "Digital VOX", optDigVOX, "optDigVOX",
              {"OFF", "Voice", "Data"});
  InitButton(cmdLoad, "cmdLoad", "Load", "Read AudioSetup.txt");
  InitButton(cmdSave, "cmdSave", "Save", "Write AudioSetup.txt");
  InitButton(cmdApply, "cmdApply", "Apply", "Set up the radio with these settings");
  // Exit is the only one of the four buttons set up without a tool tip text.
  InitButton(cmdExit, "cmdExit", "Exit");
}

// Each group is handed over as its frame followed by its options, then the four buttons.
void VisitControls(frmAudioSetup& f, ControlVisitor& v) {
  VisitGroup(f.fraPhoneAudio, f.optPhoneAudio, v);
  VisitGroup(f.fraPTT, f.optPTT, v);
  VisitGroup(f.fraLocRem, f.optLocRem, v);
  VisitGroup(f.fraDigAudio, f.optDigAudio, v);
  VisitGroup(f.fraDigVOX, f.optDigVOX, v);
  v.Visit(f.cmdLoad);
  v.Visit(f.cmdSave);
  v.Visit(f.cmdApply);
  v.Visit(f.cmdExit);
}

frmChannelSetup::frmChannelSetup() {
  InitForm(*this, "frmChannelSetup", "Channel Setup", 520, 420);
  // The channel list uses a fixed-width font so its columns line up.
  Init(lsbChList, "lsbChList");
  lsbChList.fontName = "Courier New";  // the columns line up
  InitLabel(lblFilename, "lblFilename", "File");
  Init(txtFilename, "txtFilename");
  // The file dialogs start where this name points: the working folder.
  txtFilename.text = "Channel List.txt";
  InitButton(cmdBrowse, "cmdBrowse", "Find File", "Browse to Select File");
  InitButton(cmdOpenFile, "cmdOpenFile", "Open File", "Read File into List");
  InitButton(cmdSaveFile, "cmdSaveFile", "Save File", "Write List into File");
  InitLabel(lblSaveFilename, "lblSaveFilename", "Saved As");
  Init(txtSaveFilename, "txtSaveFilename");
  // txtSaveFilename is locked, so the operator cannot type into it.
  txtSaveFilename.locked = true;
  InitButton(cmdLoad, "cmdLoad", "Load", "Get Channel Data from Radio");
  InitButton(cmdStore, "cmdStore", "Store", "Put Channel Data in radio.");
  InitLabel(lblResp, "lblResp", "Radio");
  Init(txtResp, "txtResp");
  // txtResp starts at "OK" and is locked against typing.
  txtResp.text = "OK";
  txtResp.locked = true;
  InitButton(cmdOK, "cmdOK", "Exit Setup");
  InitButton(cmdCancel, "cmdCancel", "Cancel", "Stop the transfer after this channel");
  // The Cancel button is hidden when the dialog is first built.
  cmdCancel.visible = false;
  // The progress label starts empty.
  InitLabel(lblProgress, "lblProgress", "");
}

// The list is handed over first, then the file and radio fields, the buttons and the progress
// label.
void VisitControls(frmChannelSetup& f, ControlVisitor& v) {
  v.Visit(f.lsbChList);
  v.Visit(f.lblFilename);
  v.Visit(f.txtFilename);
  v.Visit(f.lblSaveFilename);
  v.Visit(f.txtSaveFilename);
  v.Visit(f.lblResp);
  v.Visit(f.txtResp);
  v.Visit(f.cmdBrowse);
  v.Visit(f.cmdOpenFile);
  v.Visit(f.cmdSaveFile);
  v.Visit(f.cmdLoad);
  v.Visit(f.cmdStore);
  v.Visit(f.cmdOK);
  v.Visit(f.cmdCancel);
  v.Visit(f.lblProgress);
}

}  // namespace qd
