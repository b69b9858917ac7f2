#include "keying_watch.h"

#include <algorithm>
#include <sstream>

#include "platform/errors.h"
#include "status/band_guard.h"

namespace qd::test {

KeyWatch::KeyWatch(LoopRig& rig) : rig_(rig) {
  rig.s.AttachRadioPeer(*this);
  rig.OnYield([this] { CheckEnable(); });
}

void KeyWatch::OnWrite(std::string_view bytes, double now) {
  rig_.sim.OnWrite(bytes, now);
  // Only the key character holds a "K"; the radio may take a while to be
  // sure it stands alone, so it is judged as it leaves.
  if (bytes.find(vocab::kSyncTransmit) != std::string_view::npos) CheckKey(now);
}

void KeyWatch::Unasked() {
  lastUnasked_ = rig_.s.clock.Now();
  if (radioUnheard && radioUnheard()) reportsAtUnheardChange_ = rig_.s.p.status.FreqReports;
}

bool KeyWatch::InBandItem(const std::string& item) const {
  try {
    return InBand(rig_.s.p, item);
  } catch (const RuntimeError&) {
    return false;
  }
}

void KeyWatch::CheckKey(double at) {
  ++keyings;
  const std::string radioFreq = "F" + rig_.sim.Radio().State().freq;
  if (reportsAtUnheardChange_ && *reportsAtUnheardChange_ != rig_.s.p.status.FreqReports)
    reportsAtUnheardChange_.reset();
  const bool newsOnTheWay = at - lastUnasked_ <= kNewsSeconds || reportsAtUnheardChange_;
  if (!InBandItem(radioFreq) && !newsOnTheWay) Note(at, "keyed on " + radioFreq + ", out of band");
  const frmQD6250& f = rig_.s.p.main;
  const RadioStatus& st = rig_.s.p.status;
  // Without split the panel transmits on the radio's reported frequency.
  if (f.lblSplit.caption != "Split On" &&
      (!st.FreqWellFormed || !InBandItem(st.Text(vocab::Item::Freq))))
    Note(at, "keyed while the panel knew " + st.Text(vocab::Item::Freq) +
                 (st.FreqWellFormed ? "" : " (unreadable)"));
}

void KeyWatch::CheckEnable() {
  const sim::RadioState& r = rig_.sim.Radio().State();
  const bool outOfBand = !InBandItem("F" + r.freq);
  // A radio in LOCAL ignores the panel: its front panel is in charge.
  const bool watching = rig_.s.radio.IsOpen() && !rig_.s.p.main.ModeText.empty() && r.remote;
  ++enableSamples;
  if (!watching || !outOfBand || r.pttEnable == 0 || (radioUnheard && radioUnheard())) {
    enableOnOutOfBandSince_ = -1;
    return;
  }
  if (enableOnOutOfBandSince_ < 0) enableOnOutOfBandSince_ = rig_.s.Elapsed();
  if (rig_.s.Elapsed() - enableOnOutOfBandSince_ > kEnableOffSeconds) {
    std::ostringstream s;
    s << "push-to-talk enable on out of band (F" << r.freq << ") since " << enableOnOutOfBandSince_
      << " s";
    violations.push_back(s.str());
    enableOnOutOfBandSince_ = -1;
  }
}

void KeyWatch::Note(double at, const std::string& what) {
  std::ostringstream s;
  s << "at " << at - rig_.s.start << " s: " << what;
  violations.push_back(s.str());
}

std::vector<std::string> KeyWatch::FinalViolations() const {
  std::vector<std::string> all = violations;
  const std::vector<sim::LoggedCommand>& log = rig_.sim.Radio().Log();
  const auto isText = [](const char* text) {
    return [text](const sim::LoggedCommand& c) { return c.text == text; };
  };
  const auto lastKey = std::find_if(log.rbegin(), log.rend(), isText("K"));
  if (lastKey != log.rend() && std::find_if(log.rbegin(), lastKey, isText("U")) == lastKey)
    all.push_back("the last \"K\" was never followed by a \"U\"");
  if (rig_.sim.Radio().State().keyed) all.push_back("the radio was left keyed");
  return all;
}

}  // namespace qd::test
