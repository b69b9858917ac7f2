/*
 * Carries band scans into the band-map window and tunes the radio from it. BandMapSweepStart
 * chooses the map for the limits and restores history from BandMap.csv. Then ReadStepLevel and
 * BandMapReading record each step, and BandMapSweepEnd finishes the sweep and appends it to the
 * file. Clicks on the picture, the signal list or the next/previous buttons go through
 * TuneFromMap, which checks open dialogs, the frequency lock and the retune guard first. A watch
 * registered once keeps the radio's frequency mark and the meter note current from the status
 * report counters.
 */
#include "lists/band_map_window.h"

#include <chrono>
#include <cstdio>

#include "link/reply_reader.h"
#include "link/send.h"
#include "lists/band_map_csv.h"
#include "lists/band_select.h"
#include "lists/list_dialogs.h"
#include "lists/list_file.h"
#include "lists/scan_bands.h"
#include "panel/transmit_supervisor.h"
#include "platform/errors.h"
#include "platform/text_file.h"
#include "program/events.h"
#include "status/indicators.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

using vocab::Item;

// The sync that brings the level, and the pause after it, as the link's own.
constexpr double kLevelSyncPauseSeconds = 0.2;

// The date and time for BandMap.csv and the signal list: the clock seam knows
// only the time of day, and no wait depends on this.
std::int64_t Now() {
  // Whole seconds since 1970 on the system clock, the unit UtcIsoTime and the CSV use.
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string MHz(std::int32_t freq) {
  char text[32];
  // freq is in tens of hertz: 707400 gives "7.07400 MHz".
  std::snprintf(text, sizeof text, "%d.%05d MHz", freq / 100000, freq % 100000);
  return text;
}

std::string ClockTime(std::int64_t seconds) {
  // "2026-12-13T12:05:15Z" -> "12:05:15"
  return UtcIsoTime(seconds).substr(11, 8);
}

std::optional<std::int32_t> ReportedFreq(const Program& p) {
  const std::string& freq = p.status.Text(Item::Freq);
  // No frequency mark unless the last report parsed well and is the frequency code followed by the
  // expected number of digits.
  if (!p.status.FreqWellFormed || !vocab::IsCodeWithDigits(freq, vocab::kFreq, vocab::kFreqDigits))
    return std::nullopt;
  return std::stoi(freq.substr(1));
}

// The entries of every band list that fall inside the limits.
std::vector<std::int32_t> ListEntriesWithin(const BandLimits& limits) {
  std::vector<std::int32_t> entries;
  for (const BandButtonInfo& band : kBandButtons) {
    const std::string file = BandListFileName(band.band);
    // A band without a list file adds nothing.
    if (!FileExists(file)) continue;
    try {
      for (const std::string& line : ReadLines(file)) {
        // A line whose frequency field gives no usable digits is skipped.
        const std::optional<std::string> digits = SelectDigits(ParseListLine(line).freq);
        if (!digits) continue;
        const std::int32_t value = std::stoi(*digits);
        if (value >= limits.low && value <= limits.high) entries.push_back(value);
      }
    } catch (const RuntimeError&) {
      // A list that cannot be read marks nothing; Frequency Select reports it.
    }
  }
  return entries;
}

// A band not yet scanned since the start shows its last sweeps from the file.
void RestoreFromCsv(BandMap& map) {
  std::vector<std::string> lines;
  try {
    if (FileExists(kBandMapCsvFile)) lines = ReadLines(kBandMapCsvFile);
  } catch (const RuntimeError&) {
    return;  // the next sweep's write says what is wrong with the file
  }
  // Only the last kMapHistory complete sweeps for this map's limits are restored, oldest first.
  for (MapSweep& sweep : SweepsFromCsv(lines, map.Limits(), kMapHistory))
    map.RestoreSweep(std::move(sweep));
}

void ShowMeterNote(Program& p) {
  frmBandMap& f = p.bandMap;
  // Records what the note was built from, so WatchRadio rebuilds it only when the meter choice or
  // the keyed state changes.
  f.meterSeen = p.status.Text(Item::MeterSelect);
  f.keyedSeen = p.status.TransmitterKeyed;
  const std::string note = MeterNote(p);
  f.lblMeterNote.caption = note;
  // An empty note, meaning the meter reads signal, hides the label.
  f.lblMeterNote.visible = !note.empty();
}

// The labels and the signal list, from the map shown.
void ShowMapFacts(Program& p) {
  frmBandMap& f = p.bandMap;
  ShowMeterNote(p);
  const BandMap* map = f.maps.Chosen();
  if (!map) return;
  // The labels and list are rebuilt only when the map's revision differs from the one last shown;
  // setting signalsShownAt to all ones asks for a rebuild.
  if (map->Revision() == f.signalsShownAt) return;
  f.signalsShownAt = map->Revision();
  const std::optional<double> floor = map->NoiseFloor();
  char caption[96];
  if (floor)
    std::snprintf(caption, sizeof caption, "Noise floor %.1f   %zu signal%s above it", *floor,
                  map->Signals().size(), map->Signals().size() == 1 ? "" : "s");
  else
    std::snprintf(caption, sizeof caption, "No reading yet");
  f.lblFloor.caption = caption;
  f.lstSignals.items.clear();
  for (const MapSignal& s : map->Signals()) {
    char line[128];
    std::snprintf(line, sizeof line, "%s   level %2d   first %s   last %s", MHz(s.freq).c_str(),
                  s.level, ClockTime(s.firstSeen).c_str(), ClockTime(s.lastSeen).c_str());
    f.lstSignals.items.push_back(line);
  }
  // A selection past the end of the rebuilt list is cleared.
  if (f.lstSignals.listIndex >= static_cast<int>(f.lstSignals.items.size()))
    f.lstSignals.listIndex = -1;
}

// The radio's frequency mark and the meter note follow the radio's reports,
// whichever loop runs.
void WatchRadio(Program& p) {
  frmBandMap& f = p.bandMap;
  // Nothing is tracked while the window is not loaded.
  if (!f.loaded) return;
  if (f.meterSeen != p.status.Text(Item::MeterSelect) || f.keyedSeen != p.status.TransmitterKeyed)
    ShowMeterNote(p);
  // The frequency mark is re-read only when the count of frequency reports has moved since the
  // last look.
  if (f.freqReportsSeen == p.status.FreqReports) return;
  f.freqReportsSeen = p.status.FreqReports;
  f.radioFreq = ReportedFreq(p);
}

void SelectSignal(Program& p, std::int32_t freq) {
  frmBandMap& f = p.bandMap;
  // Cleared first, so a frequency that is not a listed signal leaves nothing selected.
  f.lstSignals.listIndex = -1;
  if (const BandMap* map = f.maps.Chosen())
    for (std::size_t i = 0; i < map->Signals().size(); ++i)
      if (map->Signals()[i].freq == freq) f.lstSignals.listIndex = static_cast<int>(i);
}

// Where the next/previous keys count from: the radio, else the band's edge.
std::int32_t KeyFrom(const Program& p, bool up) {
  const frmBandMap& f = p.bandMap;
  if (f.radioFreq) return *f.radioFreq;
  const BandMap* map = f.maps.Chosen();
  if (!map) return 0;
  // Without a radio frequency the count starts just outside the band: one below the lower limit
  // going up, or one above the upper limit going down.
  return up ? map->Limits().low - 1 : map->Limits().high + 1;
}

}  // namespace

bool MeterReadsSignal(const Program& p) {
  const std::string& code = p.status.Text(Item::MeterSelect);
  // FWD, REF and VSWR read signal strength ("S3 ... +60") while receiving.
  return !p.status.TransmitterKeyed && (code == "D4" || code == "D5" || code == "D6");
}

std::string MeterNote(const Program& p) {
  if (MeterReadsSignal(p)) return "";
  if (p.status.TransmitterKeyed) return "Transmitting: the meter does not read the band";
  const std::string& code = p.status.Text(Item::MeterSelect);
  std::string chosen = "not known";
  // A meter-select code with one digit from 1 to 6 names the meter, digit d picking kMeterNames[d
  // - 1]; any other code reads "not known".
  if (vocab::IsCodeWithDigits(code, vocab::kMeterSelect, 1) && code[1] >= '1' && code[1] <= '6')
    chosen = std::string(vocab::kMeterNames[static_cast<std::size_t>(code[1] - '1')]);
  return "The meter chosen (" + chosen +
         ") does not read signal strength: choose FWD, REF or VSWR on the panel";
}

void OpenBandMap(Program& p) {
  frmBandMap& f = p.bandMap;
  if (!f.loaded) {
    // Below the main window, kept on the screen.
    f.left = p.main.left;
    f.top = p.main.top + p.main.height;
    const ScreenSize screen = p.windowing.Screen();
    // A screen size of zero is ignored, so an unknown screen leaves the window just below the main
    // one.
    if (screen.width > 0 && f.left + f.width > screen.width) f.left = screen.width - f.width;
    if (screen.height > 0 && f.top + f.height > screen.height) f.top = screen.height - f.height;
    // Clamping to zero comes last, so a window larger than the screen sits at the top-left corner.
    f.left = std::max(f.left, 0);
    f.top = std::max(f.top, 0);
  }
  f.loaded = true;
  f.visible = true;
  // Taking the current report count and frequency here means WatchRadio has nothing to redo on its
  // next pass.
  f.freqReportsSeen = p.status.FreqReports;
  f.radioFreq = ReportedFreq(p);
  // Reset to all ones so that ShowMapFacts, which skips an unchanged revision, rebuilds the labels
  // and list.
  f.signalsShownAt = ~std::uint64_t{0};
  ShowMapFacts(p);
  p.windowing.ShowForm(f);
}

void mnuBandMap_Click(Program& p) {
  OpenBandMap(p);
}

void BandMapSweepStart(Program& p, const BandLimits& limits) {
  frmBandMap& f = p.bandMap;
  const BandMap* shown = f.maps.Chosen();
  // Compared before Choose, which makes the map for these limits the chosen one.
  const bool sameBand = shown && shown->Limits() == limits;
  BandMap& map = f.maps.Choose(limits);
  // A sweep a stop cut short is not finished: the new one starts afresh.
  map.DiscardCurrent();
  // The file is read only while this map has no sweeps in its history.
  if (map.History().empty()) RestoreFromCsv(map);
  // List entries within the limits are reloaded only when the band shown changes.
  if (!sameBand) f.listEntries = ListEntriesWithin(limits);
  f.signalsShownAt = ~std::uint64_t{0};
  ShowMapFacts(p);
}

std::optional<int> ReadStepLevel(Program& p) {
  // Comparing this report count afterwards tells whether the step's reply carried a new meter
  // reading.
  const std::uint32_t before = p.status.MeterReports;
  const std::string sync(1, vocab::kSyncReceive);
  // Sent through SendCommand, not gSendSync, so it goes out at every step whatever the 2 s repeat
  // rule says. The last sync fields are set by hand, so the main loop's gSendSync does not resend
  // it within 2 s unless the key changes.
  SendCommand(p, sync, false, kLevelSyncPauseSeconds);
  p.link.LastSyncChar = sync;
  p.link.LastSyncTime = p.clock.TimeOfDay();
  ReadReply(p);
  // No new meter report, or a malformed one, gives no level for this step rather than a stale one.
  if (p.status.MeterReports == before || !p.status.MeterWellFormed) return std::nullopt;
  return p.status.MeterValue;
}

void BandMapReading(Program& p, std::int32_t freq, std::optional<int> level) {
  frmBandMap& f = p.bandMap;
  // With no chosen map the reading is dropped, but the frequency mark still updates.
  if (BandMap* map = f.maps.Chosen()) map->AddReading(freq, level, Now());
  f.radioFreq = ReportedFreq(p);
  f.freqReportsSeen = p.status.FreqReports;
  // The floor of the first sweep grows with it.
  ShowMapFacts(p);
}

void BandMapSweepEnd(Program& p) {
  frmBandMap& f = p.bandMap;
  BandMap* map = f.maps.Chosen();
  if (!map) return;
  const MapSweep* sweep = map->FinishSweep();
  ShowMapFacts(p);
  // When FinishSweep gives no sweep the file is left alone; the labels are refreshed either way.
  if (!sweep) return;
  try {
    AppendSweepCsv(kBandMapCsvFile, *sweep);
  } catch (const RuntimeError& e) {
    // A write failure is only reported in txtInfo, and the function returns normally.
    ShowInfoMessage(p, ErrorText("BandMapSweepEnd", e));
  }
}

void TuneFromMap(Program& p, std::int32_t freq) {
  // Another dialog (Frequency Select, a setup) has the link: not now.
  if (!p.main.enabled && !p.scanBands.loaded) {
    ShowInfoMessage(p, "Band Map: close the open dialog to tune from the map");
    return;
  }
  frmScanBands& scan = p.scanBands;
  // Working from the radio's channels (or LOCAL), the VFO is not the panel's to set.
  if (!scan.loaded && p.main.FreqEntryLocked) {
    ShowInfoMessage(p, "Band Map: frequency entry is locked");
    return;
  }
  if (!RetuneAllowed(p, "Band Map")) return;
  // A loaded scan whose Scan Up button is disabled counts as running, and it is paused before the
  // retune unless it is already paused.
  const bool scanning = scan.loaded && !scan.cmdScanUp.enabled;
  if (scanning && !scan.Paused) scan_bands::cmdPauseCont_Click(p);
  const std::string command = FreqCommand(freq);
  // SetFreq takes the command without its leading code character.
  SetFreq(p, command.substr(1));
  // The display is refreshed only when the reported frequency already equals the command sent.
  if (p.status.Text(Item::Freq) == command) ShowFreq(p);
  p.bandMap.radioFreq = ReportedFreq(p);
  p.bandMap.freqReportsSeen = p.status.FreqReports;
  // The list selection follows the tuned frequency and is cleared when that frequency is not a
  // listed signal.
  SelectSignal(p, freq);
}

namespace band_map {

void picMap_MouseDown(Program& p, int clickParts) {
  const BandMap* map = p.bandMap.maps.Chosen();
  // A map with no span cannot turn a click position into a frequency.
  if (!map || map->Limits().high <= map->Limits().low) return;
  // clickParts is the click position multiplied by kMapClickScale, so dividing gives the position
  // FrequencyAt takes.
  TuneFromMap(p, map->FrequencyAt(static_cast<double>(clickParts) / kMapClickScale));
}

void lstSignals_Click(Program& p, int index) {
  const BandMap* map = p.bandMap.maps.Chosen();
  // An index outside the current signal list is ignored.
  if (!map || index < 0 || index >= static_cast<int>(map->Signals().size())) return;
  TuneFromMap(p, map->Signals()[static_cast<std::size_t>(index)].freq);
}

void cmdNextSignal_Click(Program& p) {
  const BandMap* map = p.bandMap.maps.Chosen();
  if (!map) return;
  if (const auto s = map->NextSignal(KeyFrom(p, true)))
    TuneFromMap(p, s->freq);
  else
    p.windowing.Beep();
}

void cmdPrevSignal_Click(Program& p) {
  const BandMap* map = p.bandMap.maps.Chosen();
  if (!map) return;
  if (const auto s = map->PreviousSignal(KeyFrom(p, false)))
    TuneFromMap(p, s->freq);
  else
    p.windowing.Beep();
}

void cmdSavePicture_Click(Program& p) {
  FileDialogOptions o;
  o.title = "Save Picture";
  o.filter = "PNG pictures (*.png)|*.png";
  o.defaultExtension = "png";
  o.initialName = "BandMap.png";
  const std::optional<std::string> path = p.windowing.FileSaveDialog(o);
  if (!path) return;
  // A picture that cannot be written is reported in txtInfo with its path.
  if (!p.windowing.SavePicture(p.bandMap, *path))
    ShowInfoMessage(p, "Save Picture: " + *path + " could not be written");
}

void Form_Unload(Program& p) {
  frmBandMap& f = p.bandMap;
  // Only loaded and visible are cleared; the maps and their history stay for the next opening.
  f.loaded = false;
  f.visible = false;
  p.windowing.HideForm(f);
}

}  // namespace band_map

void RegisterBandMapHandlers(Program& p) {
  using namespace band_map;
  // The unload handler's absence marks the first registration, so the radio watch is added only
  // once however often the handlers are registered.
  const bool first = !p.handlers.contains(HandlerKey("frmBandMap", "unload", "Unload"));
  Form& f = p.bandMap;
  // Wraps a handler that takes no value from the action.
  auto plain = [](void (*h)(Program&)) { return [h](Program& p, const Action&) { h(p); }; };
  OnAction(p, "mnuScanBandMap", "Click", [](Program& p, const Action&) { mnuBandMap_Click(p); });
  OnListDialog(p, f, "picMap", "MouseDown", "picMap_MouseDown",
               [](Program& p, const Action& a) { picMap_MouseDown(p, a.value); });
  OnListDialog(p, f, "lstSignals", "Click", "lstSignals_Click",
               [](Program& p, const Action& a) { lstSignals_Click(p, a.value); });
  OnListDialog(p, f, "cmdNextSignal", "Click", "cmdNextSignal_Click", plain(cmdNextSignal_Click));
  OnListDialog(p, f, "cmdPrevSignal", "Click", "cmdPrevSignal_Click", plain(cmdPrevSignal_Click));
  OnListDialog(p, f, "cmdSavePicture", "Click", "cmdSavePicture_Click",
               plain(cmdSavePicture_Click));
  OnListDialog(p, f, "unload", "Unload", "Form_Unload", plain(Form_Unload));
  if (first) p.watches.push_back(WatchRadio);
}

}  // namespace qd
