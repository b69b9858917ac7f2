// CAT Setup's choices for station software without a cable: the virtual port
// and the network rig port, on lines after the eight older programs read.
#include <filesystem>

#include "setup/cat_setup.h"
#include "setup/setting_text.h"
#include "setup_fixture.h"
#include "support/fake_net_server.h"

namespace qd::test {
namespace {

const std::string kEightLines =
    "4\r\n4800 ,N, 8, 1\r\ncomNone\r\nTS-2000\r\n"
    "Line 1: Port Number, COM1 = 1, COM2 = 2, etc..\r\n"
    "Line 2: Baud,Parity,Bits,Stop\r\n"
    "Line 3: comNone, comXonXoff, comRTS, comRTSXonXoff\r\n"
    "Line 4: RigType\r\n";
const std::string kStationNotes =
    "Line 9: virtual port link for station software (empty: Line 1)\r\n"
    "Line 10: rigctld network port, [address:]port (empty: off)\r\n";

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
    std::string file;
  };
  const Case cases[] = {
      {0, "/home/op/cat", 0, "4532", kEightLines},  // neither: the older file, unchanged
      {1, "/home/op/cat", 0, "4532", kEightLines + "/home/op/cat\r\n\r\n" + kStationNotes},
      {0, "/home/op/cat", 1, "0.0.0.0:4533", kEightLines + "\r\n0.0.0.0:4533\r\n" + kStationNotes},
      {1, " /tmp/x ", 1, "4532", kEightLines + "/tmp/x\r\n4532\r\n" + kStationNotes},
  };
  for (const Case& c : cases) {
    cat_setup::Form_Load(p);
    frmCATSetup& f = p.catSetup;
    ChooseBasics(f);
    f.chkVirtualPort.value = c.virtualOn;
    f.txtVirtualLink.text = c.link;
    f.chkRigctld.value = c.rigctldOn;
    f.txtRigctld.text = c.endpoint;
    cat_setup::cmdSavePortSettings_Click(p);
    EXPECT_EQ(FileBytes("CATSetup.txt"), c.file) << c.link;

    cat_setup::Form_Load(p);
    cat_setup::cmdLoadPortSettings_Click(p);
    EXPECT_EQ(f.chkVirtualPort.value, c.virtualOn) << c.link;
    EXPECT_EQ(f.chkRigctld.value, c.rigctldOn) << c.link;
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
  EXPECT_EQ(offeredPath, (std::filesystem::current_path() / "qd6250-cat").string());
  EXPECT_EQ(p.cat.CatVirtualLink, offeredPath);
  ASSERT_TRUE(s.cat.IsOpen());
  EXPECT_EQ(s.cat.virtualLink, offeredPath);
  EXPECT_TRUE(net.IsListening());
  EXPECT_EQ(net.endpoint, "4532");

  // Opened again and left as it is: the network port keeps its clients.
  const int client = net.Connect();
  s.windowing.onShowForm = [&](Form&) {
    const frmCATSetup& f = p.catSetup;
    EXPECT_EQ(f.chkVirtualPort.value, 1);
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

}  // namespace
}  // namespace qd::test
