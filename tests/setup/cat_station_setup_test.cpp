// CAT Setup's choices for station software without a cable: the virtual port
// and the network rig port, on lines after the eight older programs read.
#include <filesystem>

#include <functional>

#include "cat/cat_port.h"
#include "cat/rigctl_server.h"
#include "setup/cat_setup.h"
#include "setup/setting_text.h"
#include "setup_fixture.h"
#include "status/file_message.h"
#include "support/fake_net_server.h"

namespace qd::test {
namespace {

// The first eight lines of every saved CATSetup.txt for the choices ChooseBasics makes: four value
// lines and four note lines, each with CRLF, compared byte for byte.
const std::string kEightLines =
    "4\r\n4800 ,N, 8, 1\r\ncomNone\r\nTS-2000\r\n"
    "Line 1: Port Number, COM1 = 1, COM2 = 2, etc..\r\n"
    "Line 2: Baud,Parity,Bits,Stop\r\n"
    "Line 3: comNone, comXonXoff, comRTS, comRTSXonXoff\r\n"
    "Line 4: RigType\r\n";
const std::string kStationNotes =
    "Line 9: virtual port link for station software (empty: Line 1)\r\n"
    "Line 10: rigctld network port, [address:]port (empty: off)\r\n";
std::string SilenceLines(const char* seconds) {
  return std::string(seconds) +
         "\r\nLine 13: seconds of silence that release station software's PTT (10-300)\r\n";
}

// Sets the five basic controls so the saved file begins with kEightLines; the baud text keeps its
// trailing blank, which is why the file reads "4800 ,N, 8, 1".
void ChooseBasics(frmCATSetup& f) {
  f.cmbSelectPort.text = "4";
  f.cmbSelectBaudRate.text = "4800 ";
  f.cmbBits.text = "N, 8, 1";
  SelectOption(f.optHandShake, 0);
  f.cmbRigType.text = "TS-2000";
}

TEST_F(SetupTest, CatStationChoicesAreSavedAfterTheEightLinesAndLoadedBack) {
  struct Case {
    int virtualOn;
    const char* link;
    int rigctldOn;
    const char* endpoint;
    const char* silence;       // as typed
    const char* silenceShown;  // after Load
    std::string file;
  };
  // The cases show the saving rules: an unchecked choice writes an empty line whatever its text
  // box holds, the link and the silence are trimmed, the silence is held to 10..300 (5 gives 10,
  // 900 gives 300), and text that is not a number keeps the 30 in force, so the file stays at
  // eight lines.
  const Case cases[] = {
      // None of them: the older file, unchanged.
      {0, "/home/op/cat", 0, "4532", "30", "30", kEightLines},
      {1, "/home/op/cat", 0, "4532", "30", "30",
       kEightLines + "/home/op/cat\r\n\r\n" + kStationNotes + SilenceLines("30")},
      {0, "/home/op/cat", 1, "0.0.0.0:4533", "30", "30",
       kEightLines + "\r\n0.0.0.0:4533\r\n" + kStationNotes + SilenceLines("30")},
      {1, " /tmp/x ", 1, "4532", "30", "30",
       kEightLines + "/tmp/x\r\n4532\r\n" + kStationNotes + SilenceLines("30")},
      {0, "", 0, "", " 120 ", "120",
       kEightLines + "\r\n\r\n" + kStationNotes + SilenceLines("120")},
      {0, "", 0, "", "5", "10", kEightLines + "\r\n\r\n" + kStationNotes + SilenceLines("10")},
      {0, "", 0, "", "900", "300", kEightLines + "\r\n\r\n" + kStationNotes + SilenceLines("300")},
      {0, "", 0, "", "soon", "30", kEightLines},  // not a number: what is in force
  };
  // Form_Load at the start of each case so no control carries over from the case before.
  for (const Case& c : cases) {
    cat_setup::Form_Load(p);
    frmCATSetup& f = p.catSetup;
    ChooseBasics(f);
    f.chkVirtualPort.value = c.virtualOn;
    f.txtVirtualLink.text = c.link;
    f.chkRigctld.value = c.rigctldOn;
    f.txtRigctld.text = c.endpoint;
    f.txtPttSilence.text = c.silence;
    cat_setup::cmdSavePortSettings_Click(p);
    EXPECT_EQ(FileBytes("CATSetup.txt"), c.file) << c.link;

    // Form_Load again before Load, so what is checked next comes from the file and not from the
    // controls left by the save.
    cat_setup::Form_Load(p);
    cat_setup::cmdLoadPortSettings_Click(p);
    EXPECT_EQ(f.chkVirtualPort.value, c.virtualOn) << c.link;
    EXPECT_EQ(f.chkRigctld.value, c.rigctldOn) << c.link;
    EXPECT_EQ(f.txtPttSilence.text, c.silenceShown) << c.silence;
    // The texts are only compared when their choice is on, since an unchecked choice saved an
    // empty line.
    if (c.virtualOn) {
      EXPECT_EQ(f.txtVirtualLink.text, Trimmed(c.link));
    }
    if (c.rigctldOn) {
      EXPECT_EQ(f.txtRigctld.text, c.endpoint);
    }
  }
}

TEST_F(SetupTest, CatSetupOffersTheVirtualPortPathAndAppliesTheChoices) {
  FakeNetServer net;
  p.rigNet = &net;
  bool offeredOff = false;
  std::string offeredPath;
  // Runs when the dialog shows: it records the opening state first, then checks both boxes and
  // applies with the texts the dialog offered.
  s.windowing.onShowForm = [&](Form&) {
    const frmCATSetup& f = p.catSetup;
    offeredOff = f.chkVirtualPort.value == 0 && f.chkRigctld.value == 0 &&
                 f.cmbSelectPort.enabled && !f.txtVirtualLink.enabled && !f.txtRigctld.enabled;
    offeredPath = p.catSetup.txtVirtualLink.text;
    Action onVirtual = Click("chkVirtualPort");
    onVirtual.value = 1;
    Action onNet = Click("chkRigctld");
    onNet.value = 1;
    for (const Action& a : {onVirtual, onNet, Click("cmdApply")})
      p.actions.Post(On("frmCATSetup", a));
  };
  ClickMenu("mnuCATSetup");

  EXPECT_TRUE(offeredOff);
  // The offered virtual link is the working directory joined with "qd6250-cat"; Apply has to carry
  // it into the program's setting and the open CAT port.
  EXPECT_EQ(offeredPath, (std::filesystem::current_path() / "qd6250-cat").string());
  EXPECT_EQ(p.cat.CatVirtualLink, offeredPath);
  ASSERT_TRUE(s.cat.IsOpen());
  EXPECT_EQ(s.cat.virtualLink, offeredPath);
  EXPECT_TRUE(net.IsListening());
  // The rigctld text was left as offered, so this is the endpoint the dialog fills in by default.
  EXPECT_EQ(net.endpoint, "4532");

  // Opened again and left as it is: the network port keeps its clients.
  const int client = net.Connect();
  s.windowing.onShowForm = [&](Form&) {
    const frmCATSetup& f = p.catSetup;
    EXPECT_EQ(f.chkVirtualPort.value, 1);
    // With the virtual port in force, the port list is empty and the port and handshake controls
    // are disabled.
    EXPECT_EQ(f.cmbSelectPort.items, std::vector<std::string>{});  // the virtual port has no number
    EXPECT_FALSE(f.cmbSelectPort.enabled);
    EXPECT_FALSE(f.optHandShake[0].enabled);
    EXPECT_TRUE(f.txtVirtualLink.enabled);
    EXPECT_TRUE(f.txtRigctld.enabled);
    p.actions.Post(On("frmCATSetup", Click("cmdApply")));
  };
  ClickMenu("mnuCATSetup");
  EXPECT_TRUE(net.Connected(client));
}

// Apply puts each choice in force at once, as start-up would: the rig type, the
// virtual port and the network port; the dialog shows what is in force.
TEST_F(SetupTest, CatSetupApplySwitchesRigTypePortAndNetworkWithoutARestart) {
  FakeNetServer net;
  p.rigNet = &net;
  // Routes the CAT port's arrivals to MSComm2_OnComm, so DoEvents answers them.
  OnAction(p, "MSComm2", "OnComm",
           [](Program& prog, const Action& a) { MSComm2_OnComm(prog, a.value); });
  // Registers the rigctl handlers so network clients get answers at the end of the test.
  RegisterRigctlHandlers(p);
  FileMessage(p, "F1420000");
  // Only port 2 reports as present, matching CatPortNumber, so SetUpCatPort can open it.
  present = {2};
  p.cat.CatPortNumber = "2";
  p.cat.CatPortSettings = "4800,N, 8, 1";
  p.cat.CatHandshake = "comNone";
  p.cat.CatRigType = "Kenwood";
  SetUpCatPort(p);
  // Lets bytes arrive on the CAT port, runs one event pass, and returns only the reply, cut from
  // Sent() at the length it had before.
  auto catAnswer = [&](const char* sent) {
    const std::size_t before = s.cat.Sent().size();
    s.cat.ArriveNow(sent);
    DoEvents(p, 0);
    return s.cat.Sent().substr(before);
  };
  ASSERT_EQ(catAnswer("ID;"), "");  // the Kenwood type knows no ID

  struct Step {
    const char* name;
    std::function<void(frmCATSetup&)> choose;
  };
  // The steps run in order over three openings; each one keeps the earlier choices because the
  // dialog opens on what is in force.
  const Step steps[] = {
      {"TS-2000", [](frmCATSetup& f) { f.cmbRigType.text = "TS-2000"; }},
      {"virtual port",
       [](frmCATSetup& f) {
         f.chkVirtualPort.value = 1;
         f.txtVirtualLink.text = "/tmp/qd-cat";
       }},
      {"network", [](frmCATSetup& f) { f.chkRigctld.value = 1; }},
  };
  std::string rigTypeShown;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The rig type is read before step.choose changes it; after the loop this holds what the last
    // opening showed, which the first step had set.
    s.windowing.onShowForm = [&](Form&) {
      rigTypeShown = p.catSetup.cmbRigType.text;
      step.choose(p.catSetup);
      p.actions.Post(On("frmCATSetup", Click("cmdApply")));
    };
    ClickMenu("mnuCATSetup");
    // After every step the port answers as a TS-2000, so switching the port or turning on the
    // network did not drop the rig type.
    EXPECT_EQ(catAnswer("ID;"), "ID019;");
  }
  EXPECT_EQ(rigTypeShown, "TS-2000");  // reopened: the type in force
  EXPECT_EQ(s.cat.virtualLink, "/tmp/qd-cat");
  ASSERT_TRUE(net.IsListening());
  const int client = net.Connect();
  net.ClientSends(client, "f\n");
  DoEvents(p, 0);
  EXPECT_EQ(net.TakeReceived(client), "14200000\n");
}

}  // namespace
}  // namespace qd::test
