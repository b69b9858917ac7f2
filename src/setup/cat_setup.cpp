#include "setup/cat_setup.h"

#include <algorithm>
#include <filesystem>

#include "setup/comm_ports.h"
#include "setup/handshake_options.h"
#include "setup/setting_text.h"
#include "setup/setup_file.h"

namespace qd {

// "CATSetup.txt": line 2 carries the character format ("4800 ,N, 8, 1"),
// line 4 the emulated rig type (Kenwood | Elecraft | FT-450 | TS-2000).
std::vector<std::string> CatSetupFileLines(
    const std::string& portText, const std::string& baudText, const std::string& bitsText,
    const std::string& handshakeName, const std::string& rigType, const std::string& virtualLink,
    const std::string& rigctldEndpoint, int pttSilenceSeconds) {
  std::vector<std::string> lines = SetupFileLines(portText, baudText + "," + bitsText,
                                                  handshakeName, rigType, "Line 4: RigType");
  // A station that uses none of them keeps the file older programs wrote.
  if (virtualLink.empty() && rigctldEndpoint.empty() &&
      pttSilenceSeconds == kDefaultPttSilenceSeconds)
    return lines;
  lines.insert(lines.end(), {virtualLink, rigctldEndpoint,
                             "Line 9: virtual port link for station software (empty: Line 1)",
                             "Line 10: rigctld network port, [address:]port (empty: off)",
                             std::to_string(pttSilenceSeconds),
                             "Line 13: seconds of silence that release station software's PTT "
                             "(10-300)"});
  return lines;
}

std::optional<int> PttSilenceSecondsFrom(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::clamp(std::stoi(t), kLowestPttSilenceSeconds, kHighestPttSilenceSeconds);
}

void ReadCatStationLines(Program& p, const std::vector<std::string>& lines) {
  if (!p.cat.CatVirtualLinkGiven && lines.size() > kCatVirtualLinkLine)
    p.cat.CatVirtualLink = Trimmed(lines[kCatVirtualLinkLine]);
  if (!p.rigctl.EndpointGiven && lines.size() > kCatRigctlLine)
    p.rigctl.Endpoint = Trimmed(lines[kCatRigctlLine]);
  // An older file, or a line spoilt by hand, keeps the default.
  p.cat.PttSilenceSeconds =
      lines.size() > kCatPttSilenceLine
          ? PttSilenceSecondsFrom(lines[kCatPttSilenceLine]).value_or(kDefaultPttSilenceSeconds)
          : kDefaultPttSilenceSeconds;
}

namespace cat_setup {

void chkStation_Click(frmCATSetup& f) {
  // A virtual port stands in for the serial port's rows.
  const bool serial = f.chkVirtualPort.value == 0;
  for (Control* c : std::initializer_list<Control*>{&f.cmbSelectPort, &f.cmbSelectBaudRate,
                                                    &f.cmbBits, &f.fraHandShake})
    c->enabled = serial;
  for (OptionButton& o : f.optHandShake) o.enabled = serial;
  f.txtVirtualLink.enabled = !serial;
  f.txtRigctld.enabled = f.chkRigctld.value != 0;
}

namespace {

std::string HandshakeName(Program& p) {
  return SelectedHandshakeName(p.catSetup.optHandShake, p.cat.CatHandshake);
}

// The text of a setting that its check box switches on; empty when off.
std::string Chosen(const CheckBox& on, const TextBox& text) {
  return on.value ? Trimmed(text.text) : "";
}

void ShowStationChoices(frmCATSetup& f, const std::string& link, const std::string& endpoint) {
  f.chkVirtualPort.value = link.empty() ? 0 : 1;
  if (!link.empty()) f.txtVirtualLink.text = link;
  f.chkRigctld.value = endpoint.empty() ? 0 : 1;
  if (!endpoint.empty()) f.txtRigctld.text = endpoint;
  chkStation_Click(f);
}

}  // namespace

void Form_Load(Program& p) {
  frmCATSetup& f = p.catSetup;
  f = frmCATSetup{};
  FillPortList(p, f.cmbSelectPort, f.txtFound);
  if (p.MSComm2.IsOpen() && p.cat.CatVirtualLink.empty()) {
    // The port we hold fails the probe, so it is added by hand.
    SelectOrAdd(f.cmbSelectPort, std::to_string(p.MSComm2.PortNumber()));
    std::vector<std::string> parts = SplitSettings(p.MSComm2.Settings());
    SelectOrAdd(f.cmbSelectBaudRate, parts.front());
    if (!FormatText(parts).empty()) SelectOrAdd(f.cmbBits, FormatText(parts));
    SelectOption(f.optHandShake, HandshakeIndexForCode(static_cast<int>(p.MSComm2.GetHandshake())));
  }
  // Show the rig type in use, so that a Save keeps it.
  if (!p.cat.CatRigType.empty()) f.cmbRigType.text = p.cat.CatRigType;
  f.txtVirtualLink.text = (std::filesystem::current_path() / kDefaultVirtualLink).string();
  f.txtRigctld.text = kDefaultRigctldEndpoint;
  f.txtPttSilence.text = std::to_string(p.cat.PttSilenceSeconds);
  ShowStationChoices(f, p.cat.CatVirtualLink, p.rigctl.Endpoint);
}

void cmdApply_Click(Program& p) {
  const frmCATSetup& f = p.catSetup;
  p.cat.CatPortSettings = f.cmbSelectBaudRate.text + "," + f.cmbBits.text;
  if (SelectedOption(f.optHandShake) >= 0) p.cat.CatHandshake = HandshakeName(p);
  p.cat.CatPortNumber = Trimmed(f.cmbSelectPort.text);
  p.cat.CatVirtualLink = Chosen(f.chkVirtualPort, f.txtVirtualLink);
  p.rigctl.Endpoint = Chosen(f.chkRigctld, f.txtRigctld);
  // Applied with the port, so the panel answers as the dialog says at once.
  if (!Trimmed(f.cmbRigType.text).empty()) p.cat.CatRigType = Trimmed(f.cmbRigType.text);
  if (auto seconds = PttSilenceSecondsFrom(f.txtPttSilence.text))
    p.cat.PttSilenceSeconds = *seconds;
  p.cat.CatSetupChanged = true;
  CloseSetupDialog(p, p.catSetup);
}

void cmdCancel_Click(Program& p) {
  p.cat.CatSetupChanged = false;
  CloseSetupDialog(p, p.catSetup);
}

void Form_Unload(Program& p) {
  CloseSetupDialog(p, p.catSetup);
}

void cmdSavePortSettings_Click(Program& p) {
  const frmCATSetup& f = p.catSetup;
  SaveSetupFile(p, kCatSetupFileName,
                CatSetupFileLines(
                    Trimmed(f.cmbSelectPort.text), f.cmbSelectBaudRate.text, f.cmbBits.text,
                    HandshakeName(p), f.cmbRigType.text, Chosen(f.chkVirtualPort, f.txtVirtualLink),
                    Chosen(f.chkRigctld, f.txtRigctld),
                    PttSilenceSecondsFrom(f.txtPttSilence.text).value_or(p.cat.PttSilenceSeconds)));
}

void cmdLoadPortSettings_Click(Program& p) {
  const std::optional<std::vector<std::string>> lines = LoadSetupFile(p, kCatSetupFileName);
  if (!lines) return;
  // A short file, or a line 2 without its full format, leaves the missing
  // fields as they are.
  frmCATSetup& f = p.catSetup;
  ApplyPortLines(*lines, f.cmbSelectPort, f.cmbSelectBaudRate, f.optHandShake);
  if (lines->size() > 1 && !FormatText(SplitSettings((*lines)[1])).empty())
    f.cmbBits.text = FormatText(SplitSettings((*lines)[1]));
  if (lines->size() > 3 && !Trimmed((*lines)[3]).empty()) f.cmbRigType.text = Trimmed((*lines)[3]);
  auto line = [&](std::size_t i) { return i < lines->size() ? Trimmed((*lines)[i]) : ""; };
  ShowStationChoices(f, line(kCatVirtualLinkLine), line(kCatRigctlLine));
  f.txtPttSilence.text = std::to_string(
      PttSilenceSecondsFrom(line(kCatPttSilenceLine)).value_or(kDefaultPttSilenceSeconds));
}

}  // namespace cat_setup
}  // namespace qd
