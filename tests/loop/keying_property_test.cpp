// Randomized operator sessions against the simulated radio, in virtual time:
// XMT, TUNE, push-to-talk, split, swap, VFO digits, the external key, the
// radio turned in and out of band at its front panel, unreadable frequency
// reports, a scan running, the port lost and reopened, a dialog opened during
// push-to-talk, a digit held during XMT, a band-list row chosen while keyed,
// the amplifier tuning and reporting "tuned", the foot switch pressed during
// TUNE. KeyWatch judges the wire and every yield.
//
// A failure names its firmware type and seed; QD6250_KEYING_SEED=<type>:<seed>
// runs that session alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

#include "keying_watch.h"
#include "loop_rig.h"
#include "platform/serial_port.h"

namespace qd::test {
namespace {

constexpr double kStarted = 12;
constexpr double kSessionSeconds = 40;
constexpr double kWindDownSeconds = 10;
constexpr int kSeedsPerType = 500;

const char* const kInBand[] = {"0712500", "1425000", "1435000", "0533050", "2100000"};
const char* const kOutOfBand[] = {"0600000", "2000001", "1435001", "0535701", "1000000"};

struct Figures {
  int sessions = 0;
  int keyings = 0;    // "K" sent, each checked
  int decisions = 0;  // guard outcomes checked: keyings and enable samples
  int yields = 0;     // yields judged
};

// One random session; returns its violations.
std::vector<std::string> RunSession(int type, unsigned seed, Figures& figures) {
  std::mt19937 random(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
  auto pick = [&](auto& list) { return list[random() % std::size(list)]; };

  LoopRig rig({.firmwareType = type});
  KeyWatch watch(rig);
  WritePortSetup(/*extPtt=*/true);
  WriteFile("M20List.txt", {"14.6 USB outside", "14.2 LSB ragchew", "14.35001 USB edge"});
  WriteFile("QD6250ini.txt",
            {"1000", "1000", chance(0.7) ? pick(kInBand) : pick(kOutOfBand),
             chance(0.8) ? "LSB" : "USB", chance(0.5) ? "Split On" : "Split Off", "OFF"});
  ScriptedWindowing& w = rig.s.windowing;
  std::ostringstream plan;
  // The port setup dialog, when opened, applies at once (the lost port's reopening).
  w.onShowForm = [&](Form& form) {
    if (form.name != "frmPortSetup") return;
    rig.s.p.actions.Post(PortSetupAction("cmbSelectPort", "Click", "1"));
    rig.s.p.actions.Post(PortSetupAction("cmdApply", "Click"));
  };
  sim::SimRadio& radio = rig.sim.Radio();
  const double t0 = rig.s.start;
  auto keyUp = [&](double at) {
    rig.At(at, [&] {
      rig.s.radio.SetLine('D', true, rig.s.clock.Now());
      watch.KeyReleased(false);
    });
  };
  auto keyDown = [&](double at) {
    rig.At(at, [&] {
      rig.s.radio.SetLine('D', false, rig.s.clock.Now());
      watch.KeyPressed();
    });
  };
  auto mouseDown = [&](double at) {
    w.AtTime(t0 + at, MouseDown("cmdPTT", 1));
    rig.At(at, [&] { watch.KeyPressed(); });
  };
  auto mouseUp = [&](double at) {
    w.AtTime(t0 + at, MouseUp("cmdPTT", 1));
    rig.At(at, [&] { watch.KeyReleased(true); });
  };
  // Half the sessions have the amplifier on and operating: a key on a new
  // frequency starts its tune, and its "tuned" unkeys the radio.
  if (chance(0.5)) {
    w.AtTime(t0 + kStarted - 6, Click("cmdAmpPwr"));
    w.AtTime(t0 + kStarted - 1, Click("cmdAmpOpr"));
  }

  for (double t = kStarted; t < kStarted + kSessionSeconds;
       t += std::uniform_real_distribution<>(0.2, 2.0)(random)) {
    const double hold = std::uniform_real_distribution<>(0.1, 3.0)(random);
    const unsigned what = random() % 20;
    plan << t << ": " << what << " hold " << hold << "\n";
    switch (what) {
      case 0:
        w.AtTime(t0 + t, Click("cmdXmit"));
        break;
      case 1:
        w.AtTime(t0 + t, Click("cmdTune"));
        break;
      case 2:
        mouseDown(t);
        mouseUp(t + hold);
        break;
      case 3:
        w.AtTime(t0 + t, Click(chance(0.5) ? "optTXVFO(1)" : "optTXVFO(0)"));
        break;
      case 4:
        w.AtTime(t0 + t, Click("cmdSwap"));
        break;
      case 5: {
        const std::string digit =
            std::string(chance(0.5) ? "cmdF(" : "cmdVFOB(") + std::to_string(random() % 7) + ")";
        const int button = chance(0.5) ? 1 : 2;
        w.AtTime(t0 + t, MouseDown(digit, button));
        w.AtTime(t0 + t + hold / 4, MouseUp(digit, button));
        break;
      }
      case 6:
        keyDown(t);
        keyUp(t + hold);
        break;
      case 7:
      case 8: {
        const char* freq = chance(0.5) ? pick(kInBand) : pick(kOutOfBand);
        rig.At(t, [&, freq] {
          watch.Unasked();
          radio.TurnFrequency(freq, rig.s.clock.Now());
        });
        break;
      }
      case 9:
        rig.At(t, [&] {
          watch.Unasked();
          radio.MutableFaults().malformedFreq = !radio.MutableFaults().malformedFreq;
          rig.s.p.main.requests.getStatus = true;
        });
        break;
      case 10:
        rig.At(t, [&] { rig.s.p.link.ScanActive = true; });
        rig.At(t + hold, [&] { rig.s.p.link.ScanActive = false; });
        break;
      case 11:
        rig.At(t, [&] {
          watch.Unasked();
          rig.s.radio.InjectEvent(rig.s.clock.Now(), comm_event::kDeviceLost);
        });
        w.AtTime(t0 + t + hold, Click("mnuPortSetup"));
        rig.At(t + hold, [&] { watch.Unasked(); });
        break;
      case 14:  // a dialog opened during push-to-talk, closed after the release
        mouseDown(t);
        w.AtTime(t0 + t + 0.3, Click("mnuHelpAbout"));
        mouseUp(t + 0.3 + hold);
        w.AtTime(t0 + t + 1 + hold, Unload("frmHelp"));
        break;
      case 15: {  // a VFO A or VFO B digit held right after XMT
        const std::string digit =
            std::string(chance(0.5) ? "cmdF(" : "cmdVFOB(") + std::to_string(random() % 7) + ")";
        w.AtTime(t0 + t, Click("cmdXmit"));
        w.AtTime(t0 + t + 0.1, MouseDown(digit, 1));
        w.AtTime(t0 + t + 0.1 + hold, MouseUp(digit, 1));
        break;
      }
      case 16:  // a band-list row chosen while keyed
        w.AtTime(t0 + t, Click("cmdXmit"));
        w.AtTime(t0 + t + 0.3, Click("cmd20M"));
        w.AtTime(t0 + t + 0.6,
                 InDialog("frmBandSelect", Click("Option1(" + std::to_string(random() % 3) + ")")));
        w.AtTime(t0 + t + 0.6 + hold, InDialog("frmBandSelect", Click("cmdExit")));
        break;
      case 17:  // the foot switch pressed during TUNE
        w.AtTime(t0 + t, Click("cmdTune"));
        keyDown(t + 0.5);
        keyUp(t + 0.5 + hold);
        break;
      case 18:  // the amplifier's tune carrier
        w.AtTime(t0 + t, Click("cmdTuneAmp"));
        break;
      default:
        w.AtTime(t0 + t, Click(chance(0.5) ? "cmdPTTEn" : "cmdXmit"));
        break;
    }
  }

  // Wind down: everything released, the radio in band with good reports.
  const double end = kStarted + kSessionSeconds;
  rig.At(end, [&] {
    watch.Unasked();
    radio.MutableFaults().malformedFreq = false;
    radio.TurnFrequency("1425000", rig.s.clock.Now());
    rig.s.radio.SetLine('D', true, rig.s.clock.Now());
    watch.KeyReleased(false);
    rig.s.p.link.ScanActive = false;
    rig.s.p.actions.Post(MouseUp("cmdPTT", 1));
    rig.s.p.actions.Post(Unload("frmHelp"));
    rig.s.p.actions.Post(InDialog("frmBandSelect", Click("cmdExit")));
    if (!rig.s.radio.IsOpen()) rig.s.p.actions.Post(Click("mnuPortSetup"));
  });
  // A click made before the end may still wait behind a restart of the link.
  for (double after : {3.0, 5.0, 7.0})
    rig.At(end + after, [&] {
      if (rig.s.p.main.cmdXmit.caption == "&XMT OFF") rig.s.p.actions.Post(Click("cmdXmit"));
      if (rig.s.p.main.cmdTune.caption == "T&UNE OFF") rig.s.p.actions.Post(Click("cmdTune"));
    });

  rig.Run(end + kWindDownSeconds);
  const std::vector<std::string> violations = watch.FinalViolations();

  if (std::getenv("QD6250_KEYING_SEED")) {
    // A session rerun alone shows its plan and its wire.
    std::cout << plan.str();
    for (const WireEntry& e : rig.s.radio.Wire())
      std::cout << e.time - rig.s.start << (e.fromProgram ? " > " : " < ") << Visible(e.bytes)
                << "\n";
  }
  ++figures.sessions;
  figures.keyings += watch.keyings;
  figures.decisions += watch.keyings + watch.enableSamples;
  figures.yields += watch.yieldsJudged;
  return violations;
}

void RunSessions(int type) {
  const char* only = std::getenv("QD6250_KEYING_SEED");
  Figures figures;
  for (int i = 0; i < kSeedsPerType; ++i) {
    const unsigned seed = static_cast<unsigned>(type * 1000 + i);
    if (only && std::string(only) != std::to_string(type) + ":" + std::to_string(seed)) continue;
    const std::vector<std::string> violations = RunSession(type, seed, figures);
    for (const std::string& v : violations)
      ADD_FAILURE() << "firmware type " << type << ", seed " << seed << " (rerun with "
                    << "QD6250_KEYING_SEED=" << type << ":" << seed << "): " << v;
  }
  std::cout << "firmware type " << type << ": " << figures.sessions << " sessions, "
            << figures.keyings << " keyings, " << figures.yields << " yields judged, "
            << figures.decisions << " guard decisions checked\n";
}

class KeyingProperty : public ::testing::TestWithParam<int> {};

TEST_P(KeyingProperty, NeverKeysOutOfBandAndAlwaysReleases) {
  RunSessions(GetParam());
}

INSTANTIATE_TEST_SUITE_P(FirmwareTypes, KeyingProperty, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace qd::test
