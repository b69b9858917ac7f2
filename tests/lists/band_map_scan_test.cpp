// The band scan drawing the band map against the simulated radio with three
// stations on 40 m: one sweep finds them, a click on the map tunes the radio
// there and pauses the scan, the sweep lands in BandMap.csv, and the window
// says when the chosen meter does not read signal strength.
#include <gtest/gtest.h>

#include "lists/band_map_csv.h"
#include "lists/band_map_window.h"
#include "lists/list_file.h"
#include "lists/scan_bands.h"
#include "lists_fixture.h"
#include "status/meters.h"

namespace qd::test {
namespace {

const char* const kScan = "frmScanBands";

Action Dlg(const std::string& control) {
  return On(kScan, Click(control));
}

// Where a frequency lies across the map, as the view reports a click there.
Action ClickOnMap(const BandMap& map, std::int32_t freq) {
  Action a;
  a.form = "frmBandMap";
  a.control = "picMap";
  a.event = "MouseDown";
  a.button = 1;
  const BandLimits l = map.Limits();
  a.value = static_cast<int>(
      std::lround(static_cast<double>(freq - l.low) / (l.high - l.low) * kMapClickScale));
  return a;
}

const std::vector<sim::SimSignal> kStations{
    {703020, 16, 1000},  // CW, 200 Hz above a 1 kHz step
    {707400, 15, 2400},  // a digital signal
    {718500, 18, 2700},  // a voice signal
};

class BandMapScanTest : public ListsTest {
 protected:
  BandMapScanTest() {
    for (const sim::SimSignal& s : kStations) sim.Radio().AddSignal(s);
  }
  void ScanAt1kHz(double closeAt) {
    OpenScanAndRun(kScan, mnuScanBands_Click, {Dlg("cmd40M"), Dlg("Option1(4)"), Dlg("cmdScanUp")},
                   closeAt);
  }
  const BandMap& Map() { return *p.bandMap.maps.Chosen(); }
};

TEST_F(BandMapScanTest, OneSweepFindsTheThreeStationsAndAClickOnTheSecondTunesThere) {
  SetMeter(p, "D4");  // FWD reads signal strength while receiving
  std::optional<std::int32_t> clicked;
  double clickedAt = 0;
  s.windowing.StopWhen([&] {
    if (!clicked && p.bandMap.maps.Chosen() && Map().SweepsFinished() == 1) {
      clicked = Map().Signals().at(1).freq;
      clickedAt = s.Elapsed();
      p.actions.Post(ClickOnMap(Map(), *clicked));
    }
    return clicked && s.Elapsed() > clickedAt + 10;
  });
  EXPECT_THROW(ScanAt1kHz(800), ScriptEnd);

  EXPECT_TRUE(p.bandMap.loaded);
  EXPECT_FALSE(p.bandMap.lblMeterNote.visible);
  const std::vector<MapSignal>& found = Map().Signals();
  std::string foundText;
  for (const MapSignal& f : found) foundText += std::to_string(f.freq) + " ";
  ASSERT_EQ(found.size(), 3u) << foundText;
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_LE(std::abs(found[i].freq - kStations[i].freq), 100) << i;
  ASSERT_EQ(Map().History().front().samples.size(), 301u);
  EXPECT_EQ(p.bandMap.lstSignals.items.size(), 3u);

  // The click tuned the radio to the second station and paused the scan.
  ASSERT_TRUE(clicked);
  EXPECT_EQ(sim.Radio().State().freq, FreqCommand(*clicked).substr(1));
  EXPECT_EQ(p.status.Text(vocab::Item::Freq), FreqCommand(*clicked));
  EXPECT_TRUE(p.scanBands.Paused);
  EXPECT_EQ(p.scanBands.cmdPauseCont.caption, "Continue");
  EXPECT_EQ(p.bandMap.lstSignals.listIndex, 1);
  EXPECT_EQ(FreqCommandsSince(clickedAt + 1).size(), 0u);

  // The finished sweep is in BandMap.csv, one line a step under the header.
  const std::string csv = FileBytes(kBandMapCsvFile);
  EXPECT_EQ(csv.rfind("time,frequency_hz,level\r\n", 0), 0u);
  std::size_t lines = 0;
  for (char c : csv) lines += c == '\n';
  EXPECT_EQ(lines, 302u);
}

TEST_F(BandMapScanTest, AnAudioMeterIsNamedInTheWindowAndATransmitLockStopsTheClick) {
  // The radio starts with "Aud", which reads audio, not the band.
  s.windowing.StopWhen([&] {
    if (p.bandMap.maps.Chosen() && Map().Current().samples.size() == 20) {
      p.link.SyncChar = "K";  // the panel has decided to key: no retune may go out
      p.actions.Post(ClickOnMap(Map(), 701000));
    }
    return p.bandMap.maps.Chosen() && Map().Current().samples.size() >= 25;
  });
  EXPECT_THROW(ScanAt1kHz(200), ScriptEnd);
  EXPECT_TRUE(p.bandMap.lblMeterNote.visible);
  EXPECT_NE(p.bandMap.lblMeterNote.caption.find("(Aud)"), std::string::npos);
  EXPECT_NE(p.main.txtInfo.text.find("Band Map"), std::string::npos);
  EXPECT_FALSE(p.scanBands.Paused);
  EXPECT_NE(sim.Radio().State().freq, "0701000");
}

}  // namespace
}  // namespace qd::test
