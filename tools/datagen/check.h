#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"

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

// What in a card's description its kind makes untrue, or empty: a card that leaves the field
// once used saying it stays, a spell or trap speaking of itself as a monster, a spell that is not
// a quick spell saying it answers what another player does.
std::string KindContradiction(const CatalogueCard& card, const std::string& description);

// Every card of the catalogue reads words its kind can keep (`descriptionOf` gives a card's
// description by CardId). 0 all good; else 2 naming each card and what it says in `error`.
int CheckKindWords(const std::vector<CatalogueCard>& cards,
                   const std::function<std::string(uint16_t cardId)>& descriptionOf, std::string& error);

// Every fusion monster of the fusion summon's material rows names, in its description, the
// materials of its row in the row's order (a row naming no card: that it can never be summoned).
// `descriptionOf` and `nameOf` give a card's description and name by CardId. 0 all good; else 2
// naming each card whose words differ from its row in `error`.
int CheckFusionWords(const std::function<std::string(uint16_t cardId)>& descriptionOf,
                     const std::function<std::string(uint16_t cardId)>& nameOf, std::string& error);

} // namespace Datagen
