#pragma once
#include <string>
#include <vector>

namespace Datagen {

// Reads a generated folder back: every file the manifest names has its size and hash, and
// every file loads through the game's own readers (archives, LZSS, scrambled files, the card
// database, layout lists and their pictures). 0 all good; else 2 with the first failure in
// `error`. Every dialog text the program reads must be written, in every language. `notes`,
// when given, receives what is sound but worth a look: the cards whose description has only
// the plain effect line.
int CheckFolder(const std::string& dir, std::string& error, std::vector<std::string>* notes = nullptr);

// Every dialog text the program reads is in the loaded card database and says more than a
// category and a number. 0 all good; else 2 with the first missing or filler id in `error`
// (`language` names the database there).
int CheckDialogTexts(const std::string& language, std::string& error);

} // namespace Datagen
