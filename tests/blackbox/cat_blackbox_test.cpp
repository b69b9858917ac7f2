// Black box: the real qd6250 (offscreen) with qd6250-sim on one
// pseudo-terminal and a logger on another, published in a port folder. The
// logger reads and sets the radio's frequency and mode over the CAT port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "blackbox/child_process.h"

namespace {

using namespace qd::blackbox;

// The logger's end of the CAT line: a raw pty published as a port link.
class LoggerLine {
 public:
  explicit LoggerLine(const fs::path& link) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (!name) return;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);  // no hang-up between users
    termios t{};
    if (slave_ < 0 || tcgetattr(slave_, &t) != 0) return;
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    ok_ = ::symlink(name, link.c_str()) == 0;
  }
  ~LoggerLine() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return ok_; }

  void Send(const std::string& text) {
    char drain[256];
    while (::read(master_, drain, sizeof drain) > 0) {
    }
    ASSERT_EQ(::write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    asked_ = text.substr(0, 2);
  }

  // The first answer to the last command sent (up to its ";") within
  // `seconds`, or "". A late answer to an earlier query is passed over, as a
  // logger matches answers by their command.
  std::string Answer(double seconds) {
    std::string pending;
    const SteadyClock::time_point start = SteadyClock::now();
    while (Since(start) < seconds) {
      for (std::size_t end; (end = pending.find(';')) != std::string::npos;) {
        const std::string answer = pending.substr(0, end + 1);
        pending.erase(0, end + 1);
        if (answer.starts_with(asked_)) return answer;
      }
      pollfd p{master_, POLLIN, 0};
      ::poll(&p, 1, 100);
      char buffer[256];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) pending.append(buffer, n);
    }
    return "";
  }

  // Asks until the answer is `wanted` or `seconds` pass; the last answer.
  std::string AskUntil(const std::string& query, const std::string& wanted, double seconds) {
    std::string answer;
    const SteadyClock::time_point start = SteadyClock::now();
    while (Since(start) < seconds) {
      Send(query);
      answer = Answer(1.0);
      if (answer == wanted) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return answer;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  bool ok_ = false;
  std::string asked_;
};

class CatBlackBox : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = FindBinDir();
    if (bin_.empty()) GTEST_SKIP() << "QD6250_BIN_DIR does not hold qd6250 and qd6250-sim";
    ASSERT_TRUE(work_.ok());
    work_.WritePortSetup();
    std::ofstream(work_.Path() / "CATSetup.txt") << "2\r\n4800,N, 8, 1\r\ncomNone\r\nKenwood\r\n";
  }

  std::string SimLog() const { return ReadFile(work_.Path() / "sim.log"); }

  fs::path bin_;
  WorkDir work_{"cat_blackbox"};
  Child sim_, panel_;
};

TEST_F(CatBlackBox, LoggerReadsAndSetsFrequencyAndMode) {
  sim_ = Child(bin_ / "qd6250-sim",
               {"--port-dir", work_.Ports(), "--port", "1", "--firmware", "3", "--log",
                work_.Path() / "sim.log"},
               work_.Path());
  ASSERT_TRUE(WaitUntil([&] { return fs::is_symlink(work_.Ports() / "COM1"); }, 10))
      << "qd6250-sim did not publish its port";
  LoggerLine logger(work_.Ports() / "COM2");
  ASSERT_TRUE(logger.ok());
  panel_ = Child(bin_ / "qd6250", {}, work_.Path());

  // The radio leaves the bench on 7125.00 kHz LSB.
  ASSERT_EQ(logger.AskUntil("FA;", "FA00007125000;", 60), "FA00007125000;");
  logger.Send("MD;");
  EXPECT_EQ(logger.Answer(5), "MD1;");

  // Queries are answered from the radio's first report on; a set is taken
  // only once start-up is over (one sent before is dropped): sent again until
  // the radio reports it.
  std::string tuned;
  const SteadyClock::time_point tuning = SteadyClock::now();
  while (tuned != "FA00014070000;" && Since(tuning) < 60) {
    logger.Send("FA00014070000;");
    tuned = logger.AskUntil("FA;", "FA00014070000;", 2);
  }
  EXPECT_EQ(tuned, "FA00014070000;");
  logger.Send("MD2;");
  EXPECT_EQ(logger.AskUntil("MD;", "MD2;", 10), "MD2;");
  logger.Send("IF;");
  EXPECT_EQ(logger.Answer(1.5), "");
  EXPECT_NE(SimLog().find("F1407000"), std::string::npos) << SimLog();

  // The panel ends cleanly on SIGTERM.
  panel_.Signal(SIGTERM);
  const std::optional<int> status = panel_.WaitExit(10);
  ASSERT_TRUE(status) << "the panel did not end within 10 s of SIGTERM";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// The trace's lines at or after byte `from`, each as its time of day in
// seconds and its text after the time ("RADIO TX U").
std::vector<std::pair<double, std::string>> TraceLines(const std::string& trace, std::size_t from) {
  std::vector<std::pair<double, std::string>> lines;
  std::istringstream in(trace.substr(from));
  std::string line;
  while (std::getline(in, line)) {
    int h = 0, m = 0, s = 0, ms = 0;
    if (line.size() < 13 || std::sscanf(line.c_str(), "%d:%d:%d.%d", &h, &m, &s, &ms) != 4)
      continue;
    lines.push_back({h * 3600.0 + m * 60 + s + ms / 1000.0, line.substr(13)});
  }
  return lines;
}

TEST_F(CatBlackBox, LineEndsOutOfRangeSetsAndAQueryDuringASync) {
  sim_ = Child(bin_ / "qd6250-sim",
               {"--port-dir", work_.Ports(), "--port", "1", "--firmware", "3", "--log",
                work_.Path() / "sim.log"},
               work_.Path());
  ASSERT_TRUE(WaitUntil([&] { return fs::is_symlink(work_.Ports() / "COM1"); }, 10));
  LoggerLine logger(work_.Ports() / "COM2");
  ASSERT_TRUE(logger.ok());
  const fs::path trace = work_.Path() / "trace.txt";
  panel_ = Child(bin_ / "qd6250", {"--trace", trace}, work_.Path());
  ASSERT_EQ(logger.AskUntil("FA;\r", "FA00007125000;", 60), "FA00007125000;");

  // Commands ended by ";" and a line end, as many loggers send them, all answered.
  const std::pair<const char*, const char*> lineEnds[] = {
      {"\r", "CR"}, {"\n", "LF"}, {"\r\n", "CR LF"}};
  for (const auto& [end, name] : lineEnds) {
    logger.Send(std::string("FA;") + end);
    EXPECT_EQ(logger.Answer(5), "FA00007125000;") << name;
    logger.Send(std::string("MD;") + end);
    EXPECT_EQ(logger.Answer(5), "MD1;") << name;
  }

  // Frequencies the radio cannot take reach nothing.
  for (const char* set : {"FA00035000000;\r", "FA00000050000;\r", "FA00000000000;\r"}) {
    logger.Send(set);
    logger.Send("FA;\r");
    EXPECT_EQ(logger.Answer(5), "FA00007125000;") << set;
  }
  for (const char* sent : {"F3500000", "F0005000", "F0000000"})
    EXPECT_EQ(SimLog().find(sent), std::string::npos) << sent;

  // A query that comes while the panel pauses after a sync (0.2 s, for the
  // radio's answer) is answered inside that pause.
  int inside = 0;
  for (int attempt = 0; attempt < 10 && inside < 3; ++attempt) {
    const std::size_t from = ReadFile(trace).size();
    ASSERT_TRUE(WaitUntil(
        [&] { return ReadFile(trace).find("RADIO TX U", from) != std::string::npos; }, 5));
    logger.Send("FA;");
    ASSERT_EQ(logger.Answer(5), "FA00007125000;");
    std::optional<double> sync, query, answer;
    // The trace line of the answer may land a moment after the answer itself.
    ASSERT_TRUE(WaitUntil(
        [&] {
          sync = query = answer = std::nullopt;
          for (const auto& [time, text] : TraceLines(ReadFile(trace), from)) {
            if (!sync && text == "RADIO TX U") sync = time;
            if (sync && !query && text == "CAT RX FA;") query = time;
            if (query && !answer && text.starts_with("CAT TX ")) answer = time;
          }
          return sync && query && answer;
        },
        2));
    // A query late in the pause could be answered after it on a loaded
    // machine without anything being wrong: only early ones tell.
    if (*query >= *sync + 0.1) continue;
    ++inside;
    EXPECT_LT(*answer, *sync + 0.2) << "sync " << *sync << " query " << *query;
  }
  EXPECT_GT(inside, 0) << "no query landed inside a sync's pause";
}

}  // namespace
