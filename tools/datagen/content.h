#pragma once
#include <cstdint>
#include <string>

#include "core/random.h"
#include "datagen/data_folder.h"
#include "writers/card_db_writer.h"

// The generator's content: one writer per area of the data folder, each in a file of its own
// and named once in the list (content_list.cpp), so an area is added without touching others.
namespace Datagen {

// The game's languages in their order (0 Japanese .. 5 Spanish).
inline constexpr int kLanguageCount = 6;

struct Options {
    uint32_t seed = 1;
    bool packed = false; // chosen folders as packed archives, a few files scrambled
    int language = 1;    // "Region.dat": English unless told otherwise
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

// The cards of one language as the database files hold them (the card faces are drawn from
// them).
Writers::CardDbContent CardDatabaseContent(const Options& options, int language);

} // namespace Datagen
