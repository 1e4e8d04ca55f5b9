// Rules-side handlers of turn, battle, modifier and flag commands.
#include <algorithm>

#include "duel/rules/links/battle_link.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/log/command_support.h"
#include "duel/rules/log/rules_handlers.h"

using namespace CommandSupport;

namespace {

inline constexpr int kSecondAttackCard = 1336;

const DuelLogEntry& Cur() { return Duel().currentCommand; }
int Player() { return PlayerOf(Duel().currentCommand); }

// Commands that act only on the machine running the rules: outside a LAN duel, or for the
// turn player's own side.
bool IsLocalCommand(const DuelState& d) { return !IsLanDuel(d) || (d.turnState & 1) == (d.mode & 1); }

void SetBattleStep(DuelState& d, int step, int subStep)
{
    d.turnState = static_cast<uint16_t>((d.turnState & 0xFF) | step << 8);
    d.battleSubStep = static_cast<uint8_t>(subStep);
}

// Zone a of the player has attacked; card 1336 first spends its second attack.
int MarkAttacked(DuelState& d, int side, int zone)
{
    if (!IsMonsterZone(zone))
        return Refuse(d);
    d.MarkAttacked(side, zone);
    return 0;
}

// Monsters that keep a mark while face up at the start of a turn.
bool KeepsTurnMark(int id)
{
    static constexpr int kIds[] = {15, 428, 579, 730, 742, 1112, 1334, 1344, 1513};
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

void TurnStart()
{
    DuelState& d = Duel();
    if (DuelScreen::Get().PhaseIndicatorIsAnimating())
        return;
    const int player = Player();
    const bool noArming = d.CountFaceUpOnField(1180) != 0;
    for (int side = 0; side < 2; ++side) {
        for (int z = 0; z <= 4; ++z) {
            FieldSlot& s = d.Slot(side, z);
            if (Occupied(s) && (s.state & kSlotFaceUp) && KeepsTurnMark(SlotAccess::CardIdOf(s)))
                s.state |= kSlotCardMark;
        }
        for (int z = kPileSpell; z <= kPileField; ++z) {
            FieldSlot& s = d.Slot(side, z);
            if (!Occupied(s) || (s.state & kSlotFaceUp))
                continue;
            int type = CardTypeOf(CardIndexOf(s.card));
            if (type == 21 || (type == 22 && (side == player || !noArming)))
                s.state |= kSlotArmed;
        }
    }
    DuelProgress::Finish(d);
}

void TurnEnd()
{
    DuelState& d = Duel();
    DuelScreen::Get().PlayRivalVoice30(Player());
    for (int side = 0; side < 2; ++side)
        for (int z = 0; z < kSlotCount; ++z)
            d.Slot(side, z).flags &= 0xFFFFu;
    d.duelFlags &= 0xFFFFu;
    for (int side = 0; side < 2; ++side)
        for (int t = kPileHand; t <= kPileBanished; ++t) {
            PileRef p = d.Pile(side, t);
            for (int i = 0; i < *p.count; ++i)
                p.entries[i] &= ~(7u << 21);
        }
    d.AgeModifiers();
    DuelProgress::Finish(d);
}

void BattleStart()
{
    DuelState& d = Duel();
    const int player = Player();
    if (IsReplayPlayback(d))
        DuelScreen::Get().StartAttackEffect(player);
    for (int z = 0; z <= 4; ++z)
        if (SlotAccess::CardIdOf(d.Slot(player, z)) == kSecondAttackCard && Occupied(d.Slot(player, z)))
            d.Slot(player, z).state |= kSlotCardMark;
    d.Player(player).attackedMask = 0;
    if (auto* battle = BattleLink::BattleRules())
        battle->RefreshAttackReadyMask(player, 1);
}

void BattleRecalc()
{
    if (auto* battle = BattleLink::BattleRules()) {
        battle->FillBattleRecords(0);
        battle->ResolveBattleDamage(0);
    }
}

void BattleEnd()
{
    DuelState& d = Duel();
    if (IsLocalCommand(d)) {
        d.Player(0).attackReadyMask = 0;
        d.Player(1).attackReadyMask = 0;
        if (Cur().a != 0)
            d.RemoveModifierByCard(ZoneKey(d.turnState & 1, kSideSlot), CardIndexFromId(582), 1);
        SetBattleStep(d, kBattleStepBattleEnd, 0);
    }
    d.duelFlags &= ~3u;
}

void BattleSkipDamage()
{
    if (auto* battle = BattleLink::BattleRules())
        battle->FillBattleRecords(0);
    SetBattleStep(Duel(), kBattleStepAfterDamage, 0);
}

void AttackCancel()
{
    DuelState& d = Duel();
    if (IsLocalCommand(d))
        SetBattleStep(d, kBattleStepAttackEnd, 0);
    MarkAttacked(d, Player(), Cur().a);
    d.duelFlags &= ~2u;
}

// One-shot handlers: the state change, then the command finishes in the same frame.
template <void (*Change)()>
void OneShot()
{
    Change();
    DuelProgress::Finish(Duel());
}

// --- modifiers, counters, flags

void AddModifier()
{
    const DuelLogEntry& e = Cur();
    if (Duel().AddSlotModifier(e.b, e.a, e.c) != 0)
        Refuse(Duel());
}

void SetModifierEntry()
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    if (d.SetSlotModifier(ZoneKey(Player(), e.a & 0xFF), e.a >> 8, e.b, e.c) != 0)
        Refuse(d);
}

// A zone-sourced kind in c matches a zone key over kinds 1 to 8; the others a card value. c
// below 256 removes every match, 256 and above the first only.
void RemoveModifier()
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    if (!IsSlot(e.b >> 8))
        return void(Refuse(d));
    const int all = e.c < 256;
    if (IsZoneSourcedKind(e.c & 0xFF))
        d.RemoveModifierByKey(e.b, e.a, all);
    else
        d.RemoveModifierByCard(e.b, e.a, all);
}

void SlotValue()
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    const int slot = e.a & 0xFF;
    if (!IsSlot(slot))
        return void(Refuse(d));
    FieldSlot& s = d.Slot(Player(), slot);
    if (e.c == 0)
        s.value = e.b;
    else if (slot == kSideSlot || Occupied(s))
        s.value = static_cast<uint16_t>(s.value + e.b);
}

void SlotCounter()
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    if (!IsZone(e.a))
        return void(Refuse(d));
    FieldSlot& s = d.Slot(Player(), e.a);
    if (Occupied(s))
        s.state = static_cast<uint16_t>((s.state & ~0x3Cu) | (e.b & 15) << 2);
}

void ClearModifiers()
{
    DuelState& d = Duel();
    if (!IsSlot(Cur().a))
        return void(Refuse(d));
    d.Slot(Player(), Cur().a).modCount = 0;
}

void StateBit9()
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    const int player = Player();
    const int zone = e.a + e.c;
    FieldSlot* target;
    if (zone <= kPileField) {
        target = &d.Slot(player, zone);
    } else {
        const bool attacker =
            player == BattleFlags::AttackerSide(d.battleFlags) && e.a == BattleFlags::AttackerZone(d.battleFlags);
        target = &d.battleRecords[attacker ? 0 : 1];
    }
    target->state = static_cast<uint16_t>((target->state & ~kSlotCardMark) | (e.b & 1) << 9);
}

void DuelFlagSwitch()
{
    static constexpr int kBits[] = {16, 17, 19, 18, 3, 2, 4}; // commands 21..27
    const int n = CommandNumber(Cur().code);
    Duel().SetDuelFlagBit(kBits[n - CmdDuelFlagSwitch], Cur().a != 0);
}

void MarkChainLink()
{
    if (!IsLocalCommand(Duel()))
        return;
    if (auto* battle = BattleLink::BattleRules())
        battle->MarkLinkBelowNewest(Cur().a != 0);
}

void Summoned()
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Cur();
    const int player = Player();
    if (!IsZone(e.a))
        return void(Refuse(d));
    FieldSlot& s = d.Slot(player, e.a);
    if (e.b & 1)
        s.card |= 1u << 14;
    s.flags |= (e.b & 4) ? 1u << 3 : 1u << 16;
    s.flags &= ~kZoneOnChain;
    if ((d.turnState >> 1 & 7) == 3 && (d.turnState & 1) == player)
        d.Player(player).attackReadyMask &= static_cast<uint16_t>(~(1u << e.a));
}

void ZoneCardBlank()
{
    DuelState& d = Duel();
    if (!IsZone(Cur().a))
        return void(Refuse(d));
    d.Slot(Player(), Cur().a).card &= ~0xFFFu;
}

void ZoneCardReplace()
{
    DuelState& d = Duel();
    const int zone = Cur().a & 0xFF;
    if (!IsZone(zone))
        return void(Refuse(d));
    d.Slot(Player(), zone).card = EntryFromIdWord(Cur().b);
}

} // namespace

namespace RulesHandlers {

bool RunTurnAndBattle(int n)
{
    switch (n) {
    case CmdTurnStart: TurnStart(); return true;
    case CmdTurnEnd: TurnEnd(); return true;
    case CmdBattleStart: OneShot<BattleStart>(); return true;
    case CmdAttackSpent:
        MarkAttacked(Duel(), Player(), Cur().a);
        DuelProgress::Finish(Duel());
        return true;
    case CmdBattleRecalc: OneShot<BattleRecalc>(); return true;
    case CmdBattleEnd: OneShot<BattleEnd>(); return true;
    case CmdBattleResume:
        SetBattleStep(Duel(), kBattleStepDamageStepStart, (Cur().a & 1) == 0 ? 1 : 0);
        Duel().duelFlags |= 1u << kDuelFlagDamageStep;
        DuelProgress::Finish(Duel());
        return true;
    case CmdBattleSkipDamage: OneShot<BattleSkipDamage>(); return true;
    case CmdAttackerAtkZero:
        Duel().battleFlags |= kBattleFlagAttackerAtkZero;
        DuelProgress::Finish(Duel());
        return true;
    case CmdAttackCancel: OneShot<AttackCancel>(); return true;
    default: return false;
    }
}

bool RunModifiersAndFlags(int n)
{
    if (n >= CmdDuelFlagSwitch && n <= CmdDuelFlagSwitch27) {
        OneShot<DuelFlagSwitch>();
        return true;
    }
    switch (n) {
    case CmdAddModifier: OneShot<AddModifier>(); return true;
    case CmdSetModifierEntry: OneShot<SetModifierEntry>(); return true;
    case CmdRemoveModifier: OneShot<RemoveModifier>(); return true;
    case CmdSlotValue: OneShot<SlotValue>(); return true;
    case CmdSlotCounter: OneShot<SlotCounter>(); return true;
    case CmdClearModifiers:
    case CmdClearModifiersAlt: OneShot<ClearModifiers>(); return true;
    case CmdStateBit9: OneShot<StateBit9>(); return true;
    case CmdMarkChainLink: OneShot<MarkChainLink>(); return true;
    case CmdSummoned: OneShot<Summoned>(); return true;
    case CmdZoneCardBlank: OneShot<ZoneCardBlank>(); return true;
    case CmdZoneCardReplace: OneShot<ZoneCardReplace>(); return true;
    default: return false;
    }
}

void Run(int n)
{
    if (RunTurnAndBattle(n) || RunModifiersAndFlags(n) || RunPileMoves(n) || RunZoneMoves(n))
        return;
    DuelProgress::Finish(Duel());
}

} // namespace RulesHandlers
