#pragma once
#include "fs/path.h"

class CDuelRecord;

// The saves' part of start-up: loads "system.dat" from the common folder (starting afresh
// with defaults and the starter deck when it is missing or damaged), loads and checks
// "deck.vdc", and writes the save back. Returns the result of that final save.
//
// Nothing the player had is lost on the way: a damaged save, and a damaged deck, are kept as
// numbered ".bad" copies before they are replaced; a deck that reads is never replaced, also on
// a fresh start; a save that exists but cannot be read, or a folder under its name, is reported
// and held: this run uses defaults and the starter deck and writes neither the save nor the
// deck (the result is then 1). A save that cannot be written is reported with its reason.
int LoadSavesAtStartup(CDuelRecord& record, const String& commonFolder);
