// The network rig port as Hamlib's NET rigctl model and WSJT-X use it:
// queries answered at once, sets carried out by the main loop through the CAT
// port's queue, and clients that misbehave or vanish.
#include <gtest/gtest.h>

#include "cat/rigctl_server.h"
#include "cat_fixture.h"
#include "support/fake_net_server.h"

namespace qd::test {
namespace {

using vocab::Item;

// The radio's reports, a network endpoint and a main loop that carries out
// the waiting sets after the yield.
struct RigctlScenario : RadioCatScenario {
  explicit RigctlScenario(int firmwareType = 2) : RadioCatScenario(firmwareType) {
    p.rigNet = &net;
    RegisterRigctlHandlers(p);
    p.rigctl.Endpoint = "4532";
    SetUpRigctlServer(p);
    QueryStatus();
  }

  void Pass() {
    DoEvents(p, 0);
    if (p.cat.CatCommandPending) ServiceCatCommand(p);
  }

  // The client sends lines; the main loop comes round a few times.
  std::string Ask(int client, std::string lines, int passes = 3) {
    net.ClientSends(client, std::move(lines));
    for (int i = 0; i < passes; ++i) Pass();
    return net.TakeReceived(client);
  }

  FakeNetServer net;
};

TEST(Rigctl, ListensWhereItIsTold) {
  RigctlScenario s;
  EXPECT_TRUE(s.net.IsListening());
  EXPECT_EQ(s.net.endpoint, "4532");
  s.p.rigctl.Endpoint = "";
  SetUpRigctlServer(s.p);
  EXPECT_FALSE(s.net.IsListening());
}

TEST(Rigctl, QueriesAreAnsweredFromTheRadiosReports) {
  struct Case {
    const char* sent;
    const char* answer;
  };
  const Case cases[] = {
      {"f\n", "14200000\n"},
      {"\\get_freq\n", "14200000\n"},
      {"m\n", "LSB\n2400\n"},
      {"t\n", "0\n"},
      {"v\n", "VFOA\n"},
      {"s\n", "0\nVFOA\n"},
      {"\\chk_vfo\n", "0\n"},
      {"\\get_powerstat\n", "1\n"},
      {"f\r\n", "14200000\n"},
      {"\n  \n", ""},
      {"zz\n", "RPRT -4\n"},
      {"\\foo\n", "RPRT -4\n"},
      {"l STRENGTH\nf\n", "RPRT -4\n14200000\n"},  // an unknown command drops its line only
      {"\\set_level AF 0.5\n", "RPRT -4\n"},
      {"F\n", "RPRT -1\n"},
      {"F abc\n", "RPRT -1\n"},
      {"F 100000\n", "RPRT -1\n"},    // below 1.6 MHz
      {"F 30000000\n", "RPRT -1\n"},  // above 29.99999 MHz
      {"M FM 0\n", "RPRT -1\n"},
      {"V VFOA\n", "RPRT 0\n"},
      {"V VFOC\n", "RPRT -11\n"},
      {"S 0 VFOA\n", "RPRT 0\n"},
      {"S 2 VFOB\n", "RPRT -1\n"},
      {"f\nm\nv\n", "14200000\nLSB\n2400\nVFOA\n"},
  };
  for (const Case& c : cases) {
    RigctlScenario s;
    s.RadioReports("F1420000");
    s.RadioReports("M2");
    const int client = s.net.Connect();
    const std::size_t radioBefore = s.radio.Sent().size();
    EXPECT_EQ(s.Ask(client, c.sent), c.answer) << c.sent;
    EXPECT_EQ(s.radio.Sent().size(), radioBefore) << c.sent;
  }
}

// Answered as Hamlib 4.5's rigctld answers: the extended forms, several
// commands on a line, and VFO B reached as the NET model reaches it.
TEST(Rigctl, ExtendedFormsAndSeveralCommandsALineAnswerAsRigctld) {
  struct Case {
    const char* sent;
    const char* answer;
  };
  const Case cases[] = {
      {"+f\n", "get_freq:\nFrequency: 14200000\nRPRT 0\n"},
      {";f\n", "get_freq:;Frequency: 14200000;RPRT 0\n"},
      {"|m\n", "get_mode:|Mode: LSB|Passband: 2400|RPRT 0\n"},
      {"f m\n", "14200000\nLSB\n2400\n"},
      {"+f m\n", "get_freq:\nFrequency: 14200000\nRPRT 0\nLSB\n2400\n"},
      {"+F 7074000\n", "set_freq: 7074000\nRPRT 0\n"},
      {";F 7074000 f\n", "set_freq: 7074000;RPRT 0\n7074000\n"},
      {"\\get_vfo_info VFOA\n", "14200000\nLSB\n2400\n0\n0\n"},
      {"+\\get_vfo_info VFOA\n",
       "get_vfo_info: VFOA\nFreq: 14200000\nMode: LSB\nWidth: 2400\nSplit: 0\nSatMode: 0\nRPRT "
       "0\n"},
      {"+\\get_powerstat\n", "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
      {"+\\chk_vfo\n", "ChkVFO: 0\n"},
      {"+\\set_split_vfo 1 VFOB\n+\\get_split_vfo\n",
       "set_split_vfo: 1 VFOB\nRPRT 0\nget_split_vfo:\nSplit: 1\nTX VFO: VFOB\nRPRT 0\n"},
      {"+I 7076000 +i\n",
       "set_split_freq: 7076000\nRPRT 0\nget_split_freq:\nTX Frequency: 7076000\nRPRT 0\n"},
      {"X USB 0 x\n", "RPRT 0\nUSB\n2400\n"},
      {"+t\n", "get_ptt:\nPTT: 0\nRPRT 0\n"},
      {"V VFOB v f F 7076000 f m V VFOA v f\n",
       "RPRT 0\nVFOB\n14270000\nRPRT 0\n7076000\nLSB\n2400\nRPRT 0\nVFOA\n14200000\n"},
      {"f \\foo f\n", "14200000\nRPRT -4\n"},
      {"M USB\n", "RPRT -1\n"},  // the passband is not optional
  };
  for (const Case& c : cases) {
    RigctlScenario s;
    s.RadioReports("F1420000");
    s.RadioReports("M2");
    const std::string vfoB = "1427000";
    for (std::size_t i = 0; i < vfoB.size(); ++i) s.p.main.cmdVFOB[i].caption = vfoB.substr(i, 1);
    s.p.main.cmbMode.text = s.p.main.cmbVFOBMode.text = "LSB";
    const int client = s.net.Connect();
    EXPECT_EQ(s.Ask(client, c.sent), c.answer) << c.sent;
  }
}

TEST(Rigctl, DumpCapsEndsAsRigctldsDoes) {
  RigctlScenario s;
  const int client = s.net.Connect();
  const std::string caps = s.Ask(client, "\\dump_caps\n");
  EXPECT_EQ(caps.substr(0, 21), "Caps dump for model: ");
  EXPECT_EQ(caps.substr(caps.size() - 7), "RPRT 0\n");
  EXPECT_EQ(s.Ask(client, "+\\dump_caps\n").substr(0, 11), "dump_caps:\n");
}

TEST(Rigctl, DumpStateDescribesTheRadioToHamlib) {
  RigctlScenario s;
  const int client = s.net.Connect();
  const std::string state = s.Ask(client, "\\dump_state\n");
  EXPECT_EQ(state.substr(0, 6), "1\n2\n0\n");
  EXPECT_NE(state.find("1600000.000000 29999990.000000 0xf"), std::string::npos);
  EXPECT_NE(state.find("ptt_type=0x1\n"), std::string::npos);
  EXPECT_EQ(state.substr(state.size() - 5), "done\n");
}

TEST(Rigctl, SetsTuneTheRadioThroughTheMainLoop) {
  for (int firmware : {1, 2, 3}) {
    RigctlScenario s(firmware);
    const int client = s.net.Connect();
    // Answered once the main loop has carried it out, as rigctld answers
    // once the rig has; the query behind it waits and hears the radio.
    s.net.ClientSends(client, "F 7074000.000000\nf\nM USB 0\nm\n");
    DoEvents(s.p, 0);
    EXPECT_EQ(s.net.TakeReceived(client), "");
    EXPECT_EQ(s.p.status.Text(Item::Freq), "F0712500");
    for (int i = 0; i < 3; ++i) s.Pass();
    EXPECT_EQ(s.net.TakeReceived(client), "RPRT 0\n7074000\nRPRT 0\nUSB\n2400\n");
    EXPECT_EQ(s.p.status.Text(Item::Freq), "F0707400") << "type " << firmware;
    EXPECT_EQ(s.p.status.Text(Item::Mode), "M1") << "type " << firmware;
    EXPECT_EQ(s.Ask(client, "M PKTLSB -1\nm\n"), "RPRT 0\nLSB\n2400\n");
    EXPECT_EQ(s.Ask(client, "F 7074009\nf\n"), "RPRT 0\n7074000\n");  // units of Hz dropped
    // Hamlib repeats a set that outlasted its time-out: the repeat finds the
    // radio there and is answered at the yield, with nothing sent.
    const std::size_t sent = s.radio.Sent().size();
    s.net.ClientSends(client, "F 7074000\n");
    DoEvents(s.p, 0);
    EXPECT_EQ(s.net.TakeReceived(client), "RPRT 0\n");
    EXPECT_EQ(s.radio.Sent().size(), sent);
  }
}

TEST(Rigctl, SetsFromTheNetworkAndTheCatPortShareOneQueue) {
  RigctlScenario s;
  const int client = s.net.Connect();
  s.net.ClientSends(client, "F 10125000\n");
  s.LoggerSends("FA00014070000;");
  DoEvents(s.p, 0);
  // One frequency waits: the newest (a yield delivers the CAT port first).
  ASSERT_EQ(s.p.cat.CatSets.size(), 1u);
  EXPECT_EQ(s.p.cat.CatSets[0].value, "1012500");

  // The other way round the network's set is overtaken: its client hears
  // that it was not carried out instead of waiting for ever.
  s.LoggerSends("FA00014070000;");
  DoEvents(s.p, 0);
  EXPECT_EQ(s.net.TakeReceived(client), "RPRT -9\n");
  s.Pass();
  EXPECT_EQ(s.p.status.Text(Item::Freq), "F1407000");
  EXPECT_EQ(s.Ask(client, "f\n"), "14070000\n");
}

TEST(Rigctl, ClientsAreServedApart) {
  RigctlScenario s;
  const int a = s.net.Connect();
  const int b = s.net.Connect();
  s.net.ClientSends(a, "F 101");
  s.net.ClientSends(b, "f\nq\n");
  s.net.ClientSends(a, "25000\n");
  s.Pass();
  EXPECT_EQ(s.net.TakeReceived(b), "7125000\nRPRT 0\n");
  EXPECT_FALSE(s.net.Connected(b));
  EXPECT_EQ(s.net.TakeReceived(a), "RPRT 0\n");
  EXPECT_EQ(s.Ask(a, "f\n"), "10125000\n");
}

TEST(Rigctl, MisbehavingClientsCostNothing) {
  RigctlScenario s;
  // A line that never ends is cut off with its client.
  const int endless = s.net.Connect();
  s.Ask(endless, std::string(kRigctlMaxLine + 1, 'f'));
  EXPECT_FALSE(s.net.Connected(endless));
  EXPECT_TRUE(s.p.rigctl.clients.empty());

  // A flood of queries is answered in full, and the panel goes on.
  const int flood = s.net.Connect();
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += "f\n";
  EXPECT_EQ(s.Ask(flood, lines).size(), 1000 * std::string("7125000\n").size());
}

TEST(Rigctl, PushToTalkIsQueuedForTheMainLoopAndReportsTheRadio) {
  struct Case {
    const char* sent;
    bool xmtEnabled;
    const char* answer;
    const char* queued;  // the keying set waiting, or nullptr
  };
  // A queued key is answered once the main loop has carried it out.
  const Case cases[] = {
      {"T 1\n", true, "", "1"},
      {"T 3\n", true, "", "1"},
      {"\\set_ptt 2\n", true, "", "1"},
      {"T 0\n", true, "", "0"},
      {"T 1\n", false, "", "1"},  // XMT itself is asked when the key is carried out
      {"T 0\n", false, "", "0"},
      {"T on\n", true, "RPRT -1\n", nullptr},
      {"T -1\n", true, "RPRT -1\n", nullptr},
  };
  for (const Case& c : cases) {
    RigctlScenario s;
    s.p.main.cmdXmit.enabled = c.xmtEnabled;
    const int client = s.net.Connect();
    s.net.ClientSends(client, c.sent);
    DoEvents(s.p, 0);
    EXPECT_EQ(s.net.TakeReceived(client), c.answer) << c.sent;
    if (c.queued) {
      ASSERT_EQ(s.p.cat.CatSets.size(), 1u) << c.sent;
      EXPECT_EQ(s.p.cat.CatSets[0].kind, CatSet::Kind::Ptt) << c.sent;
      EXPECT_EQ(s.p.cat.CatSets[0].value, c.queued) << c.sent;
      EXPECT_EQ(s.p.cat.CatSets[0].client, client) << c.sent;
    } else {
      EXPECT_TRUE(s.p.cat.CatSets.empty()) << c.sent;
    }
    EXPECT_EQ(s.p.link.SyncChar, "U") << c.sent;  // nothing keys inside the yield
  }
  RigctlScenario s;
  const int client = s.net.Connect();
  s.p.status.TransmitterKeyed = true;
  EXPECT_EQ(s.Ask(client, "t\n"), "1\n");
}

}  // namespace
}  // namespace qd::test
