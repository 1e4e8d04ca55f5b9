// Functions of subsystems that are not built yet, as far as the response windows and the
// suppression need them. Each body does the least that keeps a duel running; the subsystems
// that own them replace these bodies and keep the declarations.
#include <cstdint>

#include "duel/rules/links/engine_hooks.h"

// The card that named something while it was silenced gets its naming back; no card effect
// sets one up yet.
void ApplyCard1162Naming(int, int) {}
