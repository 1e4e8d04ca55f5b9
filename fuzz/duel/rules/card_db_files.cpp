// Feeds one damaged card database file (the first byte chooses which, the rest is its
// content) among well-formed others, loads the database and reads every record.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "duel/rules/state/card_db.h"
#include "well_formed_card_db.h"

namespace {

volatile uint32_t g_sink;

void ReadEverything()
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < 2100; ++i) {
        sum += static_cast<unsigned char>(CardNameFromIndex(i)[0]) + static_cast<unsigned char>(CardDescription(i)[0]);
        sum += CardSortKey(i) + CardIdFromIndex(i) + CardPackOf(i) + CardProp(i);
        sum += static_cast<uint32_t>(CardTypeOf(i) + IsMonsterCard(i) + CardLevel(i) + CardAttribute(i) +
                                     CardMagicKind(i) + CardFrameKind(i) + CardAttack(i) + CardDefense(i));
        sum += static_cast<unsigned char>(DialogText(i)[0]) + static_cast<unsigned char>(DialogTextPlus500(i)[0]);
    }
    for (uint32_t id = 0; id < 4100; ++id)
        sum += CardIndexFromId(id);
    g_sink = sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const CardFile damaged = static_cast<CardFile>(data[0] % kCardFileCount);
    std::map<String, std::vector<uint8_t>> files;
    for (int f = 0; f < kCardFileCount; ++f)
        files[CardDb::FileName(static_cast<CardFile>(f), 1)] = WellFormed(static_cast<CardFile>(f));
    files[CardDb::FileName(damaged, 1)].assign(data + 1, data + size);
    CardDb::Unload();
    CardDb::SetFileReader([&files](const String& name, std::vector<uint8_t>& out) {
        out = files[name];
        return 0;
    });
    CardDb::Load(1);
    ReadEverything();
    CardDb::Unload();
    CardDb::SetFileReader(nullptr);
    return 0;
}
