#include "duel/cpu/ai.h"
#include "duel/cpu/cpu_support.h"
#include "duel/rules/state/random.h"
#include "duel/rules/summon/summon_legality.h"
#include "save/deck_list.h"

using namespace CpuSupport;

namespace {

// The hand card with the lowest (or highest) key among those pred accepts, the first of equal
// keys; -1 when none.
template <class Pred, class Key>
int FirstBestHandCard(int side, Pred pred, Key key, bool lowest)
{
    int best = -1, bestKey = 0;
    for (int i = 0; i < HandCount(side); ++i) {
        const uint16_t index = CardIndexOf(HandAt(side, i));
        if (!pred(index))
            continue;
        const int k = key(index);
        if (best < 0 || (lowest ? k < bestKey : k > bestKey))
            best = i, bestKey = k;
    }
    return best;
}

// The discard options and the card 762 test of the computer's discard answer.
bool FitsDiscard(int side, int i, int monstersOnly, int noSpell, int spellsOnly)
{
    const CardEntry e = HandAt(side, i);
    const uint16_t index = CardIndexOf(e);
    const bool spell = CardTypeOf(index) == 22;
    if ((monstersOnly && !IsMonsterCard(index)) || (spellsOnly && !spell) || (noSpell && spell))
        return false;
    return Duel().FindLinkedModifier(side, e) == 0;
}

} // namespace

namespace Ai {

int PickDiscard(int side)
{
    auto notKept = [side](uint16_t index) { return !HoldCard(side, 1, IdOfIndex(index)); };
    auto sum = [](uint16_t index) { return CardAttack(index) + CardDefense(index); };
    int i = FirstBestHandCard(
        side, [&](uint16_t index) { return notKept(index) && IsMonsterCard(index) && CardFrameKind(index) == 0; }, sum,
        true);
    if (i < 0)
        i = FirstBestHandCard(
            side, [&](uint16_t index) { return notKept(index) && IsMonsterCard(index); }, sum, true);
    if (i < 0)
        i = FirstBestHandCard(side, notKept, sum, true);
    return i;
}

int PickStrongHandMonster(int side)
{
    auto usable = [side](uint16_t index) {
        return IsMonsterCard(index) && !DuelState::CannotNormalSummon(index) && !HoldCard(side, 1, IdOfIndex(index));
    };
    auto atk = [](uint16_t index) { return CardAttack(index); };
    const int i = FirstBestHandCard(
        side, [&](uint16_t index) { return usable(index) && CardLevel(index) >= 5; }, atk, false);
    return i >= 0 ? i : FirstBestHandCard(side, usable, atk, false);
}

int PreferredHandCard(int side)
{
    DuelState& d = Duel();
    if ((d.CountHandById(side, 1008) > 0 || d.CountHandById(side, 1160) > 0 || CanActivateSetCard(side, 1095)) &&
        d.CountFreeMonsterZones(side) > 0) {
        const int i = PickStrongHandMonster(side);
        if (i >= 0)
            return i;
    }
    const int i = FirstHandCardWithId(side, 474);
    return i >= 0 ? i : PickDiscard(side);
}

int PickHandCard(int side, int monstersOnly, int noSpell, int spellsOnly)
{
    if (!HasEnoughMatchingHandCards(side, 1, 0, monstersOnly, spellsOnly))
        return -1;
    // The retries below end only on a fitting card; the entry test above does not cover the
    // no-spell option or every card held by 762, so make sure one exists before drawing.
    bool any = false;
    for (int i = 0; i < HandCount(side) && !any; ++i)
        any = FitsDiscard(side, i, monstersOnly, noSpell, spellsOnly);
    if (!any)
        return -1;
    int i = PreferredHandCard(side);
    if (i < 0)
        i = Random::Below(HandCount(side));
    while (!FitsDiscard(side, i, monstersOnly, noSpell, spellsOnly))
        i = Random::Below(HandCount(side));
    return i;
}

int PickHandCardToTake(int side)
{
    for (int i = 0; i < HandCount(side); ++i)
        if (MaxCopiesInDeck(CardIndexOf(HandAt(side, i))) <= 2)
            return i;
    for (const uint16_t* id = AiTakeList; *id != 0; ++id) {
        const int i = FirstHandCardWithId(side, *id);
        if (i >= 0)
            return i;
    }
    return -1;
}

int PickOpponentHandCard(int side)
{
    const int i = PickHandCardToTake(side ^ 1);
    if (i >= 0)
        return i;
    // The draw is made even for an empty hand, so the duel's numbers do not depend on it.
    const int r = Random::Below(HandCount(side ^ 1));
    return HandCount(side ^ 1) > 0 ? r : -1;
}

int HasSpellZoneFor(int side, uint16_t cardIndex)
{
    DuelState& d = Duel();
    if (CardMagicKind(cardIndex) == 2)
        return CardIndexOf(d.Slot(side, kPileField).card) != cardIndex ? 1 : 0;
    int empty = 0;
    for (int z = kPileSpell; z < kPileField; ++z) {
        const uint16_t there = CardIndexOf(d.Slot(side, z).card);
        if (there == cardIndex)
            return 0;
        empty += there == 0;
    }
    return empty >= 2 ? 1 : 0;
}

int CanActivateSetCard(int side, int cardId)
{
    DuelState& d = Duel();
    for (int z = kPileSpell; z < kPileField; ++z) {
        if (!Occupied(d.Slot(side, z)) || CardIdOf(d.Slot(side, z)) != cardId)
            continue;
        ChainLink link{};
        if (d.CanActivateFieldCard(link, side, side, z))
            return 1;
    }
    return 0;
}

} // namespace Ai
