/*
 * Answers station software speaking Hamlib's network rig protocol. Each client's incoming bytes
 * are kept per client, cut into lines and then words, and answered one command at a time through
 * RigctlCommand. A command that queues a set for the main loop marks the client as waiting, and
 * its later commands are held. RigctlSetDone then sends that set's answer and resumes the held
 * commands. A closed or dropped client's record is erased and the keying path is told.
 */
#include "cat/rigctl_server.h"

#include "cat/cat_commands.h"
#include "cat/cat_ptt.h"
#include "cat/rigctl_commands.h"
#include "link/reply_reader.h"
#include "program/events.h"

namespace qd {

namespace {

// Also called on the Closed event, so the keying path learns of every lost client.
void Gone(Program& p, int client) {
  p.rigctl.clients.erase(client);
  CatClientGone(p, client);
}

void Drop(Program& p, int client) {
  p.rigNet->Disconnect(client);
  Gone(p, client);
}

// Answers the client's commands in order until one waits for the main loop
// or the input runs out. Never writes to the radio port, so it may run
// inside the link's waits. False when the client was dropped.
bool Answer(Program& p, int client) {
  for (;;) {
    RigctlClient& c = p.rigctl.clients[client];
    // Held commands stay in words/input until RigctlSetDone clears the flag and calls Answer
    // again.
    if (c.awaitingSet) return true;
    // With the current line's words used up, the next complete line is taken; "f\r\n" gives the
    // words {"f"}.
    if (c.next >= c.words.size()) {
      const std::size_t end = c.input.find('\n');
      if (end == std::string::npos) break;
      std::string_view line(c.input.data(), end);
      if (line.ends_with('\r')) line.remove_suffix(1);
      c.words = RigctlWords(line);
      c.next = 0;
      c.input.erase(0, end + 1);
      continue;
    }
    RigctlReply reply = RigctlCommand(p, client, c.words, c.next);
    RigctlClient& after = p.rigctl.clients[client];
    // After an unknown command, the rest of its line is skipped.
    if (reply.endsLine) after.next = after.words.size();
    if (reply.awaitsSet) {
      after.awaitingSet = true;
      after.setHead = std::move(reply.setHead);
      after.setSeparator = reply.setSeparator;
    }
    if (!reply.text.empty()) p.rigNet->Send(client, reply.text);
    if (reply.quit) {
      Drop(p, client);
      return false;
    }
  }
  // The input left over has no line end, so only a partial line beyond 512 bytes drops the client.
  if (p.rigctl.clients[client].input.size() > kRigctlMaxLine) {
    Drop(p, client);  // no line end in sight
    return false;
  }
  return true;
}

void OnData(Program& p, const Action& a) {
  if (!p.rigNet) return;
  const int client = a.value;
  HeardFromCatClient(p, client);
  p.rigctl.clients[client].input += a.text.value_or("");
  Answer(p, client);
}

}  // namespace

void SetUpRigctlServer(Program& p) {
  if (!p.rigNet) return;
  p.rigctl.clients.clear();
  if (p.rigctl.Endpoint.empty()) {
    p.rigNet->Close();
    return;
  }
  if (!p.rigNet->Listen(p.rigctl.Endpoint)) ShowInfoMessage(p, "rigctld " + p.rigNet->LastError());
}

void RegisterRigctlHandlers(Program& p) {
  OnAction(p, "Rigctld", "Data", OnData);
  OnAction(p, "Rigctld", "Closed", [](Program& p, const Action& a) { Gone(p, a.value); });
}

void RigctlSetDone(Program& p, int client, bool ok) {
  auto it = p.rigctl.clients.find(client);
  // A late call for a client that is gone or not waiting changes nothing.
  if (!p.rigNet || it == p.rigctl.clients.end() || !it->second.awaitingSet) return;
  RigctlClient& c = it->second;
  c.awaitingSet = false;
  // The set's answer goes out before any held command is answered, which keeps the replies in
  // order.
  p.rigNet->Send(client, RigctlSetAnswer(c.setHead, c.setSeparator, ok));
  Answer(p, client);
}

}  // namespace qd
