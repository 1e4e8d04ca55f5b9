// Stand-ins for what the rules call in the card effects, which are not built yet. Each body
// does the least that keeps a duel running: no phase hook, state check or continuous effect
// has anything to do. The card effects replace these bodies and keep the declarations.
#include "duel/rules/links/continuous_effects.h"
#include "duel/rules/links/engine_hooks.h"

// Continuous effects of cards that act as a summon ends.
void ApplyCard165Marks(int, int) {}
void Card751Arrival(int, int) {}

// The card that named something while it was silenced gets its naming back; no card effect
// sets one up yet.
void ApplyCard1162Naming(int, int) {}

// The phase hooks and state checks of the engine cycle and the turn phases.
int RunPhaseHook(int, int) { return 1; }
int Card615EndCheck(int) { return 1; }
int UpdateCounterMonsters(int) { return 0; }
void AddCard82Counter(int, int) {}
int StateTriggerCheck(int) { return 0; }
int ContinuousDestroyCheck() { return 0; }
