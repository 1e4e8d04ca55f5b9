// The selections that lead a dialogue: a new target for the link below, an equip card moved
// to another monster, an answer to another card leaving, an option before the target, and
// places the computer draws at random.
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/preparations/preparation_terms.h"
#include "duel/effects/selections/selection_terms.h"
#include "duel/effects/selections/selections.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle_words.h"
#include "duel/rules/chain/response_options.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"

using namespace SelectTerms;
using PrepareTerms::Say;
using PrepareTerms::SayWithName;

namespace {

constexpr uint32_t kMaskAnyMonster = 0xF000F0;
constexpr uint32_t kMaskOwnMonster = 0xF0;
constexpr uint32_t kMaskFaceUpMonster = 0xE000E0;
constexpr uint32_t kMaskOwnFaceUpMonster = 0xE0;
constexpr uint32_t kMaskAnyPlace = 0xFF00FF;
constexpr int kOptionAttack = 18;
constexpr int kPopupThreeWayAll = -1;

int CardId(const ChainLink& link) { return CardIdFromIndex(link.Card()); }
bool Accepted(ChainLink& link, int side, int slot) { return CardEffect::TestTarget(&link, side, slot) != 0; }

int PickAccepted(ChainLink& link, uint32_t mask)
{
    return PickZone(link, mask, [&](int side, int slot) { return Accepted(link, side, slot); });
}

// Whether the filter accepts one of the monster zones of either side.
bool AnyMonsterZoneAccepted(ChainLink& link)
{
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone < kPileSpell; ++zone)
            if (Accepted(link, side, zone))
                return true;
    return false;
}

} // namespace

namespace Select {

namespace {
enum RedirectStep : int {
    kRedirectPrompt = 0,
    kRedirectPick = 1,
};
} // namespace

int Card1073(ChainLink& link, ChainLink* below)
{
    const int s = link.Side();
    const bool ownSideOnly = CardId(link) == 1317;
    switch (Step()) {
    case kRedirectPrompt:
        link.SetTargetCount(0);
        // Nothing below to give a new target to.
        if (!below)
            return 1;
        if (!Computer(s))
            SayWithName(138, below->Card());
        return GoTo(kRedirectPick);
    default:
        if (!below)
            return 1;
        if (Computer(s)) {
            for (int side : {s, Other(s)}) {
                if (side != s && ownSideOnly)
                    break;
                for (int zone = 0; zone < kPileSpell; ++zone)
                    if (CanRedirectTarget(below, side, zone)) {
                        Selection::MarkTarget(&link, side, zone);
                        return 1;
                    }
            }
            return 1;
        }
        if (CancelPressed())
            return GoTo(kRedirectPrompt);
        return PickZone(link, ownSideOnly ? kMaskOwnMonster : kMaskAnyMonster, [&](int side, int slot) {
            return slot < kPileSpell && CanRedirectTarget(below, side, slot) != 0;
        });
    }
}

namespace {
enum RandomPlaceStep : int {
    kRandomPlaceAsk = 0,
    kRandomPlaceDraw = 1,
};
} // namespace

int Card1243(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    const int id = CardId(link);
    switch (Step()) {
    case kRandomPlaceAsk: {
        link.SetTargetCount(0);
        if (CardEffect::CountTargets(link) == 0)
            return -1;
        if (Computer(s)) {
            const int aimed = id == 1522 ? s : Other(s);
            int zone = AiLink::BestSlotByStat(s, aimed, -1, 1, 0);
            if (zone >= 0 && !Accepted(link, aimed, zone))
                zone = AiLink::BestSlotByStat(s, aimed, zone, 1, 0);
            if (zone >= 0 && Accepted(link, aimed, zone)) {
                Selection::MarkTarget(&link, aimed, zone);
                return 1;
            }
        }
        if (id == 1243) {
            if (Computer(s)) {
                d.popupAnswer = 1;
            } else {
                SayWithName(226, link.Card());
                PrepareTerms::AskYesNo();
            }
        } else {
            if (!Computer(s))
                Say(15);
            d.popupAnswer = 1;
        }
        return GoTo(kRandomPlaceDraw);
    }
    default: {
        if (d.popupAnswer == 0)
            return -1;
        if (Computer(s)) {
            // The draws only where one can succeed; a field without an acceptable place ends it.
            if (!AnyMonsterZoneAccepted(link))
                return -1;
            const int side = Random::Below(2);
            const int zone = Random::Below(5);
            return Accepted(link, side, zone) ? ConfirmAndMarkTarget(&link, side, zone) : 0;
        }
        Pointer::ShowZonePrompt();
        if (CancelPressed())
            return GoTo(kRandomPlaceAsk);
        if (!DuelScreen::InputEnabled())
            return 0;
        int side = 0, slot = 0;
        if (!HoveredZone(side, slot) || slot >= kPileSpell || !Accepted(link, side, slot))
            return 0;
        return ConfirmAndMarkTarget(&link, side, slot);
    }
    }
}

namespace {
enum Card1317Step : int {
    k1317Start = 0,
    k1317Ask = 10,
    k1317Answer = 11,
};
enum Card1317Way : uint16_t {
    k1317Redirect = 1,
    k1317RandomPlace = 2,
};
// The link's work word that carries the way chosen.
constexpr int k1317WayWord = 4;
} // namespace

int Card1317(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = link.Side();
    switch (Step()) {
    case k1317Start: {
        const int r = Condition::Card1317(link, below, 0);
        const uint32_t a = link.Argument();
        const bool attacked = link.OptionKind() == kOptionAttack && BattleWords::AttackerSideByte(a) != s &&
                              BattleWords::TargetSideByte(a) == s;
        const int f = attacked ? CardEffect::CountTargets(link) : 0;
        if (r == 2 && f != 0)
            return GoTo(k1317Ask);
        link.word[k1317WayWord] = r == 2 ? k1317Redirect : k1317RandomPlace;
        break;
    }
    case k1317Ask:
        if (Computer(s)) {
            d.popupAnswer = 2;
        } else {
            Say(265);
            PrepareTerms::AskYesNo();
        }
        return GoTo(k1317Answer);
    case k1317Answer:
        link.word[k1317WayWord] = static_cast<uint16_t>(d.popupAnswer + 1);
        GoTo(k1317Start);
        break;
    default: break;
    }
    switch (link.word[k1317WayWord]) {
    case k1317Redirect: return Card1073(link, below);
    case k1317RandomPlace: return Card1243(link, below);
    default: return 1;
    }
}

namespace {
enum Card1242Step : int {
    k1242Check = 0,
    k1242Ask = 1,
    k1242Pick = 2,
};

// The trips to the graveyard that queue 1242 from there: destroyed in battle (21), off the
// field (28), milled (29), discarded (30, 31).
bool Is1242Trip(int kind) { return kind == 21 || (kind >= 28 && kind <= 31); }

// A pending response option lets 1242 answer: kind 21 or 28 naming the card (the scan writes
// each kind into the link in turn, as the chain's does), or any of kinds 29-31. So does the trip
// its own trigger was queued for: the effect that sent it may go on to other events before the
// trigger is built (1221 draws after it discards), and those take the trip's place in the list.
bool OptionLets1242(ChainLink& link)
{
    const bool ownTrip = Is1242Trip(link.OptionKind());
    bool lets = PrepareTerms::PendingOptionNamesCard(link) || ownTrip;
    for (int i = 0; i < Response::PendingCount(); ++i) {
        const int kind = Response::PendingKind(i);
        if (kind >= 29 && kind <= 31)
            lets = true;
    }
    return lets;
}

bool HasFreeSpellZone(int side)
{
    for (int zone = kPileSpell; zone < kPileField; ++zone)
        if (Duel().IsZoneFree(side, zone))
            return true;
    return false;
}
} // namespace

int Card1242(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    switch (Step()) {
    case k1242Check:
        link.SetTargetCount(0);
        // Its effect moves it from the graveyard: used from the hand or the field it would do
        // nothing and stay there.
        if (link.SourceKind() != 2 || !OptionLets1242(link)) {
            if (!Computer(s))
                Say(263);
            return -1;
        }
        if (!HasFreeSpellZone(s) || CardEffect::CountTargets(link) == 0)
            return -1;
        return GoTo(k1242Ask);
    case k1242Ask: {
        if (!Computer(s)) {
            SayWithName(66, link.Card());
            PrepareTerms::AskYesNo();
            return GoTo(k1242Pick);
        }
        const int o = Other(s);
        const int zone = AiLink::StrongestTargetMonster(link, o, -1, 1);
        if (zone < 0 || CardIdFromIndex(CardIndexOf(d.Slot(o, zone).card)) == 1351)
            return -1;
        Selection::MarkTarget(&link, o, zone);
        return 1;
    }
    case k1242Pick:
        if (d.popupAnswer == 0)
            return -1;
        if (CancelPressed())
            return GoTo(k1242Ask);
        return PickAccepted(link, kMaskFaceUpMonster);
    default: return 1;
    }
}

namespace {
enum Card650Step : int {
    k650Ask = 0,
    k650Answer = 1,
    k650Prompt = 2,
    k650Pick = 3,
    k650Done = 4,
};
// The link's work word that carries the option chosen.
constexpr int k650OptionWord = 5;
} // namespace

int Card650(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    switch (Step()) {
    case k650Ask: {
        link.SetTargetCount(0);
        const int n = CardEffect::CountTargets(link);
        const uint32_t a = link.Argument();
        const int side = BattleWords::AttackerSideByte(a);
        const int zone = BattleWords::AttackerZone(a);
        const bool attack = link.OptionKind() == kOptionAttack && side == Other(s) && zone < kPileSpell &&
                            !d.IsZoneEmpty(side, zone) && !(d.Slot(side, zone).state & kSlotDefence) &&
                            d.ZoneHasActiveCard(side, zone);
        if (attack && n > 0) {
            if (Computer(s)) {
                d.popupAnswer = 2;
            } else {
                Say(259);
                DuelScreen::RequestPopup(kPopupThreeWay, kPopupThreeWayAll);
            }
        } else {
            // Without a target there is nothing to choose: the first option.
            d.popupAnswer = n > 0 ? 1 : 0;
        }
        return GoTo(k650Answer);
    }
    case k650Answer:
        link.word[k650OptionWord] = static_cast<uint16_t>(d.popupAnswer + 1);
        return d.popupAnswer == 0 ? 1 : GoTo(k650Prompt);
    case k650Prompt:
        if (Computer(s)) {
            const int zone = AiLink::StrongestTargetMonster(link, s, -1, 1);
            if (zone >= 0)
                Selection::MarkTarget(&link, s, zone);
            return 1;
        }
        Say(121);
        return GoTo(k650Pick);
    case k650Pick:
        if (CancelPressed())
            return GoTo(k650Prompt);
        if (!PickAccepted(link, kMaskOwnFaceUpMonster))
            return 0;
        GoTo(k650Done);
        return 1;
    default: return 1;
    }
}

namespace {
enum Card1074Step : int {
    k1074Start = 0,
    k1074PickEquip = 1,
    k1074Move = 2,
    k1074PickMonster = 3,
    k1074Done = 4,
};
} // namespace

int Card1074(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = link.Side();
    auto passes = [&](int side, int zone) { return EquipMoveTargetOk(link, below, ZoneKey(side, zone)) != 0; };
    switch (Step()) {
    case k1074Start:
        link.SetTargetCount(0);
        // A lower link's cost may have taken the last equip card while the chain was built:
        // nothing can be picked, so the activation ends rather than waiting for ever.
        if (CardEffect::CountTargets(link) == 0)
            return -1;
        if (!Computer(s)) {
            Say(139);
            return GoTo(k1074PickEquip);
        }
        AiChoose(link, below, 0);
        return link.TargetCount() > 0 ? GoTo(k1074Move) : -1;
    case k1074PickEquip: return PickAccepted(link, kMaskAnyPlace) ? GoTo(k1074Move) : 0;
    case k1074Move: {
        const int firstSide = DecodeTargetEntry(link, 0) & 1;
        for (int side : {Other(firstSide), firstSide})
            for (int zone = 0; zone < kPileSpell; ++zone) {
                if (!passes(side, zone))
                    continue;
                if (Computer(s)) {
                    Selection::MarkTarget(&link, side, zone);
                    return 1;
                }
                SayWithName(
                    140, static_cast<uint16_t>(CardIndexOf(d.Slot(firstSide, DecodeTargetEntry(link, 0) >> 8).card)));
                return GoTo(k1074PickMonster);
            }
        return 1;
    }
    case k1074PickMonster:
        return PickZone(link, kMaskFaceUpMonster,
                        [&](int side, int slot) { return slot < kPileSpell && passes(side, slot); })
                   ? GoTo(k1074Done)
                   : 0;
    default: return 1;
    }
}

namespace {
enum Card1162Step : int {
    k1162Start = 0,
    k1162AskKind = 1,
    k1162Kind = 2,
    k1162SubKind = 3,
    k1162Window = 4,
    k1162Store = 5,
    k1162Tell = 6,
};
// The name lists of the selection window: kinds 42-44 after the second question, 45-46 after
// the first.
constexpr int kNameListFirst = 45;
constexpr int kNameListSecond = 42;
constexpr int kModifierNamed = 9;
constexpr uint16_t kFallbackNamed = 1008; // the CardId named when the opponent holds nothing

// A CardIndex of the card data; an answer from the peer or a record may be anything.
bool IsCardIndex(int index) { return index >= 1 && index < kCardCount; }
} // namespace

int Card1162(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    const int o = Other(s);
    if (Computer(s) && Step() == k1162Start) {
        const PileRef hand = d.Pile(o, kPileHand);
        const int held = *hand.count;
        d.popupAnswer = held > 0 ? static_cast<uint16_t>(CardIndexOf(hand.entries[Random::Below(held)]))
                                 : CardIndexFromId(kFallbackNamed);
        return GoTo(k1162Store);
    }
    switch (Step()) {
    case k1162Start:
        link.SetTargetCount(0);
        Say(145);
        return GoTo(k1162AskKind);
    case k1162AskKind:
        Say(260);
        DuelScreen::RequestPopup(kPopupThreeWay, kPopupThreeWayAll);
        return GoTo(k1162Kind);
    case k1162Kind:
        if (d.popupAnswer == 1 || d.popupAnswer == 2) {
            link.word[3] = static_cast<uint16_t>(kNameListFirst + d.popupAnswer - 1);
            return GoTo(k1162Window);
        }
        Say(261);
        DuelScreen::RequestPopup(kPopupThreeWay, kPopupThreeWayAll);
        return GoTo(k1162SubKind);
    case k1162SubKind:
        link.word[3] = static_cast<uint16_t>(kNameListSecond + (d.popupAnswer <= 2 ? d.popupAnswer : 0));
        return GoTo(k1162Window);
    case k1162Window: BeginSelection(s, link.word[3], CardIdFromIndex(link.Card()), 0); return GoTo(k1162Store);
    case k1162Store: {
        link.SetTargetCount(0);
        // A name that is no card names nothing: accepted without one.
        if (!IsCardIndex(d.popupAnswer))
            return 1;
        StoreTarget(&link, d.popupAnswer);
        DuelAct::AddZoneModifier(s, link.word[3], ZoneKey(s, link.Pile()), kModifierNamed);
        return GoTo(k1162Tell);
    }
    default: Choice::RequestKind13WithFlags(o, 1162, link.word[3]); return 1;
    }
}

} // namespace Select

int EquipMoveTargetOk(ChainLink& link, ChainLink* below, uint16_t place)
{
    DuelState& d = Duel();
    const int side = place & 1;
    const int zone = place >> 8;
    const uint16_t equip = DecodeTargetEntry(link, 0);
    const int equipSide = equip & 1;
    const int equipZone = equip >> 8;
    if (zone > kPileField || equipZone > kPileField || !d.ZoneHasActiveCard(side, zone))
        return 0;
    const int bound = d.FindLinkingZone(equipSide, equipZone);
    if (bound >= 0) {
        if (bound == place)
            return 0;
    } else if ((d.Slot(equipSide, equipZone).flags & kZoneOnChain) && below && DecodeTargetEntry(*below, 0) == place) {
        return 0;
    }
    return d.TestEquipTarget(equipSide, equipZone, side, zone) != 0;
}
