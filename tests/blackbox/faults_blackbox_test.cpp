// Black box under faults: the real qd6250 (offscreen) against qd6250-sim on a
// pseudo-terminal. The radio unplugged (the simulator killed, its pty gone)
// and plugged back in on the same port: the panel keeps running and answering
// station software, then reopens the port and sets the radio up by itself.
// The panel killed outright while it saves its settings on SIGTERM: the file
// is always the old one or the new one, whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "blackbox/child_process.h"

namespace {

using namespace qd::blackbox;

// The trace's lines from the first one holding `from` on (none when absent).
std::string TraceFrom(const std::string& trace, const std::string& from) {
  const size_t at = trace.find(from);
  return at == std::string::npos ? std::string() : trace.substr(at);
}

// One question to the panel's virtual CAT port, as a logger asks it; the
// answer up to its ";" within `seconds`, or "".
std::string AskCat(const fs::path& link, const std::string& query, double seconds) {
  const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return "";
  termios t{};
  if (::tcgetattr(fd, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
  }
  std::string answer;
  if (::write(fd, query.data(), query.size()) == static_cast<ssize_t>(query.size())) {
    const SteadyClock::time_point start = SteadyClock::now();
    while (answer.find(';') == std::string::npos && Since(start) < seconds) {
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, 100);
      char buffer[64];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) answer.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return answer.substr(0, answer.find(';') + 1);
}

class FaultsBlackBox : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = FindBinDir();
    if (bin_.empty()) GTEST_SKIP() << "QD6250_BIN_DIR does not hold qd6250 and qd6250-sim";
    ASSERT_TRUE(work_.ok());
    work_.WritePortSetup();
  }

  // The simulated radio on COM1, logging the commands it reads to `log`.
  void StartSim(const std::string& log) {
    simLog_ = work_.Path() / log;
    sim_ = Child(bin_ / "qd6250-sim",
                 {"--port-dir", work_.Ports(), "--port", "1", "--firmware", "3", "--log", simLog_},
                 work_.Path());
    ASSERT_TRUE(WaitUntil(
        [&] {
          std::error_code e;
          return fs::exists(work_.Ports() / "COM1", e);  // a live link, not a stale one
        },
        10))
        << "qd6250-sim did not publish its port";
  }

  void StartPanel(std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--trace", Trace().string()});
    panel_ = Child(bin_ / "qd6250", args, work_.Path());
  }

  fs::path Trace() const { return work_.Path() / "trace.txt"; }
  std::vector<std::string> SimCommands() const { return LoggedCommands(ReadFile(simLog_)); }

  // The radio was set up for REMOTE (G00 ends it) and then kept in sync.
  bool SetUpAndSyncing() const {
    const std::vector<std::string> c = SimCommands();
    const auto setUp = std::find(c.begin(), c.end(), "G00");
    return setUp != c.end() && std::count(setUp, c.end(), "U") >= 2;
  }

  fs::path bin_;
  WorkDir work_{"faults_blackbox"};
  fs::path simLog_;
  Child sim_, panel_;
};

TEST_F(FaultsBlackBox, TheRadioUnpluggedAndBackIsTakenUpAgainByItself) {
  const fs::path cat = work_.Path() / "cat-link";
  StartSim("sim1.log");
  StartPanel({"--cat-pty", cat.string()});
  ASSERT_TRUE(WaitUntil([&] { return SetUpAndSyncing(); }, 60))
      << "the panel never took the radio:\n"
      << ReadFile(simLog_);

  for (int unplug = 1; unplug <= 2; ++unplug) {
    SCOPED_TRACE("unplug " + std::to_string(unplug));
    const std::string lostMark = "RADIO EVENT 1100";  // the device-lost event
    const size_t lostBefore = ReadFile(Trace()).size();
    // An unplugged adapter's device node goes with it. The link goes first: the
    // freed pseudo-terminal's number is soon another test's, and a stale link
    // would lead the panel to that test's radio.
    fs::remove(work_.Ports() / "COM1");
    sim_.Signal(SIGKILL);
    ASSERT_TRUE(sim_.WaitExit(10));
    ASSERT_TRUE(WaitUntil(
        [&] { return ReadFile(Trace()).find(lostMark, lostBefore) != std::string::npos; }, 30))
        << "the panel never noticed the port going:\n"
        << ReadFile(Trace()).substr(lostBefore);

    // Unplugged for a while: the panel runs on and station software is answered.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_FALSE(panel_.WaitExit(0)) << "the panel ended while the radio was away";
    std::string answer;
    EXPECT_TRUE(WaitUntil(
        [&] {
          answer = AskCat(cat, "FA;", 2);
          return answer.size() == 14 && answer.starts_with("FA");
        },
        30))
        << "CAT answer while unplugged: '" << answer << "'";
    const std::string whileAway = ReadFile(Trace()).substr(lostBefore);
    EXPECT_EQ(TraceFrom(whileAway, lostMark).find("RADIO TX"), std::string::npos)
        << "the panel wrote to a port it had lost:\n"
        << whileAway;

    // Plugged back in on the same port name: reopened and set up again.
    StartSim("sim" + std::to_string(unplug + 1) + ".log");
    ASSERT_TRUE(WaitUntil([&] { return SetUpAndSyncing(); }, 60))
        << "the panel never took the radio back:\n"
        << ReadFile(simLog_) << "\ntrace since the loss:\n"
        << TraceFrom(ReadFile(Trace()).substr(lostBefore), lostMark);
    EXPECT_EQ(SimCommands().front(), "?") << "set-up starts by asking for the status";
    const std::string after = TraceFrom(ReadFile(Trace()).substr(lostBefore), lostMark);
    const size_t reopened = after.find("RADIO OPEN COM1");
    ASSERT_NE(reopened, std::string::npos) << after;
    EXPECT_NE(after.find("RADIO RX", reopened), std::string::npos) << after;
  }

  panel_.Signal(SIGTERM);
  const std::optional<int> status = panel_.WaitExit(15);
  ASSERT_TRUE(status) << "the panel did not end within 15 s of SIGTERM";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

// The settings as the test writes them: six lines and a seventh the panel never writes.
const std::string kOldIni = "1200\r\n900\r\n1234567\r\nLSB\r\nSplit Off\r\nOFF\r\nold file\r\n";

bool WholeNewIni(const std::string& ini) {
  return std::count(ini.begin(), ini.end(), '\n') == 6 && ini.ends_with("\r\n") &&
         ini.find("\r\n1234567\r\n") != std::string::npos &&
         ini.find("old file") == std::string::npos;
}

std::vector<std::string> StrayTemporaries(const fs::path& dir) {
  std::vector<std::string> strays;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename();
    if (name.starts_with("QD6250ini.txt.")) strays.push_back(name);
  }
  return strays;
}

// The panel's own wire trace shows the radio set up (G00 ends it) and synced since.
bool TraceSetUpAndSyncing(const std::string& trace) {
  const std::string since = TraceFrom(trace, "RADIO TX G00");
  size_t syncs = 0;
  for (size_t at = since.find("RADIO TX U"); at != std::string::npos;
       at = since.find("RADIO TX U", at + 1))
    ++syncs;
  return syncs >= 1;
}

TEST_F(FaultsBlackBox, KilledWhileSavingOnShutdownLeavesTheOldOrTheNewFileWhole) {
  StartSim("sim.log");
  const fs::path ini = work_.Path() / "QD6250ini.txt";
  const fs::path stray = work_.Path() / "QD6250ini.txt.Stray1";

  // Runs the panel until it works the radio, then sends SIGTERM; the panel
  // saves at its next yield. The file's identity at the time of the signal.
  auto runToShutdown = [&]() -> ino_t {
    std::ofstream(ini, std::ios::binary) << kOldIni;
    fs::remove(Trace());
    StartPanel();
    EXPECT_TRUE(WaitUntil([&] { return TraceSetUpAndSyncing(ReadFile(Trace())); }, 60))
        << "the panel did not take the radio:\n"
        << ReadFile(Trace());
    struct stat st {};
    ::stat(ini.c_str(), &st);
    panel_.Signal(SIGTERM);
    return st.st_ino;
  };

  // First a whole shutdown, with a temporary left beside the file as a kill
  // can leave one: it is never read (the VFO B digits come from the real
  // file), and the time the save lands after the signal is measured.
  std::ofstream(stray, std::ios::binary) << "1200\r\n900\r\n7654321\r\nUSB\r\nSplit On\r\nOFF\r\n";
  const ino_t oldFile = runToShutdown();
  const SteadyClock::time_point signalled = SteadyClock::now();
  double savedAfter = 0;
  while (Since(signalled) < 15) {
    struct stat st {};
    if (::stat(ini.c_str(), &st) == 0 && st.st_ino != oldFile) break;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  savedAfter = Since(signalled);
  const std::optional<int> status = panel_.WaitExit(15);
  ASSERT_TRUE(status) << "the panel did not end within 15 s of SIGTERM";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
  ASSERT_TRUE(WholeNewIni(ReadFile(ini))) << ReadFile(ini);
  EXPECT_TRUE(fs::exists(stray));
  fs::remove(stray);

  // Then killed at moments around that time, before, during and after the save.
  int olds = 0, news = 0;
  const double fractions[] = {0, 0.5, 0.8, 0.9, 0.95, 1.0, 1.05, 1.1, 1.5, 2};
  for (const double fraction : fractions) {
    const auto delay = std::chrono::microseconds(static_cast<long>(savedAfter * fraction * 1e6));
    SCOPED_TRACE("SIGKILL " + std::to_string(delay.count()) + " us after SIGTERM");
    runToShutdown();
    std::this_thread::sleep_for(delay);
    panel_.Signal(SIGKILL);
    ASSERT_TRUE(panel_.WaitExit(10)) << "the panel did not die";

    const std::string left = ReadFile(ini);
    if (left == kOldIni) {
      ++olds;
    } else {
      ++news;
      EXPECT_TRUE(WholeNewIni(left)) << "a torn file:\n" << left;
    }
  }
  const std::vector<std::string> strays = StrayTemporaries(work_.Path());
  std::cout << "save landed " << savedAfter * 1e3 << " ms after SIGTERM; " << std::size(fractions)
            << " kills around it: old file whole " << olds << ", new file whole " << news
            << ", temporaries left beside it " << strays.size() << "\n";
}

}  // namespace
