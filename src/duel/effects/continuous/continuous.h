#pragma once

// The continuous effects: cards that act without a chain link of their own while they lie
// face up. Watchers count events into the count word of their own slot (command 136), state
// checks turn the counts (or a board state) into an effect at the engine's next state-check
// pass, and step routines act at one point of a phase step, a summon or a resolve handler.
// The rules reach them through ContinuousLink (continuous_effects.h), which Install sets.
namespace Continuous {

// --- state checks, in the order of the engine's pass; 1 ends the pass
int Card328PositionCheck();
int Card1305Heal();
int Card1038Damage();
int Card1306Damage();
int Card1434Damage();
int Card1429Trigger();
int Card1026DestroyCheck();
// Card 1124's check: also run by the damage step of a battle.
int ContinuousDestroyCheck();
// The check the engine asks by card id (the seven above); 0 for any other card.
int StateTriggerCheck(int cardId);

// --- event watchers
void NotifyGraveyardWatchers(int side, int count);
void Card1038DiscardWatch(int side, int count);
void Card1142DiscardWatch(int side);
void Card1305DrawWatch(int side);
void Card1434LifeGainWatch(int side);

// --- step routines
// Counter monsters (card 98 while a card 82 is face up): -1 for both sides; 1 when it logged.
int UpdateCounterMonsters(int side);
void AddCard82Counter(int side, int zone);
void ApplyCard165Marks(int side, int zone);
void NegateFaceUpTraps();
void ApplyPerTurnDamageCard(int side);
void ApplyCard1162Naming(int side, int zone);

// Installs these routines and the phase hooks into the rules (nullptr link removes them).
void Install();
void Uninstall();

} // namespace Continuous
