#pragma once

// The handlers the rules play themselves (the catalogue's rules-owned commands). Each is
// called once per frame while the current command is presented and keeps the handler
// contract of duel_log.h.
namespace RulesHandlers {

// Runs one frame of the handler of command number n; a number without one finishes.
void Run(int n);

// The handler families, one per file; each returns false for a number it does not serve.
bool RunTurnAndBattle(int n);
bool RunModifiersAndFlags(int n);
bool RunPileMoves(int n);
bool RunZoneMoves(int n);

} // namespace RulesHandlers
