// The mode, AGC and digital-mode boxes: the procedures the main loop runs for
// their requests. The radio's answer, not the box, has the last word: the
// display pass writes what it reports back into the boxes.
#pragma once

#include <string>

#include "program/program.h"

namespace qd {

// "USB" "M1", "LSB" "M2", "AME" "M3", "CW" "M4"; any other text: empty.
std::string ModeCmdString(const std::string& modeName);

// Brings the radio to the cmbMode choice.
void modeCmd(Program& p);
// Brings the radio to the cmbAGC choice; "OFF" only where the firmware can
// command it, elsewhere the box goes back to the radio's AGC.
void SendAgc(Program& p);
// "PSK", "FSK", "RTTY": moves the audio to the digital-mode source, local
// routing and VOX, remembering what was there; "OFF" brings that back.
void ApplyDigitalMode(Program& p);

}  // namespace qd
