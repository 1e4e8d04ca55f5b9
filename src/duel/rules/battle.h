#pragma once

// The battle sequence as the battle damage and command playback use it.

// The side's attack-ready mask := the monster zones 0-4 that may attack now; with reset, the
// side's attacked mask reads as empty during the test and is restored afterwards.
void RefreshAttackReadyMask(int side, int reset);
