/*
 * Interprets one operator control line and applies it to a SimRadio. The line is split on
 * whitespace. One-word verbs switch the control state or ask for status, help or quit, "signal"
 * takes three more words, and every other verb takes exactly one argument: a frequency, a mode, a
 * number, or on/off for a fault switch. An error result has both flags false and carries its
 * message; a plain success is the default result.
 */
#include "sim/control_lines.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "sim/command_line.h"

namespace qd::sim {
namespace {

std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

ControlResult Error(std::string text) {
  return {false, false, std::move(text)};
}

}  // namespace

std::string ControlHelp() {
  return "local | remote              control state, reported at once\n"
         "freq DDDDDDD                turn the frequency (0160000..2999999)\n"
         "mode 1..4                   turn the mode (USB, LSB, AME, CW)\n"
         "fault on|off                the self test finds a fault\n"
         "silent|slow|garbage|unknown|badfreq|longfreq on|off\n"
         "drop SHARE                  drop this share (0..1) of the answers\n"
         "cut N                       cut the next N answers inside a message\n"
         "flap S                      flip LOCAL/REMOTE every S seconds (0: stop)\n"
         "signal FFFFFFF LEVEL WIDTH  a station on the air (10 Hz digits, 0..21, Hz)\n"
         "signals clear               no stations: the meters read as before\n"
         "status                      show the status report\n"
         "quit                        end the simulator\n";
}

ControlResult ApplyControlLine(SimRadio& radio, std::string_view line, double now) {
  const std::vector<std::string> w = Words(line);
  // A blank or all-whitespace line does nothing and is not an error.
  if (w.empty()) return {};
  const std::string& verb = w[0];
  // A verb that needs an argument, given alone (such as "freq"), is reported as an unknown line.
  if (w.size() == 1) {
    if (verb == "local" || verb == "remote") {
      radio.SetControlState(verb == "remote", now);
      return {};
    }
    if (verb == "status") return {true, false, radio.StatusReport()};
    if (verb == "help") return {true, false, ControlHelp()};
    if (verb == "quit") return {true, true, ""};
    return Error("unknown control line: " + std::string(line));
  }
  if (verb == "signal") {
    const std::optional<SimSignal> signal =
        w.size() == 4 ? SignalSpec(w[1] + " " + w[2] + " " + w[3]) : std::nullopt;
    if (!signal)
      return Error("signal needs FFFFFFF LEVEL WIDTH (0160000..2999999, 0..21, 10..100000 Hz)");
    radio.AddSignal(*signal);
    return {};
  }
  if (verb == "signals" && w.size() == 2 && w[1] == "clear") {
    radio.ClearSignals();
    return {};
  }
  // "signals" with anything other than "clear" falls through: "signals on" reaches the
  // unknown-line branch at the end, "signals x" the on/off message.
  if (w.size() != 2) return Error("unknown control line: " + std::string(line));
  const std::string& arg = w[1];
  if (verb == "freq") {
    if (!radio.TurnFrequency(arg, now)) return Error("freq needs seven digits, 0160000..2999999");
    return {};
  }
  if (verb == "mode") {
    // A letter gives a number far outside 1..4 (for example 'x' - '0' is 72), so TurnMode rejects
    // it.
    if (arg.size() != 1 || !radio.TurnMode(arg[0] - '0', now)) return Error("mode needs 1..4");
    return {};
  }
  if (verb == "drop" || verb == "flap") {
    // -1 marks a failure: a thrown parse error or trailing characters (for "0.5s" only 3 of 4 are
    // used) leave it negative, and both verbs reject negatives.
    double value = -1;
    try {
      std::size_t used = 0;
      value = std::stod(arg, &used);
      if (used != arg.size()) value = -1;
    } catch (const std::exception&) {
    }
    if (verb == "flap") {
      // std::stod reads "inf", so infinity is refused here; 0 stops flapping, since NextFlap has
      // no flip for a period of 0 or less.
      if (value < 0 || std::isinf(value)) return Error("flap needs seconds, 0 or more");
      radio.MutableFaults().flapSeconds = value;
      return {};
    }
    // A share of 0.25 drops every fourth burst through Report's accumulator.
    if (value < 0 || value > 1) return Error("drop needs a share from 0 to 1");
    radio.MutableFaults().dropShare = value;
    return {};
  }
  if (verb == "cut") {
    int n = -1;
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    // The whole argument must be a count: "3x" stops early and "-1" parses but is negative.
    if (ec != std::errc() || end != arg.data() + arg.size() || n < 0)
      return Error("cut needs a count, 0 or more");
    radio.MutableFaults().cutBursts = n;
    return {};
  }
  if (arg != "on" && arg != "off") return Error(verb + " needs on or off");
  const bool on = arg == "on";
  Faults& f = radio.MutableFaults();
  if (verb == "fault") {
    // The test fault lives in the radio state, not in Faults, and shows only when the next self
    // test finishes.
    radio.SetTestFault(on);
  } else if (verb == "silent") {
    f.silent = on;
  } else if (verb == "slow") {
    f.slow = on;
  } else if (verb == "garbage") {
    f.garbageLine = on;
  } else if (verb == "unknown") {
    f.unknownCode = on;
  } else if (verb == "badfreq") {
    f.malformedFreq = on;
  } else if (verb == "longfreq") {
    f.longFreq = on;
  } else {
    return Error("unknown control line: " + std::string(line));
  }
  return {};
}

}  // namespace qd::sim
