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
  WriteFileBytes("M40List.txt", "7.074 USB FT8\r\n14.074 USB FT8\r\n7.2 LSB net\r\n");
  std::optional<std::int32_t> clicked;
  double clickedAt = 0;
  std::optional<double> nextAt;  // then "Next Signal"
  s.windowing.StopWhen([&] {
    if (!clicked && p.bandMap.maps.Chosen() && Map().SweepsFinished() == 1) {
      clicked = Map().Signals().at(1).freq;
      clickedAt = s.Elapsed();
      p.actions.Post(ClickOnMap(Map(), *clicked));
    }
    if (clicked && !nextAt && s.Elapsed() > clickedAt + 5) {
      nextAt = s.Elapsed();
      p.actions.Post(On("frmBandMap", Click("cmdNextSignal")));
    }
    return nextAt && s.Elapsed() > *nextAt + 5;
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

  // The click tuned the radio to the second station and paused the scan;
  // "Next Signal" then went on to the third.
  ASSERT_TRUE(clicked && nextAt);
  const std::vector<std::string> after = FreqCommandsSince(clickedAt);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], FreqCommand(*clicked));
  EXPECT_EQ(after[1], FreqCommand(found[2].freq));
  EXPECT_EQ(sim.Radio().State().freq, FreqCommand(found[2].freq).substr(1));
  EXPECT_EQ(p.status.Text(vocab::Item::Freq), FreqCommand(found[2].freq));
  EXPECT_TRUE(p.scanBands.Paused);
  EXPECT_EQ(p.scanBands.cmdPauseCont.caption, "Continue");
  EXPECT_EQ(p.bandMap.lstSignals.listIndex, 2);
  EXPECT_EQ(p.bandMap.listEntries, (std::vector<std::int32_t>{707400, 720000}));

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

TEST_F(BandMapScanTest, ABandsFirstScanAfterAStartShowsItsLastSweepFromTheFile) {
  BandMap earlier({700000, 730000});
  for (std::int32_t f = 700000; f <= 730000; f += 100)
    earlier.AddReading(f, f == 715000 ? 20 : 3, 1'800'000'000);
  AppendSweepCsv(kBandMapCsvFile, *earlier.FinishSweep());
  s.windowing.StopWhen(
      [&] { return p.bandMap.maps.Chosen() && Map().Current().samples.size() >= 3; });
  EXPECT_THROW(ScanAt1kHz(200), ScriptEnd);
  ASSERT_EQ(Map().History().size(), 1u);
  ASSERT_EQ(Map().Signals().size(), 1u);
  EXPECT_EQ(Map().Signals()[0].freq, 715000);
  EXPECT_EQ(p.bandMap.lstSignals.items.size(), 1u);
}

}  // namespace
}  // namespace qd::test
