#include "keying_watch.h"

#include <algorithm>
#include <sstream>

#include "platform/errors.h"
#include "status/band_guard.h"

namespace qd::test {

KeyWatch::KeyWatch(LoopRig& rig) : rig_(rig) {
  rig.s.AttachRadioPeer(*this);
  rig.OnYield([this] {
    CheckEnable();
    CheckAtYield();
  });
}

void KeyWatch::OnWrite(std::string_view bytes, double now) {
  CheckRetune(bytes, now);
  rig_.sim.OnWrite(bytes, now);
  if (bytes.find(vocab::kSyncReceive) != std::string_view::npos) releasedAt_ = -1;
  // Only the key character holds a "K"; the radio may take a while to be
  // sure it stands alone, so it is judged as it leaves.
  if (bytes.find(vocab::kSyncTransmit) != std::string_view::npos) CheckKey(now);
}

void KeyWatch::KeyReleased(bool mouse) {
  const bool otherHeld = mouse ? !rig_.s.radio.DsrHolding() : rig_.s.p.main.PttHeld;
  // The amplifier's "tuned" may have unkeyed it already.
  const bool keyed = rig_.sim.Radio().State().keyed;
  if (rig_.s.p.main.PttKeyed && keyed && !otherHeld && releasedAt_ < 0)
    releasedAt_ = rig_.s.clock.Now();
}

// A keyed radio takes no frequency or channel: a split transmission's returns
// come after its "U", its retune to VFO B before its "K".
void KeyWatch::CheckRetune(std::string_view bytes, double at) {
  if (!rig_.sim.Radio().State().keyed) return;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find(vocab::kLineFeed, start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    if (line.size() > 1 && (line[0] == vocab::kFreq || line[0] == vocab::kChannel))
      Note(at, "retuned while keyed: " + std::string(line));
    start = end + 1;
  }
}

void KeyWatch::CheckAtYield() {
  ++yieldsJudged;
  const double now = rig_.s.clock.Now();
  // With the port gone the release waits for it: judged from its return.
  if (releasedAt_ >= 0 && !rig_.s.radio.IsOpen()) releasedAt_ = now;
  if (releasedAt_ >= 0 && now - releasedAt_ > kReleaseSeconds) {
    Note(now, "a released key still keyed after " + std::to_string(now - releasedAt_) + " s");
    releasedAt_ = -1;
  }
  const bool ampTune = rig_.s.p.link.TuneTimerOn && rig_.sim.Radio().State().keyed;
  if (!ampTune) ampTuneSince_ = -1;
  if (ampTune && ampTuneSince_ < 0) ampTuneSince_ = now;
  if (ampTune && now - ampTuneSince_ > kAmpTuneSeconds) {
    Note(now, "the amplifier's tune carrier passed its limit");
    ampTuneSince_ = -1;
  }
  // Keyed out of band: the panel must have ended it once the news arrived.
  const sim::RadioState& r = rig_.sim.Radio().State();
  if (reportsAtUnheardChange_ && *reportsAtUnheardChange_ != rig_.s.p.status.FreqReports)
    reportsAtUnheardChange_.reset();
  const bool newsOnTheWay = now - lastUnasked_ <= kNewsSeconds || reportsAtUnheardChange_;
  const bool keyedOut =
      r.keyed && !InBandItem("F" + r.freq) && !newsOnTheWay && !(radioUnheard && radioUnheard());
  if (!keyedOut) keyedOutSince_ = -1;
  if (keyedOut && keyedOutSince_ < 0) keyedOutSince_ = now;
  if (keyedOut && now - keyedOutSince_ > kNewsSeconds) {
    Note(now, "keyed out of band on F" + r.freq);
    keyedOutSince_ = -1;
  }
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
