#pragma once
#include "fs/path.h"

// A list or picture the game cannot open is named on standard error, once per file, with
// who asked for it: a newcomer on an incomplete data folder learns what is missing instead of
// looking at black. The game goes on as before.
namespace MissingFiles {

// Reports the file unless it was reported before; true when this call reported it.
bool Report(const String& file, const String& askedBy);

} // namespace MissingFiles
