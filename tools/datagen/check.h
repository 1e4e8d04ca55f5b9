#pragma once
#include <string>

namespace Datagen {

// Reads a generated folder back: every file the manifest names has its size and hash, and
// every file loads through the game's own readers (archives, LZSS, scrambled files, the card
// database, layout lists and their pictures). 0 all good; else 2 with the first failure in
// `error`.
int CheckFolder(const std::string& dir, std::string& error);

} // namespace Datagen
