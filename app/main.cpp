// The panel's entry point: real serial ports (optionally traced), the real
// clock, Qt windowing and the one Program; start-up runs the main loop, and
// ending the program unwinds back here as ProgramEnd.
#include <QApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/command_line.h"
#include "gui/qt_windowing.h"
#include "loop/startup.h"
#include "platform/errors.h"
#include "platform/install_paths.h"
#include "platform/port_paths.h"
#include "platform/posix_net_server.h"
#include "platform/posix_serial_port.h"
#include "platform/real_clock.h"
#include "platform/wire_trace.h"
#include "program/program.h"

namespace {

// The self-pipe. The windowing watches the read end, [0], and the signal handler writes to the
// write end, [1]. Both stay -1 unless pipe2 succeeds.
int signalPipe[2] = {-1, -1};

// Only writes a byte: the main loop's yield sees it and runs the shutdown.
void OnSignal(int) {
  // The handler saves and restores errno because write can change it under whatever code the
  // signal interrupted.
  const int saved = errno;
  const char byte = 1;
  // The result is ignored. With a non-blocking pipe, a failed write means the pipe is already full
  // of bytes, so the read end still wakes the loop.
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

bool InstallSignalPipe() {
  // O_NONBLOCK keeps the handler from blocking on a full pipe, and O_CLOEXEC keeps both
  // descriptors out of any program this one starts.
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  // SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
  sa.sa_flags = SA_RESTART;
  return ::sigaction(SIGINT, &sa, nullptr) == 0 && ::sigaction(SIGTERM, &sa, nullptr) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Help and the version need no display, so they are answered before Qt starts.
  const std::vector<std::string> given(argv + 1, argv + argc);
  const qd::gui::CommandLine early = qd::gui::ParseCommandLine(given);
  if (early.help) {
    std::fputs(qd::gui::kUsage, stdout);
    return 0;
  }
  if (early.version) {
    std::fputs(qd::gui::VersionText().c_str(), stdout);
    return 0;
  }
  QApplication app(argc, argv);
  // Parsed a second time because QApplication removes Qt's own options from argc and argv, so
  // errors are judged only on the panel's options.
  const qd::gui::CommandLine options =
      qd::gui::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "qd6250: %s\n%s", options.error.c_str(), qd::gui::kUsage);
    // Exit status 2 means a bad command line; 1 means the trace file could not be opened.
    return 2;
  }

  qd::RealClock clock;
  qd::PosixSerialPort radioDevice;
  qd::PosixSerialPort catDevice;
  // Declared before the traced ports so it is destroyed after them, since they hold a reference to
  // it.
  std::unique_ptr<qd::WireTrace> trace;
  std::unique_ptr<qd::TracingSerialPort> radioTraced;
  std::unique_ptr<qd::TracingSerialPort> catTraced;
  qd::SerialPort* radio = &radioDevice;
  qd::SerialPort* cat = &catDevice;
  if (options.traceFile) {
    try {
      trace = std::make_unique<qd::WireTrace>(*options.traceFile, clock);
    } catch (const qd::RuntimeError& e) {
      std::fprintf(stderr, "qd6250: cannot open the trace file %s: %s\n",
                   options.traceFile->c_str(), e.what());
      return 1;
    }
    radioTraced = std::make_unique<qd::TracingSerialPort>(radioDevice, *trace, "RADIO");
    catTraced = std::make_unique<qd::TracingSerialPort>(catDevice, *trace, "CAT");
    radio = radioTraced.get();
    cat = catTraced.get();
  }
  clock.AttachPort(radio, qd::RealClock::Wakes::kWhenAwaited);
  clock.AttachPort(cat);

  qd::gui::QtWindowing windowing;
  // Program gets the traced wrappers when --trace is given, so all its port traffic passes through
  // the trace.
  qd::Program p(clock, windowing, *radio, *cat);
  p.portPresent = qd::ProbePort;
  p.manualPath = qd::ManualPathFor(qd::ProgramFolder());
  p.bandListFolder = qd::BandListFolderFor(qd::ProgramFolder());
  qd::PosixNetServer rigNet;
  p.rigNet = &rigNet;
  clock.AttachNet(&rigNet);
  if (options.catPty) {
    p.cat.CatVirtualLink = *options.catPty;
    p.cat.CatVirtualLinkGiven = true;
  }
  if (options.rigctld) {
    p.rigctl.Endpoint = *options.rigctld;
    p.rigctl.EndpointGiven = true;
  }
  windowing.Attach(p);
  // On failure, errno still holds the reason from pipe2 or sigaction, and the signals may keep
  // their default action.
  if (InstallSignalPipe())
    windowing.WatchSignalPipe(signalPipe[0]);
  else
    std::fprintf(stderr, "qd6250: cannot watch SIGINT/SIGTERM: %s\n", std::strerror(errno));

  try {
    // form_Load runs the main loop, and the program exits 0 whether it returns or unwinds with
    // ProgramEnd.
    qd::form_Load(p);  // registers the main window's handlers first
  } catch (const qd::ProgramEnd&) {
    return 0;
  }
  return 0;
}
