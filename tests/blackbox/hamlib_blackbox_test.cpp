// Black box with Hamlib's own client: the real qd6250 and qd6250-sim, and
// `rigctl` as WSJT-X, fldigi and loggers drive a rig: the TS-2000 and TS-480
// models over the virtual CAT port, and NET rigctl over the network rig port.
// Prints how long each took to open and to run.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdio.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "blackbox/child_process.h"

namespace {

using namespace qd::blackbox;

struct RunResult {
  int status = -1;
  std::string output;
  double seconds = 0;
};

// Runs a shell command line with a time limit; its output and wait status.
RunResult RunShell(const std::string& command) {
  RunResult r;
  const SteadyClock::time_point start = SteadyClock::now();
  FILE* pipe = ::popen(("timeout 30 " + command + " </dev/null 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
  r.status = ::pclose(pipe);
  r.seconds = Since(start);
  return r;
}

bool RigctlInstalled() {
  return RunShell("rigctl --version").status == 0;
}

// A TCP port nobody listens on at the moment.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// rigctl's output without the passband lines (each model reports its own).
std::string WithoutPassbands(const std::string& output) {
  std::string kept;
  std::size_t start = 0;
  bool afterMode = false;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end == std::string::npos ? end : end - start + 1);
    if (!afterMode) kept += line;
    afterMode = line == "LSB\n" || line == "USB\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return kept;
}

class HamlibBlackBox : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = FindBinDir();
    if (bin_.empty()) GTEST_SKIP() << "QD6250_BIN_DIR does not hold qd6250 and qd6250-sim";
    if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (Debian's libhamlib-utils) is not installed";
    ASSERT_TRUE(work_.ok());
    work_.WritePortSetup();
    // Firmware type 2 takes direct commands, so the log shows each mode set.
    sim_ = Child(bin_ / "qd6250-sim",
                 {"--port-dir", work_.Ports(), "--port", "1", "--firmware", "2", "--log",
                  work_.Path() / "sim.log"},
                 work_.Path());
    ASSERT_TRUE(WaitUntil([&] { return fs::is_symlink(work_.Ports() / "COM1"); }, 10))
        << "qd6250-sim did not publish its port";
    // A link left behind by a panel that crashed is replaced.
    fs::create_symlink("/dev/pts/nonexistent", CatLink());
    netPort_ = FreePort();
    panel_ = Child(bin_ / "qd6250",
                   {"--cat-pty", CatLink(), "--rigctld", "127.0.0.1:" + std::to_string(netPort_)},
                   work_.Path());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(CatLink()); }, 20))
        << "the panel did not make its virtual CAT port";
  }

  std::string CatLink() const { return (work_.Path() / "cat").string(); }
  std::string SimLog() const { return ReadFile(work_.Path() / "sim.log"); }

  // The last command the radio obeyed that starts with `code` ("F0707400").
  std::string LastRadioCommand(char code) const {
    std::istringstream log(SimLog());
    std::string line, last;
    while (std::getline(log, line)) {
      std::istringstream fields(line);
      std::string time, command, ignored;
      if (fields >> time >> command && !(fields >> ignored) && command[0] == code) last = command;
    }
    return last;
  }

  // The keying characters the radio obeyed, in order ("UUKKU").
  std::string Keying() const {
    std::istringstream log(SimLog());
    std::string line, keying;
    while (std::getline(log, line)) {
      std::istringstream fields(line);
      std::string time, command, ignored;
      if (fields >> time >> command && !(fields >> ignored) && (command == "K" || command == "U"))
        keying += command;
    }
    return keying;
  }

  // Opens the rig with `target`, then runs the test's commands on it.
  void Drive(const std::string& name, const std::string& target) {
    // The panel answers once the radio has reported; the first open may wait for that.
    RunResult open;
    WaitUntil(
        [&] {
          open = RunShell("rigctl " + target + " f");
          return open.status == 0;
        },
        60);
    ASSERT_EQ(open.status, 0) << open.output;
    // Away from the frequency the test sets, so that the set is carried out.
    // Sets are refused until start-up is over, and queries answer what the
    // radio last reported: repeated until the radio reports it.
    ASSERT_TRUE(WaitUntil(
        [&] {
          RunShell("rigctl " + target + " F 3573000 M LSB 0");
          return WaitUntil(
              [&] { return RunShell("rigctl " + target + " f").output == "3573000\n"; }, 2);
        },
        60))
        << SimLog();

    open = RunShell("rigctl " + target);
    const RunResult run = RunShell("rigctl " + target + " f m F 7074000 M USB 0 f m");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(WithoutPassbands(run.output), "3573000\nLSB\n7074000\nUSB\n") << name;
    std::printf("%-28s open %.3f s, f m F M f m %.3f s\n", name.c_str(), open.seconds, run.seconds);

    // Sets are carried out by the panel's main loop, the newest of each kind,
    // and a fresh client then reads what the radio reports.
    EXPECT_TRUE(WaitUntil(
        [&] { return LastRadioCommand('F') == "F0707400" && LastRadioCommand('M') == "M1"; }, 20))
        << SimLog();
    EXPECT_TRUE(WaitUntil(
        [&] {
          return WithoutPassbands(RunShell("rigctl " + target + " f m").output) == "7074000\nUSB\n";
        },
        5))
        << name;
  }

  // Waits until the panel is past start-up: a set then takes.
  void AwaitPanel(const std::string& target) {
    ASSERT_TRUE(WaitUntil(
        [&] {
          RunShell("rigctl " + target + " F 7074000");
          return WaitUntil(
              [&] { return RunShell("rigctl " + target + " f").output == "7074000\n"; }, 2);
        },
        60))
        << SimLog();
  }

  // Split set by `setSplit`, read back, keyed on VFO B and released back to VFO A.
  void SplitKeysOnVfoB(const std::string& target) {
    AwaitPanel(target);
    const RunResult split = RunShell("rigctl " + target + " S 1 VFOB I 7076000 s i");
    EXPECT_EQ(split.output, "1\nVFOB\n7076000\n");
    const std::size_t before = SimLog().size();
    const RunResult ptt =
        RunShell("sh -c \"(echo 'T 1'; sleep 2; echo 'T 0'; sleep 2) | rigctl " + target + " -\"");
    EXPECT_EQ(ptt.output.find("error"), std::string::npos) << ptt.output;
    const std::string log = SimLog().substr(before);
    const std::size_t toB = log.find("F0707600");
    const std::size_t key = log.find(" K\n", toB);
    const std::size_t release = log.find(" U\n", key);
    const std::size_t toA = log.find("F0707400", release);
    EXPECT_NE(toB, std::string::npos) << log;
    EXPECT_NE(key, std::string::npos) << log;
    EXPECT_NE(toA, std::string::npos) << log;

    // VFO B out of band: the key is refused and the program hears so.
    RunShell("rigctl " + target + " I 6000000");
    const RunResult refused = RunShell("rigctl " + target + " T 1");
    EXPECT_NE(refused.output.find("error"), std::string::npos) << refused.output;
    RunShell("rigctl " + target + " S 0 VFOA");
  }

  fs::path bin_;
  WorkDir work_{"hamlib_blackbox"};
  Child sim_, panel_;
  int netPort_ = 0;
};

TEST_F(HamlibBlackBox, Ts2000ModelOverTheVirtualCatPort) {
  Drive("rigctl -m 2014 (TS-2000)", "-m 2014 -s 4800 -r " + CatLink());
  // The virtual port's link goes with the panel.
  panel_.Signal(SIGTERM);
  ASSERT_TRUE(panel_.WaitExit(10)) << "the panel did not end within 10 s of SIGTERM";
  EXPECT_FALSE(fs::is_symlink(CatLink()));
}

TEST_F(HamlibBlackBox, SplitOverTheVirtualCatPortAndTheNetwork) {
  SplitKeysOnVfoB("-m 2014 -s 4800 -r " + CatLink());
  SplitKeysOnVfoB("-m 2 -r 127.0.0.1:" + std::to_string(netPort_));
}

// A modem program's usual Hamlib settings for a pseudo-terminal, and the
// level a rig-control front end reads: answered at once, no retries.
TEST_F(HamlibBlackBox, ModemSettingsOpenTheVirtualPortAndLevelsAnswerAtOnce) {
  const std::string target = "-m 2014 -s 4800 -r " + CatLink();
  AwaitPanel(target);
  const RunResult unset = RunShell("rigctl " + target + " -C rts_state=Unset,dtr_state=Unset f");
  EXPECT_EQ(unset.output, "7074000\n");
  for (const char* level : {"STRENGTH", "RFPOWER", "AGC", "ATT"}) {
    const RunResult r = RunShell("rigctl " + target + " l " + level);
    EXPECT_EQ(r.status, 0) << level << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << level << r.output;
    std::printf("rigctl -m 2014 l %-9s %.3f s\n", level, r.seconds);
  }
}

TEST_F(HamlibBlackBox, Ts480ModelOverTheVirtualCatPort) {
  Drive("rigctl -m 2028 (TS-480)", "-m 2028 -s 4800 -r " + CatLink());
}

TEST_F(HamlibBlackBox, NetRigctlOverTheNetworkRigPort) {
  const std::string target = "-m 2 -r 127.0.0.1:" + std::to_string(netPort_);
  Drive("rigctl -m 2 (NET rigctl)", target);

  // In band (7.074 MHz) T 1 keys the radio and T 0 releases it while the client stays.
  const std::size_t before = Keying().size();
  const RunResult ptt =
      RunShell("sh -c \"(echo 'T 1'; sleep 3; echo t; echo 'T 0'; sleep 3; echo t) | rigctl " +
               target + " -\"");
  EXPECT_EQ(ptt.status, 0) << ptt.output;
  EXPECT_EQ(ptt.output.find("error"), std::string::npos) << ptt.output;  // rigctl exits 0 anyway
  const std::size_t keyed = ptt.output.find("t 1\n");
  ASSERT_NE(keyed, std::string::npos) << ptt.output;
  EXPECT_NE(ptt.output.find("t 0\n", keyed), std::string::npos) << ptt.output;
  EXPECT_NE(Keying().find('K', before), std::string::npos) << Keying();
}

}  // namespace
