#include "duel/rules/battle/battle_damage.h"

#include <algorithm>

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/rules_utils.h"
#include "duel/rules/state/slot_access.h"

using namespace SlotAccess;

namespace {

constexpr uint32_t kSideNoBattleLoss = 1u << 22;
constexpr uint32_t kMaxDamage = 65535;
constexpr int kBattlePhase = 3;

// The battle the battle flags word describes.
struct Battle {
    int a;  // attacker side
    int za; // attacker zone
    int t;  // target side
    int zt; // target zone
    bool direct;
};

Battle Current()
{
    using namespace BattleFlags;
    const uint16_t f = Duel().battleFlags;
    return {AttackerSide(f), AttackerZone(f), TargetSide(f), TargetZone(f), (f & kBattleFlagDirect) != 0};
}

uint16_t Index(int id) { return CardIndexFromId(static_cast<uint32_t>(id)); }
int IdOfRecord(const BattleRecord& r) { return CardIdFromIndex(r.card); }
using BattleDamage::RecordNegated;

// A bonus halved once for every active card-1099 modifier on the zone.
int Halved(int value, int times)
{
    for (; times > 0; --times)
        value = HalfRoundUp(value);
    return value;
}

// The signed bonus of cards 477 and 1253: DuelFlags bit 20 turns it into a malus.
int Bonus(int amount) { return (Duel().duelFlags & kDuelInvertBonus) ? -amount : amount; }

int Count1099(int side, int zone) { return Duel().CountActiveZoneModifiersUnlessImmune(side, zone, 1099); }

struct Working {
    int atk;
    int def;
};

// Shows every face-up, unsuppressed card 657 whose equip link (kind 1) lies on the zone.
void Show657Sources(int side, int zone)
{
    DuelState& d = Duel();
    const FieldSlot& s = d.Slot(side, zone);
    for (int i = 0; i < ModCount(s); ++i) {
        if (ModifierKind(s.modKind[i]) != 1)
            continue;
        const FieldSlot* src = SourceSlot(d, s.modSource[i]);
        if (src && Occupied(*src) && CardIdOf(*src) == 657 && FaceUp(*src) && !Suppressed(*src))
            DuelAct::ShowCard(s.modSource[i] & 1, CardIndexOf(src->card), s.modSource[i] >> 8);
    }
}

// Whether the zone carries an active piercing card (1313 or 1540) whose source lies on srcSide.
bool HasPiercingFrom(int side, int zone, int srcSide)
{
    DuelState& d = Duel();
    return d.CountZoneModifiersFromCardOfSide(side, zone, 1313, srcSide) > 0 ||
           d.CountZoneModifiersFromCardOfSide(side, zone, 1540, srcSide) > 0;
}

// The side that a record's damage reaches.
int DamagedSide(const BattleRecord& r) { return (r.flags & 1) ^ (RecordFlags::ToOtherSide(r) ? 1 : 0); }

void Survive(BattleRecord& r) { r.flags &= static_cast<uint16_t>(~RecordFlags::kDestroyed); }
void Destroy(BattleRecord& r) { r.flags |= RecordFlags::kDestroyed; }
using RecordFlags::Defence;
using RecordFlags::Destroyed;

void LogModifier(int side, int cardId, int targetSide, int targetZone, uint16_t kindWord)
{
    DuelAct::AddZoneModifier(side, Index(cardId), ZoneKey(targetSide, targetZone), kindWord);
}

// Cards 730 and 1334 holding a copied monster (kind 5) survive the battle.
void Apply730(BattleRecord& r, int side, int zone, int apply)
{
    if (!Destroyed(r) || Duel().SlotModifierValueKind5(side, zone) == kNoZoneKey)
        return;
    Survive(r);
    if (apply)
        LogModifier(side, 730, side, zone, 3);
}

// Card 1231 neither falls nor takes ordinary damage in its controller's own battle phase.
bool Card1231Holds(int side)
{
    const uint16_t turn = Duel().turnState;
    return (turn & 1) == (side & 1) && (turn >> 1 & 7) == kBattlePhase;
}

void Keep1231(BattleRecord& r)
{
    Survive(r);
    if (!(r.flags & (RecordFlags::kToOtherSide | RecordFlags::kReflected)))
        r.damage = 0;
}

} // namespace

namespace BattleDamage {

BattleRecord& AttackerRecord() { return Duel().damageRecords[BattleFlags::AttackerSide(Duel().battleFlags)]; }
BattleRecord& DefenderRecord() { return Duel().damageRecords[BattleFlags::AttackerSide(Duel().battleFlags) ^ 1]; }
bool RecordNegated(const BattleRecord& r) { return Duel().IsNegatedByCard1162(r.card, RecordFlags::Uid(r)) != 0; }

} // namespace BattleDamage

void FillBattleRecords(int show)
{
    DuelState& d = Duel();
    const Battle b = Current();
    BattleRecord& att = BattleDamage::AttackerRecord();
    BattleRecord& def = BattleDamage::DefenderRecord();
    Working wa{}, wd{};
    auto fill = [&](BattleRecord& r, Working& w, int side, int zone) {
        const FieldSlot& s = d.Slot(side, zone);
        r.flags = static_cast<uint16_t>(side | zone << 1 | (s.state & kSlotDefence) << 5 | CardUidOf(s.card) << 8);
        r.card = CardIndexOf(s.card);
        r.atk = r.def = r.damage = 0;
        CardStats st{};
        d.ComputeZoneStats(side, zone, st);
        w = {st.attack, st.defense};
    };
    fill(att, wa, b.a, b.za);
    fill(def, wd, b.t, b.zt);

    if (b.direct) {
        def.card = 0;
        wd = {0, 0};
    } else {
        // Card 1253 fights a type-15 monster with 2000 more ATK and DEF, halved per 1099.
        auto boost1253 = [](Working& w, int h) {
            const int bonus = Halved(Bonus(2000), h);
            w.atk += bonus;
            w.def += bonus;
        };
        if (!RecordNegated(att)) {
            const int h = Count1099(b.a, b.za);
            const int id = IdOfRecord(att);
            bool acted = true;
            if (id == 477 && d.MonsterAttribute(b.t, b.zt) == 6)
                wa.atk += Halved(Bonus(1000), h);
            else if (id == 1253 && d.ZoneCardType(b.t, b.zt) == 15)
                boost1253(wa, h);
            else
                acted = false;
            if (acted && show)
                DuelAct::ShowCard(b.a, att.card, b.za);
        }
        if (!RecordNegated(def)) {
            const int h = Count1099(b.t, b.zt);
            const int id = IdOfRecord(def);
            bool acted = true;
            if (id == 287 && d.MonsterAttribute(b.a, b.za) == 1)
                wd.def = HalfRoundUp(wd.def);
            else if (id == 1253 && d.ZoneCardType(b.a, b.za) == 15)
                boost1253(wd, h);
            else
                acted = false;
            if (acted && show)
                DuelAct::ShowCard(b.t, def.card, b.zt);
        }
        const int k = d.CountActiveZoneModifiersFromCard(b.a, b.za, 657);
        if (k > 0) {
            wa.atk += Halved(k * HalfRoundUp(wd.atk), Count1099(b.a, b.za));
            if (show)
                Show657Sources(b.a, b.za);
        }
    }
    att.atk = static_cast<uint32_t>(std::max(wa.atk, 0));
    att.def = static_cast<uint32_t>(std::max(wa.def, 0));
    def.atk = static_cast<uint32_t>(std::max(wd.atk, 0));
    def.def = static_cast<uint32_t>(std::max(wd.def, 0));
}

void ResolveBattleDamage(int apply)
{
    DuelState& d = Duel();
    const Battle b = Current();
    BattleRecord& a = BattleDamage::AttackerRecord();
    BattleRecord& t = BattleDamage::DefenderRecord();
    const bool negA = RecordNegated(a);
    const bool negD = !b.direct && RecordNegated(t);
    if (d.battleFlags & kBattleFlagAttackerAtkZero)
        a.atk = 0;
    for (BattleRecord* r : {&a, &t}) {
        r->flags &=
            static_cast<uint16_t>(~(RecordFlags::kDestroyed | RecordFlags::kToOtherSide | RecordFlags::kReflected));
        r->damage = 0;
    }

    if (b.direct) {
        t.damage = a.atk;
    } else {
        const uint32_t v = Defence(t) ? t.def : t.atk;
        if (a.atk == v) {
            if (!Defence(t) && a.atk > 0) {
                Destroy(a);
                Destroy(t);
            }
        } else if (a.atk > v) {
            const uint32_t x = a.atk - v;
            Destroy(t);
            if (!Defence(t)) {
                t.damage = x;
            } else {
                if ((!negA && IdOfRecord(a) == 1341) || HasPiercingFrom(b.a, b.za, b.a)) {
                    t.damage = x;
                    if (b.a == b.t)
                        t.flags |= RecordFlags::kToOtherSide;
                }
                if (HasPiercingFrom(b.a, b.za, b.a ^ 1)) {
                    a.flags |= RecordFlags::kReflected;
                    a.damage = x;
                }
            }
        } else {
            a.damage = v - a.atk;
            if (!Defence(t))
                Destroy(a);
        }
    }

    a.damage = std::min(a.damage, kMaxDamage);
    t.damage = std::min(t.damage, kMaxDamage);
    if (b.a != b.t) {
        if (d.SideFlags(b.t) & kSideNoBattleLoss) {
            Survive(t);
            t.damage = 0;
        }
        if (d.SideFlags(b.a) & kSideNoBattleLoss) {
            Survive(a);
            a.damage = 0;
        }
    }
    if (d.IsFieldCardActive(333))
        for (BattleRecord* r : {&a, &t})
            if (d.CountFaceUpOnSide(DamagedSide(*r), 1423) > 0)
                r->damage = 0;
    if (b.direct)
        return;

    if (!negA) {
        switch (IdOfRecord(a)) {
        case 409:
            if (apply && d.MonsterAttribute(b.t, b.zt) == 2)
                LogModifier(b.a, 409, b.t, b.zt, 3);
            break;
        case 730:
        case 1334: Apply730(a, b.a, b.za, apply); break;
        case 1231:
            if (Card1231Holds(b.a)) {
                Keep1231(a);
                if (apply) {
                    DuelAct::ShowCard(b.a, a.card, b.za);
                    LogModifier(b.a, 1231, b.t, b.zt, 12);
                }
            }
            break;
        case 1251:
            if (t.atk >= 1900)
                Survive(a);
            break;
        default: break;
        }
    }
    if (!negD) {
        switch (IdOfRecord(t)) {
        case 730:
        case 1334: Apply730(t, b.t, b.zt, apply); break;
        case 1231:
            if (Card1231Holds(b.t))
                Keep1231(t);
            break;
        case 1251:
            if (a.atk >= 1900)
                Survive(t);
            break;
        default: break;
        }
    }
    if (apply) {
        if (d.CountActiveZoneModifiersFromCard(b.a, b.za, 1182) > 0 && d.ZoneCardType(b.t, b.zt) == 1)
            LogModifier(b.a, 1182, b.t, b.zt, 3);
        if (d.CountActiveZoneModifiersFromCard(b.t, b.zt, 1182) > 0 && d.ZoneCardType(b.a, b.za) == 1)
            LogModifier(b.t, 1182, b.a, b.za, 3);
    }
}

namespace {

// What command playback calls; installed unless a test puts its own in place.
class BuiltInBattleRules final : public BattleLink::IBattleRules {
public:
    void FillBattleRecords(int show) override { ::FillBattleRecords(show); }
    void ResolveBattleDamage(int apply) override { ::ResolveBattleDamage(apply); }
    void RefreshAttackReadyMask(int side, int reset) override { ::RefreshAttackReadyMask(side, reset); }
    void MarkLinkBelowNewest(int second) override { Chain::MarkLinkBelowNewest(second); }
};

} // namespace

namespace BattleDamage {
BattleLink::IBattleRules& BuiltInRules()
{
    static BuiltInBattleRules rules;
    return rules;
}
} // namespace BattleDamage
