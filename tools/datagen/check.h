#pragma once
#include <string>
#include <vector>

namespace Datagen {

// Reads a generated folder back: every file the manifest names has its size and hash, and
// every file loads through the game's own readers (archives, LZSS, scrambled files, the card
// database, layout lists and their pictures). 0 all good; else 2 with the first failure in
// `error`. Every dialog text the program reads must be written, in every language, and every
// card of the effect table's resolve rows must read its family's words. `notes`, when given,
// receives what is sound but worth a look: the cards with no resolve row whose description has
// only the plain effect line.
int CheckFolder(const std::string& dir, std::string& error, std::vector<std::string>* notes = nullptr);

// Every dialog text the program reads is in the loaded card database and says more than a
// category and a number. 0 all good; else 2 with the first missing or filler id in `error`
// (`language` names the database there).
int CheckDialogTexts(const std::string& language, std::string& error);

// In the loaded card database, no card with a resolve row reads only the plain effect line: the
// writer has words for every family. 0 all good; else 2 naming those cards in `error`. Cards
// without a resolve row that read the plain line go to `notes`, when given.
int CheckEffectTexts(std::string& error, std::vector<std::string>* notes);

} // namespace Datagen
