#include "screens/duel/duel_pictures_ahead.h"

#include <algorithm>
#include <iterator>

#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/surface_store.h"
#include "save/duel_setup.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/bustup_effects.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_backdrop.h"
#include "ui/base/missing_files.h"
#include "ui/picture_list.h"

namespace DuelPicturesAhead {
namespace {

// The reaction scripts the rival's remarks name.
constexpr int32_t kLastReaction = 13;

// Lists the effects load beside the effect table's own; the panels' and piles' lists the first
// frame draws from; and the number font's strips and the card panel's icons, which a
// card's first summon or flip shows.
constexpr const char* kOtherLists[] = {
    "duel/effect/attack.txt", "duel/effect/affect.txt", "bust_up/summon.txt",   "bust_up/summon2.txt",
    "bust_up/start.txt",      "bust_up/win.txt",        "bust_up/lose.txt",     "bust_up/draw.txt",
    "duel/effect/chinka.txt", "duel/detail/detail.txt", "duel/phase/phase.txt", "duel/phase_name/phase_name.txt",
    "duel/card/deck.txt",     "duel/card/card.txt",     "duel/chain/chain.txt", "duel/life/lifepoint.txt",
    "duel/life/match.txt",    "duel/font/number.txt",   "duel/card/icon.txt",
};

// Every entry's picture of a list, decoded while the store keeps what is decoded (and, in
// Decode, while missing files are not named).
void DecodeList(const String& name, const std::vector<int32_t>* entries)
{
    CFolderPictureList list;
    if (CResourceList::LoadFromData(list, name) != 0)
        return;
    if (!entries) {
        for (int32_t k = 0; k < list.GetCount(); ++k)
            list.GetPicture(k);
        return;
    }
    for (const int32_t k : *entries)
        if (k >= 0 && k < list.GetCount())
            list.GetPicture(k);
}

// The tutorial's balloons, in which a LAN duel shows the players' messages; a tutorial duel
// also shows the tutorial's portraits and backgrounds.
constexpr const char* kBalloonLists[] = {"tutorial/popup.txt"};
constexpr const char* kTutorialLists[] = {"tutorial/popup.txt", "tutorial/bustup_l.txt", "tutorial/bustup_r.txt",
                                          "tutorial/back.txt"};

// The lists of the overlays a duel of the set-up kind shows over the field.
std::vector<String> OverlayLists(int kind)
{
    if (kind == kSetupLan)
        return {std::begin(kBalloonLists), std::end(kBalloonLists)};
    if (kind == kSetupTutorial)
        return {std::begin(kTutorialLists), std::end(kTutorialLists)};
    return {};
}

// The field list's boards and captions of the terrains the duel can reach: the one it starts on,
// the bare field's, and each field card's that either side holds. Only field cards set a
// terrain; one that came to the duel otherwise is decoded when the field first shows it.
std::vector<int32_t> ReachableFieldEntries(const std::vector<int32_t>& cards)
{
    std::vector<int32_t> terrains{0, Duel().fieldTerrain & 0xF};
    for (const int32_t card : cards)
        if (const int terrain = FieldCardCode(CardIdFromIndex(static_cast<uint32_t>(card))); terrain != 0)
            terrains.push_back(terrain);
    std::vector<int32_t> entries;
    for (const int32_t terrain : terrains) {
        entries.push_back(FieldListEntries::Board(terrain));
        entries.push_back(FieldListEntries::Caption(terrain));
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

void AddPile(std::vector<int32_t>& cards, const CardEntry* pile, int count)
{
    for (int i = 0; i < count; ++i)
        cards.push_back(CardIndexOf(pile[i]));
}

} // namespace

std::vector<String> EffectLists()
{
    std::vector<String> lists;
    for (int i = 0; i < DuelEffectTable::kRowCount; ++i)
        if (const char* file = DuelEffectTable::kRows[i].layoutFile)
            lists.emplace_back(file);
    lists.insert(lists.end(), std::begin(kOtherLists), std::end(kOtherLists));
    for (int32_t reaction = 1; reaction <= kLastReaction; ++reaction) {
        char name[32];
        lists.emplace_back(BustupScript::ScriptName(reaction, name));
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    return lists;
}

std::vector<int32_t> DuelCards()
{
    std::vector<int32_t> cards{0}; // the back
    for (const DuelPlayerState& p : Duel().players) {
        AddPile(cards, p.hand, std::min<int>(p.handCount, kHandCapacity));
        AddPile(cards, p.deck, std::min<int>(p.deckCount, kDeckCapacity));
        AddPile(cards, p.extra, std::min<int>(p.extraCount, kExtraCapacity));
        AddPile(cards, p.graveyard, std::min<int>(p.graveyardCount, kGraveyardCapacity));
        AddPile(cards, p.banished, std::min<int>(p.banishedCount, kBanishedCapacity));
        for (const FieldSlot& s : p.slots)
            cards.push_back(CardIndexOf(s.card));
    }
    std::sort(cards.begin(), cards.end());
    cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
    return cards;
}

void Decode()
{
    // Pictures read ahead that are not there are named when the duel asks for them, if ever.
    const MissingFiles::Quiet quiet;
    const SurfaceStore::Keeping keeping;
    for (const String& list : EffectLists())
        DecodeList(list, nullptr);
    for (const String& list : OverlayLists(DuelSetupKind()))
        DecodeList(list, nullptr);
    const std::vector<int32_t> cards = DuelCards();
    const std::vector<int32_t> fieldEntries = ReachableFieldEntries(cards);
    DecodeList(FieldListEntries::kListName, &fieldEntries);
    DecodeList(CardFaceLayouts::kFullListName, &cards);
    DecodeList(CardFaceLayouts::kMiniListName, &cards);
}

void DecodeCard(int32_t card)
{
    // The store keeps the faces should nothing else hold the lists. A face that is not there
    // is named now: the shared list keeps the failed entry, and the picture asks for it next.
    const CardFaceListsRef lists;
    const SurfaceStore::Keeping keeping;
    for (CFolderPictureList* list : {CardFaceLayouts::FullList(), CardFaceLayouts::MiniList()})
        if (list && card > 0 && card < list->GetCount())
            list->GetPicture(card);
}

} // namespace DuelPicturesAhead
