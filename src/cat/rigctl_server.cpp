#include "cat/rigctl_server.h"

#include "cat/cat_commands.h"
#include "cat/cat_ptt.h"
#include "cat/rigctl_commands.h"
#include "link/reply_reader.h"
#include "program/events.h"

namespace qd {

namespace {

void Gone(Program& p, int client) {
  p.rigctl.input.erase(client);
  CatClientGone(p, client);
}

void Drop(Program& p, int client) {
  p.rigNet->Disconnect(client);
  Gone(p, client);
}

// Answers the client's complete lines in order. Never writes to the radio
// port, so it may run inside the link's waits.
void OnData(Program& p, const Action& a) {
  if (!p.rigNet) return;
  const int client = a.value;
  HeardFromCatClient(p, client);
  std::string& input = p.rigctl.input[client];
  input += a.text.value_or("");
  std::size_t start = 0;
  for (std::size_t end; (end = input.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string_view line(input.data() + start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    RigctlReply reply = RigctlCommand(p, line);
    if (reply.set) {
      reply.set->client = client;
      AcceptCatSet(p, std::move(*reply.set));
    }
    if (!reply.text.empty()) p.rigNet->Send(client, reply.text);
    if (reply.quit) {
      Drop(p, client);
      return;
    }
  }
  input.erase(0, start);
  if (input.size() > kRigctlMaxLine) Drop(p, client);  // no line end in sight
}

}  // namespace

void SetUpRigctlServer(Program& p) {
  if (!p.rigNet) return;
  p.rigctl.input.clear();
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

}  // namespace qd
