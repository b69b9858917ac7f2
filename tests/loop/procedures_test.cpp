// The operator procedures start-up and the loop call: source stepping and
// routing, the BFO and RF gain bars and their commands, the one-touch buttons.
#include <gtest/gtest.h>

#include "panel/audio_source.h"
#include "panel/receiver_adjustments.h"
#include "support/scenario.h"

namespace qd::test {
namespace {

using vocab::Item;

// One SetAudioSource case: the radio's firmware type, the routing and source texts the status
// holds before the call, the source asked for, and every byte the radio should receive, in order.
struct SourceCase {
  const char* name;
  int firmware;
  const char* route;
  const char* current;
  const char* target;
  const char* wire;
};

class SetAudioSourceSteps : public ::testing::TestWithParam<SourceCase> {};

// Each "H" steps the source one place around H1, H2, H3 and back to H1, so the count is the
// forward distance. From H3 to H1 it is one step ("H\n"); from H1 to H3 it is two ("HH\n").
TEST_P(SetAudioSourceSteps, SendsTheStepsAroundTheCycle) {
  const SourceCase& c = GetParam();
  Scenario s({.firmwareType = c.firmware});
  s.p.status[Item::AudioRoute].text = c.route;
  s.p.status[Item::AudioSource].text = c.current;
  SetAudioSource(s.p, c.target);
  EXPECT_EQ(Visible(s.radio.Sent()), Visible(c.wire));
}

// With the routing REMOTE ("\"0"), type 3 first sends "\"1" and type 1 sends the bare toggle "\"".
// A source already reached, or a blank current source, sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetAudioSourceSteps,
    ::testing::Values(SourceCase{"DownWraps", 2, "\"1", "H3", "H1", "H\n"},
                      SourceCase{"Up", 2, "\"1", "H1", "H3", "HH\n"},
                      SourceCase{"RemoteAudioGoesLocalFirst", 3, "\"0", "H1", "H3", "\"1\nHH\n"},
                      SourceCase{"RemoteOnTypeOneToggles", 1, "\"0", "H1", "H3", "\"\nHH\n"},
                      SourceCase{"AlreadyThere", 2, "\"1", "H2", "H2", ""},
                      SourceCase{"UnknownSource", 2, "\"1", "", "H2", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing answers, so the status keeps "\"1" and each of the kMaxRouteTries attempts writes
// "\"0\n" again before the info box reports the failure.
TEST(SetAudioRoute, GivesUpAfterAFewTriesAndSaysSo) {
  Scenario s({.firmwareType = 2});  // nothing answers
  s.p.status[Item::AudioRoute].text = "\"1";
  SetAudioRoute(s.p, "REMOTE");
  EXPECT_EQ(s.radio.Writes(), std::vector<std::string>(kMaxRouteTries, "\"0\n"));
  EXPECT_TRUE(s.p.main.txtInfo.visible);
  EXPECT_EQ(s.p.main.txtInfo.text, "Audio routing: the radio did not switch to REMOTE audio");

  // Asking for LOCAL when the status already reads "\"1" writes nothing, and so does the
  // lower-case "remote".
  Scenario quiet({.firmwareType = 2});
  quiet.p.status[Item::AudioRoute].text = "\"1";
  SetAudioRoute(quiet.p, "LOCAL");
  SetAudioRoute(quiet.p, "remote");
  EXPECT_TRUE(quiet.radio.Writes().empty());
}

// On type 1 the route command is the toggle "\"". The first answer, "\"0", goes straight into the
// status and ends the retries after one write.
TEST(SetAudioRoute, StopsAsSoonAsTheRadioReportsTheRouting) {
  Scenario s({.firmwareType = 1});
  ScriptedPeer radio;
  radio.Answer("\"\n", "\"0\n");
  s.AttachRadioPeer(radio);
  s.p.status[Item::AudioRoute].text = "\"1";
  SetAudioRoute(s.p, "REMOTE");
  EXPECT_EQ(s.radio.Writes(), std::vector<std::string>{"\"\n"});
  EXPECT_EQ(s.p.status.Text(Item::AudioRoute), "\"0");
}

TEST(ScrollBarTexts, BfoOffsetAndRfGainAsShown) {
  // The offset is (position - 100) * 10, signed and padded to three digits: 95 gives -50, shown as
  // "-050", and 101 gives "010".
  const std::pair<int, const char*> bfo[] = {{95, "-050"},  {100, "000"}, {150, "500"},
                                             {200, "1000"}, {0, "-1000"}, {101, "010"}};
  for (const auto& [position, text] : bfo) EXPECT_EQ(BfoOffsetText(position), text) << position;
  // Gain is position * 100 / 63, rounded: 32 gives 50.8, shown as "051"; 62 gives 98.4, shown as
  // "098".
  const std::pair<int, const char*> gain[] = {{63, "100"}, {62, "098"}, {0, "000"}, {32, "051"}};
  for (const auto& [position, text] : gain) EXPECT_EQ(RfGainText(position), text) << position;
}

TEST(RfGain, TheTopOfTheBarIsFullGain) {
  // The G value is 63 - position in two digits, so the top of the bar (63) sends G00 and the
  // bottom (0) sends G63.
  const std::pair<int, const char*> cases[] = {{63, "G00\n"}, {62, "G01\n"}, {0, "G63\n"}};
  for (const auto& [position, wire] : cases) {
    Scenario s;
    s.p.main.vscRFG.value = position;
    vscRFG_Change(s.p);
    EXPECT_TRUE(s.p.main.requests.rfGain);
    SendRfGain(s.p);
    EXPECT_FALSE(s.p.main.requests.rfGain);
    EXPECT_EQ(s.radio.Sent(), wire) << position;
  }
}

// While the BFO is off the offset and its sign label are still kept, but nothing goes out.
// Switching it on queues the kept offset; switching it off re-centres the setting to 100 and sends
// it at once.
TEST(Bfo, OffsetGoesOutOnlyWhileOnAndSwitchingOffCentresIt) {
  Scenario s;
  frmQD6250& f = s.p.main;
  f.vscBFO.value = 95;
  SendBfoOffset(s.p);  // BFO off: nothing
  EXPECT_EQ(s.radio.Sent(), "");
  EXPECT_EQ(f.lblPorM.caption, "-");
  EXPECT_EQ(s.p.op.BfoOffsetSetting, "095");

  ToggleBfo(s.p);  // on
  EXPECT_TRUE(f.BfoReady);
  EXPECT_EQ(f.cmdBFO.caption, "OFF");
  EXPECT_EQ(f.lblBFOOn.caption, "BFO");
  EXPECT_TRUE(f.vscBFO.enabled);
  EXPECT_EQ(f.txtBFO.text, "-050");
  EXPECT_TRUE(f.requests.bfoOffset);
  SendBfoOffset(s.p);
  EXPECT_EQ(s.radio.Sent(), "B095\n");

  ToggleBfo(s.p);  // off
  EXPECT_FALSE(f.BfoReady);
  EXPECT_EQ(f.cmdBFO.caption, "ON");
  EXPECT_FALSE(f.vscBFO.enabled);
  EXPECT_EQ(s.p.op.BfoOffsetSetting, "100");
  EXPECT_EQ(s.radio.Sent(), "B095\nB100\n");
}

TEST(Speaker, FollowsTheShownStateAndABlankLabelSendsNothing) {
  // "ON" sends "(0" and "OFF" sends "(1". A blank caption sends nothing, yet the request is still
  // cleared so it is not served again.
  const std::pair<const char*, const char*> cases[] = {{"ON", "(0\n"}, {"OFF", "(1\n"}, {"", ""}};
  for (const auto& [shown, wire] : cases) {
    Scenario s;
    s.p.main.lblMute.caption = shown;
    s.p.main.requests.mute = true;
    ToggleSpeaker(s.p);
    EXPECT_FALSE(s.p.main.requests.mute);
    EXPECT_EQ(s.radio.Sent(), wire) << shown;
  }
}

// The answer is read within the call, so the label shows it at once and the side-tone item is no
// longer marked changed.
TEST(SideTone, TogglesAndShowsTheRadiosAnswerAtOnce) {
  Scenario s;
  ScriptedPeer radio;
  radio.Answer("S\n", "S1\n");
  s.AttachRadioPeer(radio);
  ToggleSideTone(s.p);
  EXPECT_EQ(s.radio.Sent(), "S\n");
  EXPECT_EQ(s.p.main.lblSideTone.caption, "ON");
  EXPECT_FALSE(s.p.status[Item::SideTone].changed);
}

// The write goes out without spending any virtual time.
TEST(TestButton, WritesZAtOnce) {
  Scenario s;
  cmdTest_Click(s.p);
  EXPECT_EQ(s.radio.Sent(), "Z\n");
  EXPECT_EQ(s.Elapsed(), 0);
}

// While hidden, replies leave the box as it was. Showing it empties it, and a later reply appears
// with its line end shown as "<".
TEST(DataBox, HiddenItTakesNoRepliesShownItStartsEmpty) {
  Scenario s;
  ScriptedPeer radio;
  radio.AnswerAny("S1\n");
  s.AttachRadioPeer(radio);
  frmQD6250& f = s.p.main;
  f.txtInData.visible = true;
  ToggleDataBox(s.p);
  EXPECT_FALSE(f.txtInData.visible);
  EXPECT_EQ(f.cmdViewInData.caption, "Show Data");
  const std::string before = f.txtInData.text;
  ToggleSideTone(s.p);
  EXPECT_EQ(f.txtInData.text, before);

  ToggleDataBox(s.p);
  EXPECT_TRUE(f.txtInData.visible);
  EXPECT_EQ(f.txtInData.text, "");
  EXPECT_EQ(f.cmdViewInData.caption, "Hide Data");
  ToggleSideTone(s.p);
  EXPECT_EQ(f.txtInData.text, "S1<");
}

}  // namespace
}  // namespace qd::test
