#pragma once
#include <cstdint>
#include <string>

#include "datagen/data_folder.h"
#include "writers/card_db_writer.h"

// The layout lists and pictures of every screen, by area. Each writer puts its files into the
// data folder; a file the folder refuses is kept as the folder's error.
namespace ScreenData {

// The card faces' sizes: a mini face fits the card list's 55 x 87 cell and the field's zones,
// a full face the text panels' 124 x 180 place.
struct CardFaceSize {
    int32_t fullWidth = 120;
    int32_t fullHeight = 176;
    int32_t miniWidth = 52;
    int32_t miniHeight = 80;
};

// "title/": the logos, the title menu's pages and the options; "data/cursor/": the cursor.
void WriteTitleScreens(Datagen::CDataFolder& out, uint32_t seed);
// "deck_c/": the file dialog of every mode and language, the warning, questions and notices.
void WriteDialogScreens(Datagen::CDataFolder& out);
// "list/" and the deck editor's pictures in "deck_c/".
void WriteListScreens(Datagen::CDataFolder& out, uint32_t seed);
// "janken/", "lan_duel/", "tutorial/" and "ending/".
void WriteSceneScreens(Datagen::CDataFolder& out, uint32_t seed);
// The duel help bubbles' words, one per topic the rules name (0 .. kHelpTopics - 1).
inline constexpr int32_t kHelpTopics = 24;
std::string HelpTopicWord(int32_t topic);
// "duel/" and its folders, "bust_up/" and "title/trial.txt".
void WriteDuelScreens(Datagen::CDataFolder& out, const CardFaceSize& faces);
// "cata/card/" and "cata/mini/", one entry per card index; false when the cards cannot be read.
bool WriteCardFaces(Datagen::CDataFolder& out, const Writers::CardDbContent& cards, const CardFaceSize& size);

} // namespace ScreenData
