#pragma once
#include <cstdint>

#include "duel/rules/battle/battle.h" // the battle phase of the main phase
#include "duel/rules/engine/choice.h" // the player choices the engine waits on

// What the engine cycle and the turn phases call in the other subsystems: the cards' phase
// hooks and state checks (installed by the card effects, continuous_effects.h) and the LAN
// receiver (the LAN link the net play installs, duel_links.h; without one nothing arrives).
// The computer opponent's phase step is installed through ai_turn_link.h.

struct ChainLink;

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
// The cards whose state check runs at every state check pass, in its order: each is read face
// up on the field, so each is a card that stays there.
inline constexpr uint16_t kStateCheckCards[] = {328, 1305, 1038, 1306, 1434, 1429, 1026};
// The state check of a card of kStateCheckCards; 1 when it logged something, which ends the
// pass.
int StateTriggerCheck(int cardId);
// Card 1124's check (also run by the damage step); 1 when it logged something.
int ContinuousDestroyCheck();
