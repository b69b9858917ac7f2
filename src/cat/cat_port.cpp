#include "cat/cat_port.h"

#include <cctype>
#include <string>

#include "cat/cat_commands.h"
#include "cat/cat_ptt.h"
#include "link/reply_reader.h"
#include "platform/errors.h"
#include "platform/port_paths.h"

namespace qd {

namespace {

// The port number as an integer (leading blanks and trailing junk ignored), or 0.
int CatPortNumberValue(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  int n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) &&
         n <= kHighestPortNumber;
       ++i)
    n = n * 10 + (text[i] - '0');
  return n >= kLowestPortNumber && n <= kHighestPortNumber ? n : 0;
}

void ShowNoCatPort(Program& p) {
  p.main.txtInCat.text = kNoCatPort;
  p.main.txtOutCAT.text = kNoCatPort;
}

void SendCatAnswer(Program& p, const std::string& answer) {
  if (!p.MSComm2.IsOpen()) return;  // the device went away since the text came in
  p.main.txtOutCAT.text = answer;
  p.MSComm2.Output(p.main.txtOutCAT.text);
}

// Answers at once, with no settle wait: the start of a command cut between two
// receives is kept and completed by the next one.
void CatDataReceived(Program& p) {
  std::string& buffer = p.cat.CatBuffer;
  buffer += p.MSComm2.Input();
  HeardFromCatClient(p, kCatPortClient);
  p.main.txtInCat.text = buffer;
  TakeCatCommands(p, buffer, [&p](const std::string& answer) { SendCatAnswer(p, answer); });
  // While a command is cut, its rest raises an event however short it is.
  p.MSComm2.SetReceiveThreshold(buffer.empty() ? kCatReceiveThreshold : 1);
}

void ShowCom2Error(Program& p, bool& flag) {
  flag = true;
  p.main.lblComStat.caption = "Com2 Error";
}

}  // namespace

void SetUpCatPort(Program& p) {
  SerialPort& port = p.MSComm2;
  const Handshake handshake = HandshakeNamed(p.cat.CatHandshake);
  if (port.IsOpen()) port.Close();
  CatClientGone(p, kCatPortClient);
  // Text of the old port must not join the new port's first command.
  p.cat.CatBuffer.clear();
  p.cat.CatPortHeld = false;
  p.cat.CatCommandPending = false;
  p.cat.CatSetupChanged = false;

  const int number = CatPortNumberValue(p.cat.CatPortNumber);
  const std::string& link = p.cat.CatVirtualLink;
  bool opened = false;
  try {
    if (!link.empty()) {
      // The speed means nothing on a pseudo-terminal; any usable text will do.
      const bool usable = ParsePortSettings(p.cat.CatPortSettings).has_value();
      opened = port.OpenVirtual(link, usable ? p.cat.CatPortSettings : kVirtualCatSettings);
      if (!opened) ShowInfoMessage(p, "SetUpCatPort: " + port.LastError());
    } else if (number != 0) {
      opened = port.Open(number, p.cat.CatPortSettings, handshake);
    }
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText("SetUpCatPort", e));
  }
  if (!opened) {
    ShowNoCatPort(p);
    return;
  }
  port.SetRts(true);
  port.SetDtr(false);
  port.FlushInput();
  port.SetReceiveThreshold(kCatReceiveThreshold);
  if (p.main.txtInCat.text == kNoCatPort) p.main.txtInCat.text.clear();
  if (p.main.txtOutCAT.text == kNoCatPort) p.main.txtOutCAT.text.clear();
}

void TakeHeldCatCommands(Program& p) {
  if (!p.MSComm2.IsOpen()) return;
  TakeCatCommands(p, p.cat.CatBuffer,
                  [&p](const std::string& answer) { SendCatAnswer(p, answer); });
}

void MSComm2_OnComm(Program& p, int commEvent) {
  CommFlags& flags = p.main.comm2;
  switch (commEvent) {
    case comm_event::kReceive:
      CatDataReceived(p);
      break;
    case comm_event::kBreak:
      p.cat.CatBreakSeen = true;
      break;
    case comm_event::kFrame:
      ShowCom2Error(p, flags.rxFrame);
      break;
    case comm_event::kOverrun:
      ShowCom2Error(p, flags.rxOverrun);
      break;
    case comm_event::kRxOver:
      ShowCom2Error(p, flags.rxOverflow);
      break;
    case comm_event::kRxParity:
      ShowCom2Error(p, flags.rxParity);
      break;
    case comm_event::kTxFull:
      ShowCom2Error(p, flags.txFull);
      break;
    case comm_event::kDcb:
      ShowCom2Error(p, flags.dcbError);
      break;
    case comm_event::kCd:
      flags.evCd = true;
      break;
    case comm_event::kCts:
      flags.evCts = true;
      break;
    case comm_event::kDsr:
      flags.evDsr = true;
      break;
    case comm_event::kDeviceLost:
      // The port layer has closed it; say so where the CAT traffic shows.
      ShowNoCatPort(p);
      CatClientGone(p, kCatPortClient);
      break;
    default:  // ring, end of file
      break;
  }
}

}  // namespace qd
