#include "panel/mode_agc.h"

#include "link/reply_reader.h"
#include "panel/audio_source.h"
#include "panel/radio_refusals.h"
#include "panel/receiver_adjustments.h"
#include "state/vocabulary.h"
#include "status/indicators.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

using vocab::Item;

// Direct AGC codes exist only on firmware type 2; the others step from OFF
// onwards and cannot be told to go to OFF.
constexpr int kDirectAgcFirmware = 2;

constexpr const char* kAgcOffRefused = "AGC OFF: this radio's firmware cannot be set to OFF";

// VOX toggles tried before the digital-mode alignment gives up.
constexpr int kVoxTries = 3;

bool IsSource(const std::string& code) {
  return vocab::IsCodeWithDigits(code, vocab::kAudioSource, 1);
}

bool IsVox(const std::string& code) {
  return vocab::IsCodeWithDigits(code, vocab::kVox, 1);
}

// Toggles VOX until the radio reports `wanted`, at most kVoxTries times.
void AlignVox(Program& p, const std::string& wanted) {
  for (int i = 0; i < kVoxTries && p.status.Text(Item::Vox) != wanted; ++i) ToggleVox(p);
}

// The source first: stepping it switches remote audio to local, which would
// undo a routing restored before it.
void RestoreAudio(Program& p) {
  OperatorState& op = p.op;
  if (IsSource(op.DigitalSavedSource)) {
    SetAudioSource(p, op.DigitalSavedSource);
    op.DigitalSavedSource.clear();
  }
  if (op.DigitalSavedRoute == kRouteRemote) {
    SetAudioRoute(p, "REMOTE");
    op.DigitalSavedRoute.clear();
  }
  if (!IsVox(op.DigitalSavedVox)) return;
  AlignVox(p, op.DigitalSavedVox);
  op.DigitalSavedVox.clear();
}

// Only the first digital mode remembers: moving between them keeps the
// state from before.
void DigitalAudio(Program& p) {
  OperatorState& op = p.op;
  if (op.DigitalSavedSource.empty()) op.DigitalSavedSource = p.status.Text(Item::AudioSource);
  if (op.DigitalSavedRoute.empty()) op.DigitalSavedRoute = p.status.Text(Item::AudioRoute);
  SetAudioRoute(p, "LOCAL");
  if (IsSource(op.DigitalAudioSource)) SetAudioSource(p, op.DigitalAudioSource);
  if (op.DigitalSavedVox.empty()) op.DigitalSavedVox = p.status.Text(Item::Vox);
  if (IsVox(op.DigitalVox)) AlignVox(p, op.DigitalVox);
}

void SendAgcChoice(Program& p, const std::string& choice) {
  if (choice == "OFF" && p.link.FirmwareType != kDirectAgcFirmware) {
    ShowInfoMessage(p, kAgcOffRefused);
    return;
  }
  for (std::size_t i = 0; i < vocab::kAgcNames.size(); ++i)
    if (choice == vocab::kAgcNames[i])
      SetAgc(p, std::string{vocab::kAgc, static_cast<char>('1' + i)});
}

}  // namespace

std::string ModeCmdString(const std::string& modeName) {
  for (std::size_t i = 0; i < vocab::kModeNames.size(); ++i)
    if (modeName == vocab::kModeNames[i])
      return std::string{vocab::kMode, static_cast<char>('1' + i)};
  return "";
}

void modeCmd(Program& p) {
  p.main.requests.mode = false;
  if (!RefusedInLocal(p)) SetMode(p, ModeCmdString(p.main.cmbMode.text));
  // The box shows what the radio reports, not a choice it ignored.
  ShowMode(p);
}

void SendAgc(Program& p) {
  p.main.requests.agc = false;
  if (!RefusedInLocal(p)) SendAgcChoice(p, p.main.cmbAGC.text);
  // The box shows what the radio reports, not a choice it refused.
  ShowAgc(p);
}

void ApplyDigitalMode(Program& p) {
  p.main.requests.dig = false;
  const std::string& choice = p.main.cmbDig.text;
  if (choice == "OFF")
    RestoreAudio(p);
  else if (choice == "PSK" || choice == "FSK" || choice == "RTTY")
    DigitalAudio(p);
}

}  // namespace qd
