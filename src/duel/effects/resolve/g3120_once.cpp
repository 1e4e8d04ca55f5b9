// The handlers of this group that act in one call (or one call and a closing command): life
// points, draws, modifiers, negations by kind, the die and the coin, and the changes of
// position or face over a side.
#include <algorithm>

#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/links/continuous_effects.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "duel/rules/state/rules_utils.h"
#include "duel/rules/summon/pending_move.h"

using namespace ResolveTerms;

namespace Resolve {

namespace {

constexpr int kTrapType = 21;
constexpr int kSpellType = 22;

uint16_t OwnKey(const ChainLink& link) { return ZoneKey(Side(link), Zone(link)); }

} // namespace

// The card marks itself in its zone; one gone by now (a flip monster the flipping attack
// destroyed) has nothing to mark, and its empty zone stays clear.
uint16_t Card1112(ChainLink& link, ChainLink*)
{
    if (!InPlace(link))
        return 0;
    DuelAct::AddZoneModifier(Side(link), link.Card(), OwnKey(link), 12);
    Cmd(CmdStateBit9, Side(link), Zone(link));
    return 0;
}

enum Card1136Step : uint16_t { k1136Negate = 128, k1136Mark = 127 };

namespace {
bool NegatedByKind(int id, uint16_t card)
{
    const int type = CardTypeOf(card), kind = CardMagicKind(card);
    switch (id) {
    case 1136: return kind == 3 || type < kTrapType;
    case 1137: return type == kSpellType && kind == 2;
    case 1138: return type == kSpellType && kind == 4;
    case 1139: return type == kTrapType && kind == 4;
    default: return false;
    }
}

int SwitchCommand(int id)
{
    switch (id) {
    case 1136: return CmdDuelFlagSwitch;
    case 1137: return CmdDuelFlagSwitch22;
    case 1138: return CmdDuelFlagSwitch24;
    default: return CmdDuelFlagSwitch23;
    }
}
} // namespace

uint16_t Card1136(ChainLink& link, ChainLink*)
{
    const int s = Side(link), id = Id(link);
    switch (Step()) {
    case k1136Negate:
        for (int side : {Other(s), s})
            for (int zone = kPileSpell; zone <= kPileField; ++zone)
                if (FaceUp(side, zone) && NegatedByKind(id, CardIndexOf(Duel().Slot(side, zone).card)))
                    Cmd(CmdNegateCard, side, zone, 1);
        return To(k1136Mark);
    case k1136Mark: Cmd(SwitchCommand(id), s, 1); return 0;
    default: return 0;
    }
}

uint16_t Card1140(ChainLink& link, ChainLink*)
{
    const int s = Side(link), id = Id(link);
    const int copies = Duel().CountGraveyardById(s, id);
    // One life-point command per copy, so that each shows on its own.
    if (id == 1140) {
        DuelAct::GainLifePoints(s, 1000);
        for (int i = 0; i < copies; ++i)
            DuelAct::GainLifePoints(s, 500);
    } else {
        DuelAct::DealEffectDamage(Other(s), 700);
        for (int i = 0; i < copies; ++i)
            DuelAct::DealEffectDamage(Other(s), 300);
    }
    return 0;
}

uint16_t Card1141(ChainLink& link, ChainLink*)
{
    if (InPlace(link) && link.SourceKind() == 1)
        DuelAct::DrawCards(Side(link), 2);
    return 0;
}

enum Card1150Step : uint16_t { k1150Flip = 128, k1150Damage = 127 };

uint16_t Card1150(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link);
    switch (Step()) {
    case k1150Flip:
        for (int side : {Other(s), s})
            for (int zone = 0; zone <= 4; ++zone)
                if (Occupied(side, zone) && !FaceUp(side, zone) && Defence(side, zone))
                    DuelAct::FlipFaceUpObj(link, side, zone, 0);
        return To(k1150Damage);
    case k1150Damage: {
        int count = 0;
        for (int side = 0; side < 2; ++side)
            for (int zone = 0; zone <= 4; ++zone)
                if (FaceUp(side, zone) && DuelState::IsEffectMonster(CardIndexOf(d.Slot(side, zone).card)))
                    ++count;
        if (count > 0)
            DuelAct::DealEffectDamage(Other(s), 500 * count);
        return 0;
    }
    default: return 0;
    }
}

uint16_t Card1161(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), o = Other(s);
    const int count = std::min<int>(d.Player(o).handCount, kHandCapacity);
    if (!InPlace(link) || link.SourceKind() != 1 || count == 0)
        return 0;
    const int i = Random::Below(count);
    if (i < 0 || i >= count)
        return 0;
    const uint16_t card = CardIndexOf(d.Player(o).hand[i]);
    Cmd(CmdHandRandomPick, o);
    Cmd(CmdCardChosen, s, o, i << 8 | kPileHand);
    DuelAct::RevealCard(o, card);
    Cmd(CmdRevealAddedCard, o, CardIdFromIndex(card), i);
    return 0;
}

uint16_t Card1162(ChainLink& link, ChainLink*)
{
    if (InPlace(link))
        ApplyCard1162Naming(Side(link), Zone(link));
    return 0;
}

uint16_t Card1177(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int o = Other(Side(link));
    const bool card328 = d.CountFaceUpOnField(328) > 0;
    for (int zone = 0; zone <= 4; ++zone) {
        if (!FaceUp(o, zone))
            continue;
        if (card328 && Defence(o, zone) && d.ZoneCardType(o, zone) == 1)
            continue;
        DuelAct::ChangePositionCheckedObj(link, o, zone, 0, 0);
    }
    return 0;
}

uint16_t Card1181(ChainLink& link, ChainLink*)
{
    int s0 = 0, z0 = 0, s1 = 0, z1 = 0;
    if (!MonsterTarget(link, 0, s0, z0) || !MonsterTarget(link, 1, s1, z1) || !FaceUp(s0, z0) || !FaceUp(s1, z1))
        return 0;
    const int v = HalfRoundUp(Duel().ZoneAttack(s0, z0));
    const uint16_t w = static_cast<uint16_t>((v / 5) | 1 << 14);
    DuelAct::LogCommand134(Side(link), w, ZoneKey(s0, z0), 12);
    DuelAct::LogCommand134(Side(link), w, ZoneKey(s1, z1), 0x10C);
    return 0;
}

uint16_t Card1203(ChainLink& link, ChainLink*)
{
    // The die is drawn before the negation test, so that a negated link keeps the duel's
    // random numbers in step with a replay.
    const int r = Random::Below(6) + 1;
    if (Negated(link))
        return 0;
    const int s = Side(link);
    const bool own = Id(link) == 1203;
    const int x = own ? s : Other(s);
    Cmd(own ? CmdDiceRoll1203 : CmdDiceRoll1204, s, r, Zone(link));
    for (int zone = 0; zone <= 4; ++zone)
        if (FaceUp(x, zone))
            DuelAct::LogCommand134(s, link.Card(), ZoneKey(x, zone), static_cast<uint16_t>(12 + 256 * r));
    return 0;
}

uint16_t Card950(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    if (!CanSpecialSummon(Side(link)))
        return 0;
    const uint16_t w = link.word[8];
    const int x = w >> 8 & 1, position = w >> 13 & 1;
    const uint32_t location = d.FindCardByUid(w & 0xFF);
    const int side = location & 0xFF, pile = location >> 8 & 0xFF, i = location >> 16 & 0xFFFF;
    if (pile != kPileGraveyard || side > 1 || i >= kGraveyardCapacity)
        return 0;
    DuelEvent::BeginSpecialSummon(x, d.Player(side).graveyard[i], 1, position, 32, kPileGraveyard, side);
    return 0;
}

uint16_t Card1099(ChainLink& link, ChainLink*)
{
    const int s = Side(link), side = AttackerSide(link), zone = AttackerZone(link);
    if (!InPlace(link) || side == s || link.OptionKind() != 18 || !ArgNamesAttacker(link))
        return 0;
    if (Duel().FindSlotModifierRef(side, zone, s, Zone(link)) < 0)
        DuelAct::AddZoneModifier(s, OwnKey(link), ZoneKey(side, zone), 6);
    return 0;
}

uint16_t Card1179(ChainLink& link, ChainLink*)
{
    DuelAct::GainLifePoints(Side(link), link.word[8]);
    return 0;
}

uint16_t Card1325(ChainLink& link, ChainLink*)
{
    int ts = 0, tz = 0;
    if (MonsterTarget(link, 0, ts, tz) && Defence(ts, tz) && !FaceUp(ts, tz))
        DuelAct::ChangePositionCheckedObj(link, ts, tz, 1, 0);
    return 0;
}

enum Card1424Step : uint16_t { k1424Call = 128, k1424Toss = 127, k1424Done = 10 };

uint16_t Card1424(ChainLink& link, ChainLink*)
{
    const int s = Side(link), side = AttackerSide(link), zone = AttackerZone(link);
    switch (Step()) {
    case k1424Call:
        if (!InPlace(link) || link.OptionKind() != 18 || side == s)
            return 0;
        CallCoin(s);
        return To(k1424Toss);
    case k1424Toss:
        if (TossCoin(s, Zone(link)) && ArgNamesAttacker(link))
            DuelAct::AddZoneModifier(s, OwnKey(link), ZoneKey(side, zone), 6);
        return To(k1424Done);
    default: return 0;
    }
}

} // namespace Resolve
