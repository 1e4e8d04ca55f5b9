#pragma once
#include "duel/rules/state/card_db.h"

// What the last load of each database file gave, so that start-up can name the files the game
// could not use.
namespace CardDb {

// 0, or the failure that left the file empty (0 for a file not tried since the last Unload).
int LastLoadResult(CardFile file);

} // namespace CardDb
