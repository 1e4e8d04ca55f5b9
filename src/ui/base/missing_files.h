#pragma once
#include "fs/path.h"

// A list or picture the game cannot open is named on standard error, once per file, with
// who asked for it: a newcomer on an incomplete data folder learns what is missing instead of
// looking at black. The game goes on as before.
namespace MissingFiles {

// Reports the file unless it was reported before; true when this call reported it.
bool Report(const String& file, const String& askedBy);

// While one is open, the reports of its thread name nothing and do not count as made: for
// files read ahead that the game may never ask for, named when it does.
class Quiet {
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

} // namespace MissingFiles
