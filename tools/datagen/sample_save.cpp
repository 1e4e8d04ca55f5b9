#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "datagen/card_catalogue.h"
#include "datagen/data_folder.h"
#include "datagen/stored_duels.h"
#include "duel/effects/ritual/ritual.h"
#include "save/deck_list.h"
#include "save/duel_setup.h"
#include "writers/save_writers.h"

// The sample save: a player some duels in, so that the card list and deck construction show a
// collection and the title menu a rival who has moved up. Written only when asked for: on a
// fresh machine the game starts without a save and makes its own.
namespace Datagen {

namespace {

// Offsets of the save block's fields in the file.
constexpr int kOffsetOwnedTotal = 10;
constexpr int kOffsetRewardMeter = 4333;
constexpr int kOffsetLastOutcome = 4335;
constexpr int kOffsetStreak = 4336;
constexpr int kOffsetRefreshed = 4337;
constexpr int kOffsetLevelSeen = 4338;
constexpr int kOffsetLevel = 4339;
constexpr int kOffsetEditionStatistics = 4352;

// The collection word's fields.
constexpr uint16_t kSeen = 0x4000;
constexpr int kMainMarkShift = 8;
constexpr int kExtraMarkShift = 12;

// Cards owned beyond the deck's, and how many copies at most of each.
constexpr int kMoreCards = 160;
constexpr uint32_t kMostSpareCopies = 3;
// The collection and the card list hold the card indices below this one; the last record, 1923,
// is a card an effect summons, which nobody owns.
constexpr size_t kCollectionEnd = 1115;

// The rival has won through one level the title menu has not shown yet.
constexpr int kLevelSeen = 2;
constexpr int kLevel = 3;
// Seven wins, four losses and a draw, the last two duels won.
constexpr uint32_t kStatistics = 7 | 4 << 11 | 1 << 22;
constexpr int kStreak = 2;
constexpr int kRewardMeter = 5;

struct Collection {
    std::map<uint16_t, uint16_t> words; // CardIndex to its CardOwnWord
    uint32_t owned = 0;
};

void Own(Collection& collection, uint16_t index, uint32_t copies, bool seen)
{
    uint16_t& word = collection.words[index];
    const uint32_t before = word & 0xFF;
    const uint32_t now = std::min<uint32_t>(before + copies, 255);
    collection.owned += now - before;
    word = static_cast<uint16_t>((word & ~0xFFu) | now | (seen ? kSeen : 0));
}

void MarkDeck(Collection& collection, uint16_t index, int shift)
{
    uint16_t& word = collection.words[index];
    const int marks = std::min((word >> shift & 3) + 1, 3);
    word = static_cast<uint16_t>((word & ~(3u << shift)) | static_cast<uint32_t>(marks) << shift);
}

// The deck's cards, owned and seen, each with spare copies sometimes; then more cards, about
// half of them not looked at yet.
Collection MakeCollection(const std::vector<CatalogueCard>& cards, const Writers::DeckIds& deck, CRandom& random)
{
    std::map<uint16_t, uint16_t> indexOf;
    for (size_t i = 1; i < cards.size(); ++i)
        indexOf.emplace(cards[i].id, static_cast<uint16_t>(i));
    Collection collection;
    for (const auto& [list, shift] : {std::pair{&deck.main, kMainMarkShift}, std::pair{&deck.extra, kExtraMarkShift}})
        for (uint16_t id : *list) {
            Own(collection, indexOf.at(id), 1 + random.Next() % 2, true);
            MarkDeck(collection, indexOf.at(id), shift);
        }
    for (int n = 0; n < kMoreCards; ++n) {
        // One draw a statement, so that every build writes the same save.
        const auto index = static_cast<uint16_t>(1 + random.Next() % (std::min(cards.size(), kCollectionEnd) - 1));
        const uint32_t copies = 1 + random.Next() % kMostSpareCopies;
        const bool seen = random.Next() % 2 == 0;
        Own(collection, index, copies, seen);
    }
    return collection;
}

// Whether a deck keeps to the copy limits as the COPY LIMIT option makes them: no card the
// limits ban, and none more often than its limit.
bool KeepsStrictCopyLimits(const Writers::DeckIds& deck)
{
    std::map<uint16_t, int> copies;
    for (const std::vector<uint16_t>* list : {&deck.main, &deck.side, &deck.extra})
        for (uint16_t id : *list)
            ++copies[id];
    for (const CopyLimit& limit : kCopyLimitTable)
        if (const auto found = copies.find(limit.cardId); found != copies.end() && found->second > limit.maxCopies)
            return false;
    return true;
}

// The computer's decks draw ritual spells among their effect cards but never the ritual monsters
// they summon: the player's deck takes the monster of each ritual spell it holds, so that the
// spell can be used. The tributes are the deck's own monsters of level 4 or less.
Writers::DeckIds WithRitualMonsters(Writers::DeckIds deck)
{
    std::vector<uint16_t> added;
    for (uint32_t row : Ritual::Table()) {
        if (row == 0)
            break;
        const auto holds = [&deck](uint16_t id) {
            return std::find(deck.main.begin(), deck.main.end(), id) != deck.main.end();
        };
        if (holds(Ritual::RowSpell(row)) && !holds(Ritual::RowMonster(row)))
            added.push_back(Ritual::RowMonster(row));
    }
    deck.main.insert(deck.main.end(), added.begin(), added.end());
    std::sort(deck.main.begin(), deck.main.end());
    return deck;
}

Writers::SaveImage SaveOf(const Collection& collection)
{
    Writers::SaveImage block;
    for (const auto& [index, word] : collection.words)
        block.OwnWord(index, word);
    block.U16(kOffsetOwnedTotal, collection.owned & 0xFFFF);
    block.U8(kOffsetRewardMeter, kRewardMeter).U8(kOffsetLastOutcome, 1).U8(kOffsetStreak, kStreak);
    block.U8(kOffsetRefreshed, 1).U8(kOffsetLevelSeen, kLevelSeen).U8(kOffsetLevel, kLevel);
    block.U32(kOffsetEditionStatistics, kStatistics);
    return block.Seal();
}

} // namespace

int WriteSampleSave(CDataFolder& folder, const Options& options)
{
    if (!options.sampleSave)
        return 0;
    CRandom random = AreaRandom(options, "sample save");
    // The player's deck is one of the computer's with the monsters of its ritual spells, one
    // that stays legal with the copy limits on.
    std::vector<Writers::DeckIds> decks;
    for (const String& path : OpponentDeckPaths())
        if (Writers::DeckIds deck = WithRitualMonsters(ComputerDeck(options, path)); KeepsStrictCopyLimits(deck))
            decks.push_back(std::move(deck));
    if (decks.empty())
        return 2;
    const Writers::DeckIds& deck = decks[random.Next() % decks.size()];
    const Collection collection = MakeCollection(CardCatalogue(options), deck, random);
    const bool written =
        folder.Put(std::string(kCommonFolder) + "/" + kSaveFileName, Writers::SaveFileBytes(SaveOf(collection))) &&
        folder.Put(kPlayerDeckFile, Writers::DeckFileBytes(deck));
    return written ? 0 : 2;
}

} // namespace Datagen
