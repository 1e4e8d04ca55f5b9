#include "datagen/content.h"

#include <iterator>

namespace Datagen {

namespace {

// One line per area.
constexpr ContentArea kAreas[] = {
    {"card database", WriteCardDatabase},
    {"computer decks", WriteComputerDecks},
    {"region", WriteRegion},
    {"screens", WriteScreens},
    {"sounds", WriteSounds},
    {"sample save", WriteSampleSave},
    {"replays", WriteReplays},
    {"tutorial lessons", WriteLessons},
};

uint32_t NameHash(const char* name)
{
    uint32_t hash = 2166136261u;
    for (; *name; ++name)
        hash = (hash ^ static_cast<uint8_t>(*name)) * 16777619u;
    return hash;
}

} // namespace

const ContentArea* ContentAreas(int& count)
{
    count = static_cast<int>(std::size(kAreas));
    return kAreas;
}

CRandom AreaRandom(const Options& options, const char* area)
{
    CRandom random;
    random.Seed(options.seed * 2654435761u ^ NameHash(area));
    return random;
}

} // namespace Datagen
