/*
 * Parses the simulator's command line into ToolOptions. ParseCommandLine walks the arguments once:
 * a bare switch sets a flag, and any other argument starting with "--" takes the next argument as
 * its value, checked by Number, Whole or ChannelSpec before it is stored. The first bad argument
 * stops parsing, with its message in result.error. A repeated option overwrites the earlier value,
 * except --channel, whose entries accumulate. Usage returns the help text for the same options.
 */
#include "sim/command_line.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/port_paths.h"
#include "state/vocabulary.h"

namespace qd::sim {
namespace {

// A non-negative decimal that uses the whole string: "1.5x" stops at 3 of 4 characters and is
// refused. stod throws on text without a number or on a value out of range, and that is caught
// here as a refusal. "nan" fails the test v >= 0, but "inf" passes it.
std::optional<double> Number(const std::string& text) {
  try {
    std::size_t used = 0;
    const double v = std::stod(text, &used);
    if (used == text.size() && v >= 0) return v;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// An int spanning the whole string: from_chars takes no leading blank or '+', so "+3" and "" are
// refused, while "-3" parses and is left to the callers' range checks. A value too large for int
// gives an error code and is refused.
std::optional<int> Whole(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// "NN,FFFFFFF,M": channel 0..99 (one or two digits), seven frequency digits in
// the radio's range, mode 1..4.
std::optional<StartChannel> ChannelSpec(const std::string& text) {
  // When there is no first comma, second stays npos, so one test covers both missing commas.
  const std::size_t first = text.find(',');
  const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos) return std::nullopt;
  // Example: "05,1420000,1" gives first 2 and second 10, so number "05", digits "1420000" and mode
  // "1".
  const std::string number = text.substr(0, first);
  const std::string digits = text.substr(first + 1, second - first - 1);
  // At most two characters, so "005" is refused even though it would parse as 5.
  if (number.size() > 2) return std::nullopt;
  const auto channel = Whole(number);
  // The mode is everything after the second comma; a third comma makes Whole fail.
  const auto mode = Whole(text.substr(second + 1));
  // The channel and mode bounds come from kChannelCount and kModeCount; InFrequencyRange checks
  // the frequency digits.
  if (!channel || *channel < 0 || *channel >= kChannelCount || !InFrequencyRange(digits) || !mode ||
      *mode < 1 || *mode > kModeCount)
    return std::nullopt;
  return StartChannel{*channel, StoredChannel{digits, *mode}};
}

}  // namespace

std::string Usage() {
  return "Usage: qd6250-sim [options]\n"
         "A simulated QD-6250 radio on a pseudo-terminal, published as DIR/COM<N>.\n"
         "\n"
         "  --firmware 1|2|3    firmware type (default 1)\n"
         "  --port-dir DIR      port folder (default $QD6250_PORT_DIR, else ports)\n"
         "  --port N            port number 1..16, the link DIR/COM<N> (default 1)\n"
         "  --baud B            line speed for the reply timing (default 9600)\n"
         "  --local             start in LOCAL (front panel) control\n"
         "  --channel NN,FFFFFFF,M\n"
         "                      store channel NN (00..99) at start: frequency digits in\n"
         "                      10 Hz (0160000..2999999), mode 1 USB 2 LSB 3 AM 4 CW;\n"
         "                      repeat for more channels\n"
         "  --latency MS        delay before a reply leaves (default 20)\n"
         "  --log FILE          write every command received, with its time\n"
         "  --warmup S          amplifier warm-up time (default 3)\n"
         "  --tune-time S       amplifier tune time (default 2)\n"
         "  --test-time S       self-test time (default 2)\n"
         "  --test-fault        the self test finds a fault\n"
         "  --fault-code DDD    the fault's result code (default 123)\n"
         "faults:\n"
         "  --silent            answer nothing\n"
         "  --slow              answer about a second late\n"
         "  --drop SHARE        drop this share (0..1) of the answers\n"
         "  --cut N             cut the next N answers inside a message\n"
         "  --flap S            flip between LOCAL and REMOTE every S seconds\n"
         "  --garbage           start every answer with a line of noise\n"
         "  --unknown-code      end every answer with a message of an unknown code\n"
         "  --bad-freq          frequency messages with six digits\n"
         "  --long-freq         frequency messages with eight digits\n"
         "  --help              this text\n"
         "\n"
         "Control lines on standard input change the radio while it runs:\n"
         "  local | remote | freq DDDDDDD | mode 1..4 | fault on|off |\n"
         "  silent|slow|garbage|unknown|badfreq|longfreq on|off | drop SHARE | cut N |\n"
         "  flap S |\n"
         "  status | help | quit\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  ToolOptions& o = result.options;
  // fail stores the message and returns the result, so options parsed before the error are still
  // in result.options.
  auto fail = [&result](std::string text) {
    result.error = std::move(text);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Switches without a value.
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "--local") {
      o.sim.remote = false;
      continue;
    }
    // The switch picks which flag to set; nullptr means the argument is not a bare switch.
    bool* flag = a == "--test-fault"     ? &o.testFault
                 : a == "--silent"       ? &o.faults.silent
                 : a == "--slow"         ? &o.faults.slow
                 : a == "--garbage"      ? &o.faults.garbageLine
                 : a == "--unknown-code" ? &o.faults.unknownCode
                 : a == "--bad-freq"     ? &o.faults.malformedFreq
                 : a == "--long-freq"    ? &o.faults.longFreq
                                         : nullptr;
    if (flag) {
      *flag = true;
      continue;
    }
    // Options with a value.
    if (a.rfind("--", 0) != 0) return fail("unexpected argument: " + a);
    // A value option given last, with nothing after it, fails here.
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    // The ++i consumes the value so the loop does not read it as an option; a value may itself
    // begin with "--", so "--log --silent" logs to a file named "--silent".
    const std::string& v = args[++i];
    if (a == "--firmware") {
      auto n = Whole(v);
      if (!n || *n < 1 || *n > 3) return fail("--firmware must be 1, 2 or 3");
      o.sim.firmwareType = *n;
    } else if (a == "--port-dir") {
      if (v.empty()) return fail("--port-dir needs a folder");
      o.portDir = v;
    } else if (a == "--port") {
      auto n = Whole(v);
      if (!n || *n < kLowestPortNumber || *n > kHighestPortNumber)
        return fail("--port must be 1..16");
      o.port = *n;
    } else if (a == "--baud") {
      auto n = Whole(v);
      if (!n || *n <= 0) return fail("--baud must be a positive whole number");
      o.sim.baud = *n;
    } else if (a == "--latency") {
      auto n = Number(v);
      if (!n) return fail("--latency must be milliseconds, 0 or more");
      // Milliseconds become seconds: the default 20 ms is 0.02.
      o.sim.latency = *n / 1000.0;
    } else if (a == "--channel") {
      auto c = ChannelSpec(v);
      if (!c)
        return fail("--channel must be NN,FFFFFFF,M (channel 00..99, 0160000..2999999, mode 1..4)");
      // Each --channel adds an entry; a repeated channel number is added again rather than
      // replacing the earlier entry.
      o.channels.push_back(*c);
    } else if (a == "--log") {
      o.logFile = v;
    } else if (a == "--warmup" || a == "--tune-time" || a == "--test-time") {
      auto n = Number(v);
      if (!n) return fail(a + " must be seconds, 0 or more");
      (a == "--warmup"      ? o.sim.warmUpTime
       : a == "--tune-time" ? o.sim.tuneTime
                            : o.sim.testTime) = *n;
    } else if (a == "--fault-code") {
      // The value gets a leading 'X' so that the letter-plus-digits checker can test it for
      // exactly three digits.
      if (!vocab::IsCodeWithDigits("X" + v, 'X', 3))
        return fail("--fault-code must be three digits");
      o.sim.faultCode = v;
    } else if (a == "--drop") {
      auto n = Number(v);
      // Number already refuses negatives; only the upper bound of 1 remains to check.
      if (!n || *n > 1) return fail("--drop must be a share from 0 to 1");
      o.faults.dropShare = *n;
    } else if (a == "--flap") {
      auto n = Number(v);
      // Number accepts "inf", so infinity is refused here; 0 means no flapping.
      if (!n || std::isinf(*n)) return fail("--flap must be seconds, 0 (off) or more");
      o.faults.flapSeconds = *n;
    } else if (a == "--cut") {
      auto n = Whole(v);
      if (!n || *n < 0) return fail("--cut must be a count, 0 or more");
      o.faults.cutBursts = *n;
    } else {
      return fail("unknown option: " + a);
    }
  }
  // Reached only when every argument was accepted; error is then left untouched.
  return result;
}

}  // namespace qd::sim
