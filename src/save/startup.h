#pragma once
#include "fs/path.h"

class CDuelRecord;

// The saves' part of start-up: loads "system.dat" from the common folder (starting afresh
// with defaults and the starter deck when it is missing or bad, the bad file kept as
// "system.dat.bad"), loads and checks "deck.vdc", and writes the save back. Returns the
// result of that final save.
int LoadSavesAtStartup(CDuelRecord& record, const String& commonFolder);
