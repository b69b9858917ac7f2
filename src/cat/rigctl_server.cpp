#include "cat/rigctl_server.h"

#include <vector>

#include "cat/rigctl_commands.h"
#include "link/reply_reader.h"
#include "program/events.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

void Forget(Program& p, int client) {
  p.rigctl.sessions.erase(client);
}

// Answers the client's complete lines in order, up to the first set, which
// then waits for the main loop.
void ServeLines(Program& p, int client) {
  auto it = p.rigctl.sessions.find(client);
  if (it == p.rigctl.sessions.end() || !p.rigNet) return;
  RigctlSession& session = it->second;
  std::size_t lineEnd;
  while (!session.waiting && (lineEnd = session.input.find('\n')) != std::string::npos) {
    std::string line = session.input.substr(0, lineEnd);
    session.input.erase(0, lineEnd + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    RigctlReply reply = RigctlCommand(p, line);
    if (!reply.text.empty()) p.rigNet->Send(client, reply.text);
    if (reply.quit) {
      p.rigNet->Disconnect(client);
      Forget(p, client);
      return;
    }
    if (reply.set) {
      session.waiting = std::move(reply.set);
      p.rigctl.SetPending = true;
    }
  }
  const std::size_t lastEnd = session.input.rfind('\n');
  const std::size_t tail =
      lastEnd == std::string::npos ? session.input.size() : session.input.size() - lastEnd - 1;
  if (tail > kRigctlMaxLine || session.input.size() > kRigctlMaxWaiting) {
    p.rigNet->Disconnect(client);  // no line end in sight, or no end to the lines
    Forget(p, client);
  }
}

void OnData(Program& p, const Action& a) {
  p.rigctl.sessions[a.value].input += a.text.value_or("");
  ServeLines(p, a.value);
}

void CarryOut(Program& p, const RigctlSet& set) {
  switch (set.kind) {
    case RigctlSet::Kind::Freq:
      SetFreq(p, set.value);
      break;
    case RigctlSet::Kind::Mode:
      SetMode(p, set.value);
      break;
  }
}

}  // namespace

void SetUpRigctlServer(Program& p) {
  if (!p.rigNet) return;
  p.rigctl.sessions.clear();
  p.rigctl.SetPending = false;
  if (p.rigctl.Endpoint.empty()) {
    p.rigNet->Close();
    return;
  }
  if (!p.rigNet->Listen(p.rigctl.Endpoint)) ShowInfoMessage(p, "rigctld " + p.rigNet->LastError());
}

void RegisterRigctlHandlers(Program& p) {
  OnAction(p, "Rigctld", "Data", OnData);
  OnAction(p, "Rigctld", "Closed", [](Program& p, const Action& a) { Forget(p, a.value); });
}

void ServeRigctlSets(Program& p) {
  p.rigctl.SetPending = false;
  std::vector<int> clients;
  for (const auto& [client, session] : p.rigctl.sessions)
    if (session.waiting) clients.push_back(client);
  for (int client : clients) {
    auto it = p.rigctl.sessions.find(client);
    if (it == p.rigctl.sessions.end()) continue;
    const RigctlSet set = *it->second.waiting;
    it->second.waiting.reset();
    CarryOut(p, set);
    if (p.rigNet) p.rigNet->Send(client, RprtLine(rprt::kOk));
    ServeLines(p, client);
  }
}

}  // namespace qd
