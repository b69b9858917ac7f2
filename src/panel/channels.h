// The radio's channels 00 to 99: the two channel digit buttons, recalling a
// channel into the VFO ("M->V"), storing the radio's frequency and mode into
// one ("V->M"), and switching between channel and VFO use.
#pragma once

#include "program/program.h"

namespace qd {

// A held channel digit steps again after this long.
constexpr double kChannelRepeatSeconds = 0.25;

// index 0 is the tens digit, 1 the units; button 1 steps up, 2 down.
void cmdM_MouseDown(Program& p, int index, int button);
void cmdM_MouseUp(Program& p);
void MemoryToVfo(Program& p);
void VfoToMemory(Program& p);
// index 0 "Use Radio's Channels", 1 "Use VFO".
void optChan_Click(Program& p, int index);

void RegisterChannelHandlers(Program& p);

}  // namespace qd
