/*
 * Runs one display pass: each status item flagged changed is shown by its routine and then
 * unflagged, VFO B's frequency is rebuilt from the panel's digit buttons, and the band guard runs
 * on every pass whether or not anything changed. A RuntimeError from any step ends the pass and is
 * shown as an info message; items not yet reached keep their flags for the next pass.
 */
#include "status/display_pass.h"

#include "link/reply_reader.h"
#include "platform/errors.h"
#include "status/amp_display.h"
#include "status/band_guard.h"
#include "status/indicators.h"
#include "status/meters.h"

namespace qd {

namespace {

using vocab::Item;

// Runs an item's display routine when its flag is set; the flag is cleared
// only after the routine returned, so a failing one is tried again next pass.
void Step(Program& p, Item item, void (*show)(Program&)) {
  if (!p.status[item].changed) return;
  show(p);
  p.status[item].changed = false;
}

void ShowAmpStateAndTune(Program& p) {
  ShowAmpState(p);
  ShowAmpTune(p);
}

}  // namespace

void gUpdateDisplay(Program& p) {
  RadioStatus& s = p.status;
  try {
    Step(p, Item::ControlState, ShowControlState);
    Step(p, Item::Agc, ShowAgc);
    Step(p, Item::Mode, ShowMode);
    if (s[Item::Freq].changed) {
      ShowFreq(p);
      // ShownFreq records the frequency text the panel now shows.
      s.ShownFreq = s.Text(Item::Freq);
      s[Item::Freq].changed = false;
    }

    // The 'F' prefix gives VfoBFreq the same shape as the Freq item, which the band guard reads by
    // its last seven characters.
    s.VfoBFreq = std::string(1, vocab::kFreq);
    for (const Button& digit : p.main.cmdVFOB) s.VfoBFreq += digit.caption;
    // Runs after VfoBFreq is rebuilt because it may judge VFO B; if the frequency cannot be read,
    // it blocks transmit and rethrows, ending the pass here.
    GuardTransmitFrequency(p);
    ShowSplit(p);

    if (s[Item::Channel].changed) {
      // Unlike Step, the flag is cleared before showing, so a failing ShowChannel is not retried
      // next pass.
      s[Item::Channel].changed = false;
      ShowChannel(p);
    }
    Step(p, Item::AudioSource, ShowAudioSource);
    Step(p, Item::AudioRoute, ShowAudioRoute);
    Step(p, Item::Clipping, ShowClipping);
    Step(p, Item::MeterSelect, ShowMeterSelect);
    Step(p, Item::PttEnable, ShowPttEnable);
    Step(p, Item::Speaker, ShowSpeaker);
    Step(p, Item::SideTone, ShowSideTone);
    Step(p, Item::Vox, ShowVox);
    // A state change also redraws the tune progress; a tune change alone redraws only that.
    Step(p, Item::AmpState, ShowAmpStateAndTune);
    Step(p, Item::AmpTune, ShowAmpTune);
    Step(p, Item::TestState, ShowTestState);
    Step(p, Item::Fault, ShowFault);
    Step(p, Item::TestResult, ShowTestResult);
    Step(p, Item::ChannelData, ShowChannelData);
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText("gUpdateDisplay", e));
  }
}

}  // namespace qd
