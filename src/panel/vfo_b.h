// VFO B, kept only on the panel: its digit buttons (stepped like VFO A's but
// never sent), the transmit-VFO choice that turns split on and off, A->B and
// the swap that retunes the radio to the old VFO B.
#pragma once

#include "program/program.h"

namespace qd {

// Repeats one step of cmdVFOB(index) every 0.25 s while the button is held;
// clicks and steps meanwhile show at once.
void cmdVFOB_MouseDown(Program& p, int index, int button);
void cmdVFOB_MouseUp(Program& p);
// One step of cmdVFOB(index), as one click.
void cmdVFOB_Step(Program& p, int index, int button);
void optTXVFO_Click(Program& p, int index);
void CopyVfoAToB(Program& p);
void SwapVfos(Program& p);

void RegisterVfoBHandlers(Program& p);

}  // namespace qd
