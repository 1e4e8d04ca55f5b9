// The handlers of the battle: the monsters in the attack banished or returned, the attack
// redirected to another monster (then the battle choice continues the battle step), and the
// effects on the monster an event names.
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/filters/target_filters.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/state/card_db.h"

using namespace ResolveTerms;

namespace Resolve {

namespace {

constexpr int kTrapType = 21;
constexpr int kSpellType = 22;

// The field place (side bit 8, zone bits 9-12) of the argument's low word; false for none.
bool ArgumentPlace(const ChainLink& link, int& side, int& zone)
{
    const uint16_t place = link.ArgumentPlace();
    if (place == ChainLink::kNoPlace)
        return false;
    side = place & 1;
    zone = place >> 8;
    return true;
}

// Every redirection ends the same way: the battle step continues with the new target.
enum RedirectStep : uint16_t { kRedirect = 128, kContinueBattle = 127 };

uint16_t ContinueBattle(int value)
{
    Choice::RequestBattleChoice(static_cast<uint16_t>(value));
    return 0;
}

// The attacker (the attack word's side and zone) turns on the monster at (side, zone).
void RedirectAttack(const ChainLink& link, int logSide, int side, int zone)
{
    Cmd(CmdAttackMonster, logSide, AttackerZone(link), zone, side + 1);
}

} // namespace

uint16_t Card255(ChainLink& link, ChainLink*)
{
    for (int which = 0; which < 2; ++which) {
        const Participant p = BattleParticipant(which);
        if (p.held)
            DuelAct::BanishBattleRecord(link, which, 0);
        else if (StillInZone(p))
            DuelAct::BanishZoneCard(link, p.side, p.zone, 0);
    }
    return 0;
}

uint16_t Card735(ChainLink& link, ChainLink*)
{
    const int s = Side(link), zone = Zone(link);
    const int f = Duel().FirstFreeSpellZone(s);
    if (f < 0) {
        DuelAct::DestroyZoneCard(s, zone, 0, link.Card());
    } else {
        const Participant attacker = BattleParticipant(0);
        const int side = BattleParticipant(1).side;
        DuelAct::MoveMonsterToEmptyZone(ZoneKey(s, zone), ZoneKey(side, f));
        DuelAct::AttachToZone(s, ZoneKey(side, f), ZoneKey(attacker.side, attacker.zone));
    }
    Cmd(CmdBattleSkipDamage, 0);
    return 0;
}

uint16_t Card990(ChainLink& link, ChainLink* below)
{
    const int s = Side(link);
    switch (Step()) {
    case kRedirect: {
        int ts = 0, tz = 0;
        if (!Condition::Card685(link, below, 0) || !AttackUnderWay() || !MonsterTarget(link, 0, ts, tz) ||
            !TargetFilter::Card990(link, ZoneKey(ts, tz)))
            return 0;
        const int e = Duel().FirstFreeMonsterZone(s);
        if (e < 0)
            return 0;
        DuelAct::AddZoneModifier(s, link.Card(), ZoneKey(ts, tz), static_cast<uint16_t>(s << 8 | 3));
        DuelAct::MoveMonsterToEmptyZone(ZoneKey(ts, tz), ZoneKey(s, e));
        if (!ArgNamesAttacker(link) || !Duel().CanAttackFrom(AttackerSide(link), AttackerZone(link), 0))
            return 0;
        RedirectAttack(link, Other(s), s, e);
        return To(kContinueBattle);
    }
    case kContinueBattle: return ContinueBattle(1);
    default: return 0;
    }
}

uint16_t Card1243(ChainLink& link, ChainLink*)
{
    switch (Step()) {
    case kRedirect: {
        int ts = 0, tz = 0;
        if (!MonsterTarget(link, 0, ts, tz))
            return 0;
        RedirectAttack(link, Other(Side(link)), ts, tz);
        return To(kContinueBattle);
    }
    case kContinueBattle: return ContinueBattle(1);
    default: return 0;
    }
}

uint16_t Card1428(ChainLink& link, ChainLink*)
{
    switch (Step()) {
    case kRedirect: {
        int ts = 0, tz = 0;
        if (!InPlace(link) || !AttackUnderWay() || !MonsterTarget(link, 0, ts, tz) ||
            !TargetFilter::Card1428(link, ZoneKey(ts, tz)))
            return 0;
        RedirectAttack(link, AttackerSide(link), ts, tz);
        return To(kContinueBattle);
    }
    case kContinueBattle: return ContinueBattle(1);
    default: return 0;
    }
}

uint16_t Card1529(ChainLink& link, ChainLink*)
{
    constexpr uint16_t kDirectAttack = 0x500; // a zone byte of 5 or more names no monster
    switch (Step()) {
    case kRedirect: {
        int ts = 0, tz = 0;
        if (!AttackUnderWay() || !MonsterTarget(link, 0, ts, tz) || !FaceUp(ts, tz))
            return 0;
        Cmd(CmdAttackSpent, AttackerSide(link), AttackerZone(link), 1);
        DuelAct::SetGlobalFlag(1, 0);
        if (Defence(ts, tz))
            DuelAct::ChangePositionCheckedObj(link, ts, tz, 0, 0);
        const uint16_t e = BattleWords::TargetKey(link.Argument());
        if (e < kDirectAttack)
            Cmd(CmdAttackMonster, ts, tz, e >> 8, (e & 0xFF) + 1);
        else
            Cmd(CmdAttackDirect, ts, tz, 1);
        return To(kContinueBattle);
    }
    case kContinueBattle: return ContinueBattle(0);
    default: return 0;
    }
}

uint16_t Card1535(ChainLink& link, ChainLink*)
{
    const Participant target = BattleParticipant(1);
    if (IsMonsterZone(target.zone) && Occupied(target.side, target.zone))
        DuelAct::AddZoneModifier(Side(link), link.Card(), ZoneKey(target.side, target.zone), 3);
    return 0;
}

uint16_t Card1049(ChainLink& link, ChainLink*)
{
    const Participant attacker = BattleParticipant(0);
    if (!attacker.held && StillInZone(attacker))
        DuelAct::ReturnZoneCardToHand(link, attacker.side, attacker.zone);
    return 0;
}

uint16_t Card1056(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = Side(link), side = AttackerSide(link), zone = AttackerZone(link);
    const int id = Id(link);
    if (!ArgNamesAttacker(link))
        return 0;
    if (id == 1056) {
        uint32_t mask = 0;
        for (int z = 0; z <= 4; ++z)
            if (Occupied(side, z) && !Defence(side, z))
                mask |= DuelAct::ZoneBit(side, z);
        if (mask)
            DuelAct::SendZonesToGraveyard(link, mask);
        return 0;
    }
    if (!FaceUp(side, zone))
        return 0;
    switch (id) {
    case 1098:
        if (AttackUnderWay())
            DuelAct::GainLifePoints(s, d.ZoneAttack(side, zone));
        break;
    case 1214:
        if (AttackUnderWay()) {
            Cmd(CmdAttackCancel, side, zone);
            DuelAct::DealEffectDamage(side, d.ZoneAttack(side, zone));
        }
        break;
    case 1415: DuelAct::AddZoneModifier(s, link.Card(), ZoneKey(side, zone), 12); break;
    default: break;
    }
    return 0;
}

uint16_t Card960(ChainLink& link, ChainLink*)
{
    Cmd(CmdAttackSpent, AttackerSide(link), AttackerZone(link), 1);
    Cmd(CmdBattleEnd, Side(link));
    return 0;
}

uint16_t Card1044(ChainLink& link, ChainLink*)
{
    Cmd(CmdBattleEnd, Side(link), 1);
    return 0;
}

namespace {
// The card at (side, zone) is negated and destroyed.
void NegateAndDestroy(const ChainLink& link, int side, int zone)
{
    Cmd(CmdNegateCard, side, zone, 1);
    DuelAct::DestroyZoneCardFlags10(link, side, zone);
}
} // namespace

uint16_t Card1028(ChainLink& link, ChainLink* below)
{
    if (below) {
        const int type = CardTypeOf(below->Card());
        if (type == kTrapType || type == kSpellType) {
            const int side = below->Side(), zone = below->Pile();
            Cmd(CmdNegateCard, side, zone, 1);
            below->word[2] |= kLinkDestroyed | kLinkNegated | kLinkToGraveyard;
            if (zone <= kPileField)
                DuelAct::DestroyZoneCardFlags10(link, side, zone);
            return 0;
        }
    }
    const int kind = link.OptionKind();
    int side = 0, zone = 0;
    if ((kind == 32 || kind == 33 || kind == 34) && ArgumentPlace(link, side, zone) && Occupied(side, zone))
        NegateAndDestroy(link, side, zone);
    return 0;
}

uint16_t Card1031(ChainLink& link, ChainLink*)
{
    int side = 0, zone = 0;
    if (ArgumentPlace(link, side, zone))
        NegateAndDestroy(link, side, zone);
    return 0;
}

uint16_t Card680(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int side = ArgWordSide(link), zone = ArgWordZone(link);
    if (!IsMonsterZone(zone) || !FaceUp(side, zone) || CardUidOf(d.Slot(side, zone).card) != ArgUid(link))
        return 0;
    bool send = false;
    switch (Id(link)) {
    case 680: send = d.ZoneDefense(side, zone) <= 500; break;
    case 681: send = d.ZoneAttack(side, zone) <= 500; break;
    case 1002: send = d.ZoneAttack(side, zone) >= 1000; break;
    default: break;
    }
    if (send)
        DuelAct::SendZoneToGraveyard(link, side, zone);
    return 0;
}

enum Card650Step : uint16_t { k650Switch = 128, k650Attach = 127 };

uint16_t Card650(ChainLink& link, ChainLink*)
{
    // A negated link marks the card for the graveyard instead of doing nothing.
    if (Negated(link)) {
        MarkToGraveyard(link);
        return 0;
    }
    const int s = Side(link), mode = link.word[5];
    switch (Step()) {
    case k650Switch: {
        const int side = AttackerSide(link), zone = AttackerZone(link);
        if (mode != 2 && side != s && ArgNamesAttacker(link) && Occupied(side, zone) && !Defence(side, zone))
            DuelAct::ChangePositionCheckedObj(link, side, zone, 0, 0);
        return To(k650Attach);
    }
    case k650Attach: {
        const uint16_t target = DecodeTargetEntry(link, 0);
        const int ts = target & 0xFF, tz = target >> 8;
        if (mode != 1 && ts == s && IsMonsterZone(tz) && FaceUp(ts, tz))
            DuelAct::AttachToZone(s, ZoneKey(s, Zone(link)), target);
        else
            MarkToGraveyard(link);
        return 0;
    }
    default: return 0;
    }
}

} // namespace Resolve
