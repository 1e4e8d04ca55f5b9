// The selections of one target or one simple value. A human picks with the pointer or answers
// a popup or a player choice; a computer side chooses at once.
#include <bit>

#include "duel/effects/filters/target_filters.h"
#include "duel/effects/preparations/preparation_terms.h"
#include "duel/effects/selections/selection_terms.h"
#include "duel/effects/selections/selections.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/rules_utils.h"

using namespace SelectTerms;

namespace {

// The computer's modes of the one-target handlers.
enum AiMode : int {
    kAiRandom = 0,
    kAiByAttack = 94,
    kAiStrongest = 300,
    kAiAny319 = 319,
    kAiBackRow = 468,
    kAiStrongestOrWeakest = 500,
    kAiByAttackEitherSide = 939,
    kAiAny1004 = 1004,
    kAiBattlePair = 1015,
    kAiAttackGap = 1043,
    kAiOwnRandom = 1072,
    kAiPrintedAttack = 1246,
    kAiByDefence = 1529,
};

// The popup that asks for a player (0 the asker, 1 the opponent) or one of two options.
constexpr int kPopupPlayer = 2;
// Face-up monsters of either side.
constexpr uint32_t kMaskFaceUpMonster = 0xE000E0;

int CardId(const ChainLink& link) { return CardIdFromIndex(link.Card()); }

// The computer's choice in its mode, a human's pick of the card's filter by the pointer.
int OneTarget(ChainLink& link, ChainLink* below, int mode)
{
    if (Computer(link.Side()))
        return AiChoose(link, below, mode);
    return Select::OneTargetByPointer(link, below);
}

// A word of the target list as the resolve handlers read it, the count cleared first.
int StoreOnly(ChainLink& link, uint16_t value)
{
    link.SetTargetCount(0);
    StoreTarget(&link, value);
    return 1;
}

enum EquipStep : int {
    kEquipPrompt = 0,
    kEquipPick = 1,
};

// A human's pick of a face-up monster the equipment may go to; a cancel shows the prompt again.
int PickEquipTarget(ChainLink& link)
{
    if (CancelPressed())
        return GoTo(kEquipPrompt);
    return PickZone(link, kMaskFaceUpMonster, [&](int side, int slot) {
        return slot < kPileSpell && TargetFilter::EquipActive(link, static_cast<uint16_t>(slot << 8 | side)) != 0;
    });
}

// The CardIndex of the card at the place of the first target, 0 for none.
uint16_t CardAtFirstTarget(const ChainLink& link)
{
    const uint16_t place = DecodeTargetEntry(link, 0);
    const int slot = place >> 8;
    if (link.TargetCount() == 0 || slot > kPileField)
        return 0;
    return static_cast<uint16_t>(CardIndexOf(Duel().Slot(place & 1, slot).card));
}

// A pile card from the card's candidates, stored whole (two words) and announced to both
// machines. base is the step this dialogue's first step has in the caller's count.
enum PileCardStep : int {
    kPileCardCollect = 0,
    kPileCardSelect = 1,
    kPileCardStore = 2,
};
constexpr int kSelectOneCandidate = 6;

void StorePileCard(ChainLink& link, CardEntry e, int chooser)
{
    const int owner = OwnerOf(e);
    DuelLog::PushFor(CmdGraveyardTop, owner, CardIdFromIndex(CardIndexOf(e)), CardUidOf(e), 0);
    DuelLog::PushFor(CmdCardChosen, chooser, owner, kPileGraveyard, 0);
    StoreTarget(&link, static_cast<uint16_t>(e));
    StoreTarget(&link, static_cast<uint16_t>(e >> 16));
}

int PileCard(ChainLink& link, int base)
{
    const int s = link.Side();
    const int id = CardId(link);
    if (Computer(s)) {
        link.SetTargetCount(0);
        if (AiLink::PickCandidate(s, link.Card(), 0) >= 0) {
            const CardEntry e = *SelectionCurrentEntry();
            if (CardIndexOf(e) != 0)
                StorePileCard(link, e, OwnerOf(e));
        }
        return 1;
    }
    switch (Step() - base) {
    case kPileCardCollect:
        link.SetTargetCount(0);
        if (CollectEffectCandidates(s, id, 0) == 0)
            return 1;
        PrepareTerms::Say(94);
        return GoTo(base + kPileCardSelect);
    case kPileCardSelect: BeginSelection(s, kSelectOneCandidate, id, 0); return GoTo(base + kPileCardStore);
    default: {
        // The cursor outside the candidates (nothing chosen) gives a zero entry: no target.
        const CardEntry e = *SelectionCurrentEntry();
        if (CardIndexOf(e) != 0)
            StorePileCard(link, e, s);
        return 1;
    }
    }
}

} // namespace

namespace Select {

int Card83(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiBackRow); }
int Card319(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiAny319); }
int Card499(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiStrongestOrWeakest); }
int Card579(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiRandom); }
int Card939(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiByAttackEitherSide); }
int Card1004(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiAny1004); }
int Card1015(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiBattlePair); }
int Card1043(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiAttackGap); }
int Card1072(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiOwnRandom); }
int Card1246(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiPrintedAttack); }
int Card1529(ChainLink& link, ChainLink* below) { return OneTarget(link, below, kAiByDefence); }

int Card94(ChainLink& link, ChainLink* below)
{
    switch (CardId(link)) {
    case 348:
    case 729:
    case 730:
    case 1332:
    case 1334:
        // The card left its own zone before its link was built: nothing to aim at.
        if (link.Pile() > kPileField || Duel().IsZoneEmpty(link.Side(), link.Pile()))
            return 1;
        break;
    default: break;
    }
    return OneTarget(link, below, kAiByAttack);
}

int Card71(ChainLink& link, ChainLink*)
{
    if (link.SourceKind() == 2 || CardEffect::CountTargets(link) == 0)
        return 1;
    if (Computer(link.Side()))
        return AiChoose(link, nullptr, kAiStrongest);
    switch (Step()) {
    case kEquipPrompt:
        if (CardId(link) == 1257)
            PrepareTerms::SayWithName(67, CardIndexFromId(1258));
        else
            PrepareTerms::Say(101);
        link.SetTargetCount(0);
        return GoTo(kEquipPick);
    case kEquipPick: return PickEquipTarget(link);
    default: return 1;
    }
}

int Card651(ChainLink& link, ChainLink* below)
{
    if (link.SourceKind() != 1)
        return Card71(link, below);
    const int side = link.Side();
    const int zone = link.Pile();
    if (zone <= kPileField) {
        const int linked = Duel().FindLinkingZone(side, zone);
        DuelAct::SendZoneToGraveyardByRule(side, zone);
        if (linked >= 0)
            DuelAct::SendZoneToGraveyardByRule(linked & 1, linked >> 8);
    }
    return 1;
}

int Card1257(ChainLink& link, ChainLink* below)
{
    link.SetSourceKind(1);
    const int result = Card71(link, below);
    link.SetSourceKind(2);
    return result;
}

namespace {
enum Card962Step : int {
    k962Prompt = 0,
    k962Pick = 1,
    k962Ask = 2,
    k962Answer = 3,
};
} // namespace

int Card962(ChainLink& link, ChainLink* below)
{
    if (Computer(link.Side())) {
        AiChoose(link, below, kAiStrongest);
        StoreTarget(&link, 1);
        return 1;
    }
    switch (Step()) {
    case k962Prompt:
        PrepareTerms::Say(101);
        link.SetTargetCount(0);
        return GoTo(k962Pick);
    case k962Pick: return PickEquipTarget(link) ? GoTo(k962Ask) : 0;
    case k962Ask:
        PrepareTerms::Say(127);
        DuelScreen::RequestPopup(kPopupPlayer, 0);
        return GoTo(k962Answer);
    default:
        // Two options were offered; an answer from elsewhere that names neither is the first.
        StoreTarget(&link, static_cast<uint16_t>((Duel().popupAnswer == 1 ? 1 : 0) + 1));
        return 1;
    }
}

namespace {
enum Card1448Step : int {
    k1448Equip = 0, // and 1: the equip pick
    k1448Offer = 2, // every attribute but the monster's
    k1448Answer = 3,
};
constexpr int kAttributeCount = 8;

// The attributes offered: all but the one of the first target's monster.
int OfferedAttributes(const ChainLink& link)
{
    const uint16_t place = DecodeTargetEntry(link, 0);
    const int a = Duel().MonsterAttribute(place & 1, place >> 8);
    const int all = (1 << kAttributeCount) - 1;
    return a >= 1 && a <= kAttributeCount ? all ^ 1 << (a - 1) : all;
}
} // namespace

int Card1448(ChainLink& link, ChainLink* below)
{
    switch (Step()) {
    case k1448Equip:
    case k1448Equip + 1: {
        const int result = Card71(link, below);
        // Past the equip steps at once, so that an accepted pick is not asked again.
        return result > 0 ? GoTo(k1448Offer) : result;
    }
    case k1448Offer:
        if (link.TargetCount() == 0)
            return 1;
        Choice::RequestKind10(link.Side(), 1, OfferedAttributes(link));
        return GoTo(k1448Answer);
    default: {
        if (link.TargetCount() == 0)
            return 1;
        // Only one offered attribute is an answer; anything else names none.
        const unsigned answer = Duel().choice.answer[0];
        if (answer == 0 || (answer & ~static_cast<unsigned>(OfferedAttributes(link))) != 0)
            return 1;
        StoreTarget(&link, static_cast<uint16_t>(1 + std::countr_zero(answer)));
        return 1;
    }
    }
}

namespace {
enum Card88Step : int {
    k88Ask = 0,
    k88Pay = 1,
};
} // namespace

int Card88(ChainLink& link, ChainLink*)
{
    if (Step() == k88Ask) {
        Choice::RequestKind8(link.Side(), 0xFFFF, 0);
        return GoTo(k88Pay);
    }
    link.SetTargetCount(0);
    const uint16_t answer = Duel().choice.answer[0];
    const int side = answer & 1;
    const int zone = answer >> 8;
    // An answer naming no monster (from the peer or a record) pays nothing.
    if (zone >= kPileSpell || Duel().IsZoneEmpty(side, zone))
        return 1;
    const int v = HalfRoundUp(Duel().ZoneAttack(side, zone));
    DuelAct::SendZoneToGraveyardByRule(side, zone);
    StoreTarget(&link, static_cast<uint16_t>(v));
    return 1;
}

int Card101(ChainLink& link, ChainLink*) { return PileCard(link, 0); }

namespace {
enum Card1241Step : int {
    k1241Ask = 0,
    k1241Answer = 1,
    k1241PileCard = 2,
};
} // namespace

int Card1241(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    switch (Step()) {
    case k1241Ask:
        if (!PrepareTerms::PendingOptionNamesCard(link)) {
            if (!Computer(s))
                PrepareTerms::Say(263);
            return -1;
        }
        if (Computer(s)) {
            Duel().popupAnswer = 1;
        } else {
            PrepareTerms::Say(47);
            PrepareTerms::AskYesNo();
        }
        return GoTo(k1241Answer);
    case k1241Answer: return Duel().popupAnswer == 0 ? -1 : GoTo(k1241PileCard);
    default: return PileCard(link, k1241PileCard);
    }
}

namespace {
enum Card337Step : int {
    k337Ask = 0,
    k337Store = 1,
    k337Done = 2,
};
} // namespace

int Card337(ChainLink& link, ChainLink*)
{
    const int s = link.Side();
    if (Computer(s))
        return StoreOnly(link, 0);
    switch (Step()) {
    case k337Ask:
        link.SetTargetCount(0);
        PrepareTerms::Say(103);
        DuelScreen::RequestPopup(kPopupPlayer, 0);
        return GoTo(k337Store);
    case k337Store:
        // 1 names the opponent; an answer never offered names the asker.
        StoreTarget(&link, static_cast<uint16_t>(Duel().popupAnswer == 1 ? Other(s) : s));
        return GoTo(k337Done);
    default: return 1;
    }
}

int Card338(ChainLink& link, ChainLink*) { return StoreOnly(link, static_cast<uint16_t>(link.Side())); }
int Card342(ChainLink& link, ChainLink*) { return StoreOnly(link, static_cast<uint16_t>(Other(link.Side()))); }

namespace {
enum Card969Step : int {
    k969Start = 0,
    k969Pick = 1,
};
} // namespace

int Card969(ChainLink& link, ChainLink* below)
{
    const int s = link.Side();
    int result = 0;
    if (Computer(s)) {
        result = AiChoose(link, below, kAiRandom);
        if (result == 0)
            return 0;
    } else if (Step() == k969Start) {
        link.SetTargetCount(0);
        if (CardEffect::CountTargets(link) > 1) {
            PrepareTerms::Say(271);
            return GoTo(k969Pick);
        }
        const uint16_t place = link.ArgumentPlace();
        if (place == ChainLink::kNoPlace)
            return 1;
        Selection::MarkTarget(&link, place & 1, place >> 8);
        result = 1;
    } else {
        result = OneTargetByPointer(link, below);
        if (result == 0)
            return 0;
    }
    if (link.TargetCount() > 0)
        StoreTarget(&link, CardAtFirstTarget(link));
    return result;
}

} // namespace Select
