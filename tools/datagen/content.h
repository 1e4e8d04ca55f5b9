#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "core/random.h"
#include "datagen/data_folder.h"
#include "writers/card_db_writer.h"
#include "writers/save_writers.h"

// The generator's content: one writer per area of the data folder, each in a file of its own
// and named once in the list (content_list.cpp), so an area is added without touching others.
namespace Datagen {

// The game's languages in their order (0 Japanese .. 5 Spanish).
inline constexpr int kLanguageCount = 6;

// The tutorial menu's lessons: the menu lists them and a lesson file is written for each.
inline constexpr int kTutorialLessons = 5;
// The first dialog text id of the lessons' own texts.
inline constexpr uint32_t kLessonTextBase = 4200;

struct Options {
    uint32_t seed = 1;
    bool packed = false;     // chosen folders as packed archives, a few files scrambled
    int language = 1;        // "Region.dat": English unless told otherwise
    bool sampleSave = false; // a save with a collection, and the player's deck
};

// Writes one area's files into the folder. 0 done, 2 and up a failure.
using ContentWriter = int (*)(CDataFolder& folder, const Options& options);

struct ContentArea {
    const char* name;
    ContentWriter write;
};

// Every area, in the order they are written.
const ContentArea* ContentAreas(int& count);

// An area's own random numbers: seeded from the seed and the area's name, so the content of
// one area does not move when another draws more or fewer numbers.
CRandom AreaRandom(const Options& options, const char* area);

// The areas (each defined in its own file).
int WriteCardDatabase(CDataFolder& folder, const Options& options);
int WriteComputerDecks(CDataFolder& folder, const Options& options);
int WriteRegion(CDataFolder& folder, const Options& options);
int WriteScreens(CDataFolder& folder, const Options& options);
int WriteSounds(CDataFolder& folder, const Options& options);
int WriteSampleSave(CDataFolder& folder, const Options& options);
int WriteReplays(CDataFolder& folder, const Options& options);
int WriteLessons(CDataFolder& folder, const Options& options);

// The computer's deck at one of the duel set-up's deck paths, as CardIds.
Writers::DeckIds ComputerDeck(const Options& options, const std::string& path);

// The lessons' texts by dialog text id, and a lesson's file.
std::map<uint32_t, std::string> LessonTexts();
std::string LessonPath(int lesson);

// The cards of one language as the database files hold them (the card faces are drawn from
// them).
Writers::CardDbContent CardDatabaseContent(const Options& options, int language);

} // namespace Datagen
