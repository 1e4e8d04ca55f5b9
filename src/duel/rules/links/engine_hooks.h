#pragma once
#include <cstdint>

#include "duel/rules/battle/battle.h" // the battle phase of the main phase
#include "duel/rules/engine/choice.h" // the player choices the engine waits on

// What the engine cycle and the turn phases call in the subsystems that are not built yet:
// the cards' phase hooks and state checks (links/card_effects_standins.cpp), the computer
// opponent's phase step (links/cpu_standins.cpp) and the LAN receiver (links/net_standins.cpp).
// Until those are built, their stand-in bodies report "nothing to do", so a computer side only
// answers what its pickers are asked and no LAN peer's commands arrive. The later subsystems
// replace the bodies; the declarations stay.

struct ChainLink;

namespace Ai {
// The computer opponent's phase step for the turn player.
int PhaseStep();
} // namespace Ai

namespace NetDuel {
// The LAN peer's commands of this frame; 0 when the link is gone.
int Receive();
// The turn of the LAN peer: this side runs what the peer asks of it (chain.h, RemotePlayer).
int RemotePlayerStep();
} // namespace NetDuel

// The cards' phase hooks (0-9 end phase, 10-36 standby phase): 0 while the hook is not done.
int RunPhaseHook(int index, int side);
// The end-phase check of card 615: 0 while it is not done.
int Card615EndCheck(int side);
// The counter updates of the counter monsters of a side (-1 both).
int UpdateCounterMonsters(int side);
// The standby-phase counter of card 82 at a zone of the turn player.
void AddCard82Counter(int side, int zone);
// The state-triggered check of a card; 1 when it queued something.
int StateTriggerCheck(int cardId);
int ContinuousDestroyCheck();
