// The whole panel on the real Qt front against the simulated radio in virtual
// time: start-up and the window it leaves, and the radio's channels loaded
// through the Channels dialog, and the panel with its radio heard, silent and
// its port gone (all saved as screenshots).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "gui_fixture.h"
#include "loop/startup.h"
#include "platform/errors.h"
#include "support/sim_peer.h"

namespace qd::test {
namespace {

struct RunEnd {};

// Qt windowing on virtual time: an idle pump moves the clock to the radio's
// next reply instead of sleeping, and the run ends at a chosen time.
class VirtualTimeWindowing : public gui::QtWindowing {
 public:
  VirtualTimeWindowing(VirtualClock& clock, FakeSerialPort& port, double endAt)
      : clock_(clock), port_(port), endAt_(endAt) {}
  // Called at every pump, as an operator's hand on the widgets.
  std::function<void()> onPump;

  void Pump(ActionQueue& queue, double maxWaitSeconds, std::span<const int>) override {
    if (clock_.Now() >= endAt_) throw RunEnd{};
    if (onPump) onPump();
    gui::QtWindowing::Pump(queue, 0, {});
    if (!queue.Empty()) return;
    double until = clock_.Now() + maxWaitSeconds;
    if (auto due = port_.NextDue()) until = std::min(until, std::max(*due, clock_.Now()));
    clock_.AdvanceTo(std::min(until, endAt_));
  }

 private:
  VirtualClock& clock_;
  FakeSerialPort& port_;
  double endAt_;
};

// The whole panel on the simulated radio (firmware type 3) on COM1, run in
// virtual time for a number of seconds.
struct VirtualRun {
  explicit VirtualRun(double seconds) : windowing(clock, radio, start + seconds) {
    radio.AttachPeer(&peer);
    p.portPresent = [](int n) { return n == 1; };
    windowing.Attach(p);
  }
  VirtualClock clock;
  FakeSerialPort radio{clock};
  FakeSerialPort cat{clock};
  SimPeer peer{{.firmwareType = 3}};
  const double start = clock.Now();
  VirtualTimeWindowing windowing;
  Program p{clock, windowing, radio, cat};
};

class PanelRun : public ::testing::Test {
 protected:
  PanelRun() {
    EnsureApplication();
    // Its own working folder and lock folder: nothing of a real run is touched.
    dir_ = QDir::temp().filePath("qd6250-gui-panel-run-" + QString::number(::getpid()));
    QDir().mkpath(dir_);
    previous_ = QDir::currentPath();
    QDir::setCurrent(dir_);
    qputenv("XDG_RUNTIME_DIR", dir_.toUtf8());
    QFile f("PortSetup.txt");
    if (f.open(QIODevice::WriteOnly)) f.write("1\r\n9600 ,O,7,1\r\ncomNone\r\n0\r\n");
  }
  ~PanelRun() override {
    QDir::setCurrent(previous_);
    QDir(dir_).removeRecursively();
  }
  QString dir_;
  QString previous_;
};

TEST_F(PanelRun, StartUpPaintsTheRemotePanel) {
  VirtualRun run(20.0);

  EXPECT_THROW(form_Load(run.p), RunEnd);
  run.windowing.Repaint();

  auto find = [&](const char* name) { return run.windowing.mainView()->findChild<QWidget*>(name); };
  EXPECT_EQ(qobject_cast<QLabel*>(find("lblREMOTE"))->text(), "REMOTE");
  std::string digits;
  for (int i = 0; i < 7; ++i)
    digits += qobject_cast<QPushButton*>(find(("cmdF(" + std::to_string(i) + ")").c_str()))
                  ->text()
                  .toStdString();
  EXPECT_EQ("F" + digits, run.p.status.Text(vocab::Item::Freq));
  EXPECT_TRUE(find("cmdXmit")->isEnabled());
  EXPECT_EQ(run.windowing.mainView()->windowTitle().toStdString(), run.p.link.ProgramTitle);
  const QString shot = QString::fromStdString(ScreenshotFolder() + "/main_window_running.png");
  EXPECT_TRUE(run.windowing.mainView()->grab().save(shot));
}

TEST_F(PanelRun, ChannelsLoadedThroughTheDialogFillItsList) {
  // Start-up, then a hundred channel queries, most unanswered.
  VirtualRun run(160.0);
  bool menuChosen = false;
  bool loadClicked = false;
  run.windowing.onPump = [&] {
    if (!menuChosen && run.clock.Now() > run.start + 12) {
      menuChosen = true;
      run.windowing.mainView()->findChild<QAction*>("mnuChannelSetup")->trigger();
    }
    QWidget* dialog = run.windowing.View("frmChannelSetup");
    if (dialog && !loadClicked) {
      loadClicked = true;
      dialog->findChild<QPushButton*>("cmdLoad")->click();
    }
  };

  EXPECT_THROW(form_Load(run.p), RunEnd);
  run.windowing.Repaint();

  QWidget* dialog = run.windowing.View("frmChannelSetup");
  ASSERT_NE(dialog, nullptr);
  auto* list = dialog->findChild<QListWidget*>("lsbChList");
  ASSERT_NE(list, nullptr);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  EXPECT_EQ(shown, QStringList({"00   1.90000 MHz  LSB", "01   3.71500 MHz  LSB",
                                "05  14.23000 MHz  USB", "12  21.20000 MHz  CW"}));
  EXPECT_TRUE(dialog->findChild<QPushButton*>("cmdStore")->isEnabled());
  const QString shot = QString::fromStdString(ScreenshotFolder() + "/channels_loaded.png");
  EXPECT_TRUE(dialog->grab().save(shot));
}

// The three states an operator must tell apart at a glance, saved for the
// manual: the radio heard, silent, and its port gone.
TEST_F(PanelRun, NormalSilentAndLostStatesAsTheOperatorSeesThem) {
  VirtualRun run(32.0);
  bool unplugged = false;
  run.p.portPresent = [&unplugged](int n) { return n == 1 && !unplugged; };
  struct Shot {
    double at;
    const char* file;
    const char* comStat;
    bool taken = false;
    std::string seen;
  };
  Shot shots[] = {{14, "panel_normal.png", "Com OK", false, ""},
                  {21, "panel_radio_silent.png", "No Com", false, ""},
                  {30, "panel_port_lost.png", "No Com", false, ""}};
  bool silenced = false, lost = false;
  run.windowing.onPump = [&] {
    const double t = run.clock.Now() - run.start;
    if (!silenced && t > 15) {
      silenced = true;
      run.peer.Radio().MutableFaults().silent = true;
    }
    if (!lost && t > 24) {
      lost = true;
      unplugged = true;
      run.peer.Radio().MutableFaults().silent = false;
      run.radio.SetOpenablePorts({});
      run.radio.LoseDevice(run.clock.Now());
    }
    for (Shot& s : shots) {
      if (s.taken || t < s.at) continue;
      s.taken = true;
      run.windowing.Repaint();
      auto* label = run.windowing.mainView()->findChild<QLabel*>("lblComStat");
      s.seen = label->text().toStdString();
      EXPECT_TRUE(run.windowing.mainView()->grab().save(
          QString::fromStdString(ScreenshotFolder() + "/" + s.file)));
    }
  };

  EXPECT_THROW(form_Load(run.p), RunEnd);
  for (const Shot& s : shots) {
    EXPECT_TRUE(s.taken) << s.file;
    EXPECT_EQ(s.seen, s.comStat) << s.file;
  }
}

}  // namespace
}  // namespace qd::test
