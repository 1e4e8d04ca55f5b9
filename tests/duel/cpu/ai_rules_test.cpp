#include <algorithm>
#include <vector>

#include "cpu_fixture.h"
#include "duel/cpu/ai_rules.h"
#include "duel/cpu/priority_tables.h"
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle_words.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/summon/summon_legality.h"
#include "priority_rows.h"
#include "support/duel_playback_stubs.h"

namespace {

// The value the battle raises when the card e, face up in zone 0 of the side, is destroyed by
// the other side's monster.
uint32_t DestroyedInBattle(int side, CardEntry e)
{
    FieldSlot record{};
    record.card = e;
    record.state = kSlotFaceUp;
    return BattleWords::DestroyedInBattleWord(record, side, 0, 1, kPileGraveyard);
}

// Every table rule at the edge of its decision: the candidate is side 0's (S), side 1 is O.
// A case lays out the board, the candidate link and the answered link, and asks the rule.
class RuleBoundaryTest : public CpuTest {
public:
    RuleBoundaryTest()
    {
        for (uint16_t id : {652, 1015, 1082, 1134, 1314})
            records_.push_back({id, 0, nullptr, AnyOccupied, nullptr, nullptr, nullptr});
        CardEffect::SetTable(records_);
    }
    ~RuleBoundaryTest() override { CardEffect::SetTable({}); }

    // The candidate: a card of S face up in a zone 5-10, or in the hand.
    void Cand(uint16_t id, int pile = kPileHand)
    {
        const uint16_t index = cards_.IndexOf(id) ? cards_.IndexOf(id) : cards_.Spell(id);
        CardEntry e = 0;
        if (pile <= kPileField)
            e = board_.SpellTrap(0, pile, index, true);
        else
            e = board_.ToPile(0, kPileHand, index);
        link = MakeTestLink(index, 0, pile, CardUidOf(e));
    }
    // The link being answered: a card of a side in its zone 5.
    ChainLink& Answer(int side, uint16_t index)
    {
        const CardEntry e = board_.SpellTrap(side, 5, index, true);
        answered = MakeTestLink(index, side, 5, CardUidOf(e));
        hasAnswered = true;
        return answered;
    }
    void Turn(int player, int step = 0) { Duel().turnState = static_cast<uint16_t>(player | step << 1); }
    // A candidate of the collection stub, a card of an owner.
    void Candidate(uint16_t index, int owner = 0)
    {
        stub_.candidates.push_back({Entry(index, owner, static_cast<int>(stub_.candidates.size()) + 1), 2});
    }
    void Reset()
    {
        CpuTest::Reset();
        link = {};
        answered = {};
        hasAnswered = false;
        stub_.candidates.clear();
        Duel().turnCounter = 1;
        Cand(1799);
    }

    ChainLink link{};
    ChainLink answered{};
    bool hasAnswered = false;
    TestSupport::SelectionRulesStub stub_;
    std::vector<CardEffectRecord> records_;
};

using T = RuleBoundaryTest;

struct RuleCase {
    const char* what;
    AiRuleFn rule;
    int expected;
    void (*setup)(T&);
};

// The word a summon raises for the face-up monster it placed at (side, zone).
uint32_t Summoned(int side, int zone) { return DuelAct::ZoneCardWord(Duel().Slot(side, zone).card, side, zone, 0, 1); }

// O ahead on the board: its face-up 2000 against S's 1000/1000.
void Behind(T& t)
{
    t.Put(1, 0, {.atk = 2000, .def = 0});
    t.Put(0, 0, {.atk = 1000, .def = 1000});
}

// Candidate 1112 in S's zone 0 with the ATK given, S's 1000 beside it, card 1131 face up (no
// attack by a monster of 1500 ATK or more), and O's medium target.
void MediumTargetUnder1131(T& t, int atk)
{
    t.link = MakeTestLink(t.PutId(0, 0, 1112, {.atk = atk}), 0, 0, 0);
    t.Put(0, 1, {.atk = 1000});
    t.board_.SpellTrap(1, 6, t.cards_.Spell(1131), true);
    t.Put(1, 0, {.atk = 1000});
}

// Candidate 1112 in S's zone 0 and S's 1326, spared by the active field card 333; card 1066
// face up makes every other attack cost 500 life points, of the life points given.
void MediumTargetUnder1066(T& t, int life)
{
    t.link = MakeTestLink(t.PutId(0, 0, 1112), 0, 0, 0);
    t.PutId(0, 1, 1326);
    Duel().fieldTerrain = static_cast<uint16_t>(FieldCardCode(333));
    t.board_.SpellTrap(1, 6, t.cards_.Spell(1066), true);
    t.Life(0, life);
    t.Put(1, 0, {.atk = 1500});
}

const RuleCase kCases[] = {
    {"OpponentsTurn: O's turn", AiRule::OpponentsTurn, 1, [](T& t) { t.Turn(1); }},
    {"OpponentsTurn: S's turn", AiRule::OpponentsTurn, 0, [](T& t) { t.Turn(0); }},
    {"OwnTurn: S's turn", AiRule::OwnTurn, 1, [](T& t) { t.Turn(0); }},
    {"OwnTurn: O's turn", AiRule::OwnTurn, 0, [](T& t) { t.Turn(1); }},
    {"ArgumentReachesLife: high word = LP(O)", AiRule::ArgumentReachesLife, 1,
     [](T& t) {
         t.Life(1, 3000);
         t.link.SetArgument(3000u << 16 | 2999);
     }},
    {"ArgumentReachesLife: below LP(O) and low < high", AiRule::ArgumentReachesLife, 0,
     [](T& t) {
         t.Life(1, 3000);
         t.link.SetArgument(2999u << 16 | 2998);
     }},
    {"ArgumentReachesLife: low word = high word", AiRule::ArgumentReachesLife, 1,
     [](T& t) { t.link.SetArgument(100u << 16 | 100); }},
    {"OpponentHasZoneCard: a face-up kind-3 card", AiRule::OpponentHasZoneCard, 1,
     [](T& t) { t.board_.SpellTrap(1, 6, t.cards_.Spell(1701, 3), true); }},
    {"OpponentHasZoneCard: set", AiRule::OpponentHasZoneCard, 0,
     [](T& t) { t.board_.SpellTrap(1, 6, t.cards_.Spell(1701, 3), false); }},
    {"OwnStrongMonsterDestroyed: S's level 5", AiRule::OwnStrongMonsterDestroyed, 1,
     [](T& t) {
         const CardEntry e = t.board_.ToPile(0, kPileGraveyard, t.cards_.Plain({.level = 5}));
         Response::AddOption(0, kOptionDestroyedInBattle, DestroyedInBattle(0, e));
     }},
    {"OwnStrongMonsterDestroyed: level 4", AiRule::OwnStrongMonsterDestroyed, 0,
     [](T& t) {
         const CardEntry e = t.board_.ToPile(0, kPileGraveyard, t.cards_.Plain({.level = 4}));
         Response::AddOption(0, kOptionDestroyedInBattle, DestroyedInBattle(0, e));
     }},
    {"OwnStrongMonsterDestroyed: O's level 5", AiRule::OwnStrongMonsterDestroyed, 0,
     [](T& t) {
         const CardEntry e = t.board_.ToPile(1, kPileGraveyard, t.cards_.Plain({.level = 5}));
         Response::AddOption(0, kOptionDestroyedInBattle, DestroyedInBattle(1, e));
     }},
    {"OwnStrongMonsterDestroyed: 47 owned by S on O's side", AiRule::OwnStrongMonsterDestroyed, 1,
     [](T& t) {
         const CardEntry e = t.board_.ToPile(1, kPileGraveyard, t.cards_.Monster(47, {.level = 1}), 0);
         Response::AddOption(0, kOptionDestroyedInBattle, DestroyedInBattle(1, e));
     }},
    {"OpponentHasMonster: one set", AiRule::OpponentHasMonster, 1, [](T& t) { t.Put(1, 4, {}, false); }},
    {"OpponentHasMonster: none", AiRule::OpponentHasMonster, 0, [](T& t) { t.Put(0, 4, {}); }},
    {"OpponentMixedAttributes: 1 and 6", AiRule::OpponentMixedAttributes, 1,
     [](T& t) {
         t.Put(1, 0, {.attribute = 1});
         t.Put(1, 1, {.attribute = 6});
     }},
    {"OpponentMixedAttributes: 1, 1 and 7", AiRule::OpponentMixedAttributes, 0,
     [](T& t) {
         t.Put(1, 0, {.attribute = 1});
         t.Put(1, 1, {.attribute = 1});
         t.Put(1, 2, {.attribute = 7});
     }},
    {"LowLifeOrLargeAmount: LP(S) 1000", AiRule::LowLifeOrLargeAmount, 1, [](T& t) { t.Life(0, 1000); }},
    {"LowLifeOrLargeAmount: LP(S) 1001, amount 1499", AiRule::LowLifeOrLargeAmount, 0,
     [](T& t) {
         t.Life(0, 1001);
         t.link.SetArgument(1499);
     }},
    {"LowLifeOrLargeAmount: amount 1500", AiRule::LowLifeOrLargeAmount, 1, [](T& t) { t.link.SetArgument(1500); }},
    {"OpponentAttackerThreat: O's turn start, an attacker", AiRule::OpponentAttackerThreat, 1,
     [](T& t) {
         t.Turn(1, 0);
         t.Put(1, 0, {.atk = 500});
     }},
    {"OpponentAttackerThreat: O's monster in defence", AiRule::OpponentAttackerThreat, 0,
     [](T& t) {
         t.Turn(1, 0);
         t.Put(1, 0, {.atk = 500}, true, true);
     }},
    {"OpponentAttackerThreat: a later step", AiRule::OpponentAttackerThreat, 0,
     [](T& t) {
         t.Turn(1, 1);
         t.Put(1, 0, {.atk = 500});
     }},
    {"FewerMonsters: 1 against 2", AiRule::FewerMonsters, 1,
     [](T& t) {
         t.Put(0, 0, {});
         t.Put(1, 0, {});
         t.Put(1, 1, {});
     }},
    {"FewerMonsters: 1 against 1", AiRule::FewerMonsters, 0,
     [](T& t) {
         t.Put(0, 0, {});
         t.Put(1, 0, {});
     }},
    {"OpponentBanishedMonster: one", AiRule::OpponentBanishedMonster, 1,
     [](T& t) { t.board_.ToPile(1, kPileBanished, t.cards_.Plain()); }},
    {"OpponentBanishedMonster: a spell only", AiRule::OpponentBanishedMonster, 0,
     [](T& t) { t.board_.ToPile(1, kPileBanished, t.cards_.Spell(1702)); }},
    {"OpponentUnarmedSpellTrap: step 5, unarmed", AiRule::OpponentUnarmedSpellTrap, 1,
     [](T& t) {
         t.Turn(0, 5);
         t.board_.SpellTrap(1, 5, t.cards_.Trap(1703), false);
     }},
    {"OpponentUnarmedSpellTrap: armed", AiRule::OpponentUnarmedSpellTrap, 0,
     [](T& t) {
         t.Turn(0, 5);
         t.board_.SpellTrap(1, 5, t.cards_.Trap(1703), false);
         Duel().Slot(1, 5).state |= kSlotArmed;
     }},
    {"OpponentUnarmedSpellTrap: step 4", AiRule::OpponentUnarmedSpellTrap, 0,
     [](T& t) {
         t.Turn(0, 4);
         t.board_.SpellTrap(1, 5, t.cards_.Trap(1703), false);
     }},
    {"LifeRace: O's 1000 reaches LP(O) 1000", AiRule::LifeRace, 1,
     [](T& t) {
         t.Life(1, 1000);
         t.Put(1, 0, {.atk = 1000});
     }},
    {"LifeRace: O's 1500 and LP(O) - 1500 below LP(S)", AiRule::LifeRace, 1,
     [](T& t) {
         t.Life(0, 2000);
         t.Life(1, 3499);
         t.Put(1, 0, {.atk = 1500});
     }},
    {"LifeRace: LP(O) - 1500 = LP(S)", AiRule::LifeRace, 0,
     [](T& t) {
         t.Life(0, 2000);
         t.Life(1, 3500);
         t.Put(1, 0, {.atk = 1500});
     }},
    {"LifeRace: S's 1000 reaches LP(O)", AiRule::LifeRace, 1,
     [](T& t) {
         t.Life(1, 1000);
         t.Put(0, 0, {.atk = 1000});
     }},
    {"MonsterCountDamage: 500 x 1 = LP(O)", AiRule::MonsterCountDamage, 1,
     [](T& t) {
         t.Life(1, 500);
         t.Put(1, 0, {});
     }},
    {"MonsterCountDamage: LP(O) 501", AiRule::MonsterCountDamage, 0,
     [](T& t) {
         t.Life(1, 501);
         t.Put(1, 0, {});
     }},
    {"MonsterCountDamage: two monsters", AiRule::MonsterCountDamage, 1,
     [](T& t) {
         t.Put(1, 0, {});
         t.Put(1, 1, {});
     }},
    {"CrowdedField: three monsters", AiRule::CrowdedField, 1,
     [](T& t) {
         t.Put(1, 0, {});
         t.Put(1, 1, {});
         t.Put(0, 1, {});
     }},
    {"CrowdedField: two monsters", AiRule::CrowdedField, 0,
     [](T& t) {
         t.Put(1, 0, {});
         t.Put(0, 1, {});
     }},
    {"CrowdedField: 1434 held in the hand", AiRule::CrowdedField, 0,
     [](T& t) {
         t.Put(1, 0, {});
         t.Put(1, 1, {});
         t.Put(0, 1, {});
         t.ToHand(0, t.cards_.Monster(1434));
     }},
    {"EffectMonsterDamage: two effect monsters, LP(O) 1000", AiRule::EffectMonsterDamage, 1,
     [](T& t) {
         t.Life(1, 1000);
         t.Put(0, 0, {.frame = 1}, true);
         t.Put(1, 0, {.frame = 1}, true);
     }},
    {"EffectMonsterDamage: O has a set monster", AiRule::EffectMonsterDamage, 1,
     [](T& t) { t.Put(1, 0, {}, false); }},
    {"EffectMonsterDamage: S has a set flip monster", AiRule::EffectMonsterDamage, 0,
     [](T& t) {
         t.Put(1, 0, {}, false);
         t.PutId(0, 0, 83, {}, false);
     }},
    {"EffectMonsterDamage: O's monsters face up", AiRule::EffectMonsterDamage, 0, [](T& t) { t.Put(1, 0, {}); }},
    {"SameNameOnField: the same card on both sides", AiRule::SameNameOnField, 1,
     [](T& t) {
         const uint16_t c = t.cards_.Plain();
         t.Place(0, 0, c, true, false);
         t.Place(1, 0, c, true, false);
     }},
    {"SameNameOnField: different cards", AiRule::SameNameOnField, 0,
     [](T& t) {
         t.Put(0, 0, {});
         t.Put(1, 0, {});
     }},
    {"OpponentSummonedCopyable: ATK 2000 with a copy in O's deck", AiRule::OpponentSummonedCopyable, 1,
     [](T& t) {
         const uint16_t c = t.Put(1, 2, {.atk = 2000});
         t.ToDeck(1, c);
         Response::AddOption(1, kOptionSpecialSummon, Summoned(1, 2));
     }},
    {"OpponentSummonedCopyable: ATK 2010", AiRule::OpponentSummonedCopyable, 0,
     [](T& t) {
         const uint16_t c = t.Put(1, 2, {.atk = 2010});
         t.ToDeck(1, c);
         Response::AddOption(1, kOptionSpecialSummon, Summoned(1, 2));
     }},
    {"OpponentSummonedCopyable: none left in the deck", AiRule::OpponentSummonedCopyable, 0,
     [](T& t) {
         t.Put(1, 2, {.atk = 2000});
         Response::AddOption(1, kOptionNormalSummon, Summoned(1, 2));
     }},
    {"OpponentSummonWhileBehind: behind", AiRule::OpponentSummonWhileBehind, 1, Behind},
    {"OpponentSummonWhileBehind: S's own summon", AiRule::OpponentSummonWhileBehind, 0,
     [](T& t) {
         Behind(t);
         Response::AddOption(0, kOptionFlipSummon, Summoned(0, 0));
     }},
    {"OpponentOutclasses: 1500 over 1000/1490", AiRule::OpponentOutclasses, 1,
     [](T& t) {
         t.Put(1, 0, {.atk = 1500});
         t.Put(0, 0, {.atk = 1000, .def = 1490}, false);
     }},
    {"OpponentOutclasses: 1500 against DEF 1500", AiRule::OpponentOutclasses, 0,
     [](T& t) {
         t.Put(1, 0, {.atk = 1500});
         t.Put(0, 0, {.atk = 1000, .def = 1500});
     }},
    {"GraveyardLevel: level 2 against two monsters", AiRule::GraveyardLevel, 1,
     [](T& t) {
         t.ToGraveyard(0, t.cards_.Plain());
         t.ToGraveyard(0, t.cards_.Plain());
         t.Put(1, 0, {.level = 2});
     }},
    {"GraveyardLevel: level 3", AiRule::GraveyardLevel, 0,
     [](T& t) {
         t.ToGraveyard(0, t.cards_.Plain());
         t.ToGraveyard(0, t.cards_.Plain());
         t.Put(1, 0, {.level = 3});
     }},
    {"Card1434Ready: 1434 held nowhere", AiRule::Card1434Ready, 1, [](T&) {}},
    {"Card1434Ready: 1434 in the graveyard", AiRule::Card1434Ready, 0,
     [](T& t) { t.ToGraveyard(0, t.cards_.Monster(1434)); }},
    {"Ahead: S's 2000 against nothing", AiRule::Ahead, 1, [](T& t) { t.Put(0, 0, {.atk = 2000}); }},
    {"Ahead: even", AiRule::Ahead, 0, [](T&) {}},
    {"LifeNotFarBehind: 8499 against 8000", AiRule::LifeNotFarBehind, 1, [](T& t) { t.Life(1, 8499); }},
    {"LifeNotFarBehind: 8500 against 8000", AiRule::LifeNotFarBehind, 0, [](T& t) { t.Life(1, 8500); }},
    {"OpponentSetCards: two set", AiRule::OpponentSetCards, 1,
     [](T& t) {
         t.board_.SpellTrap(1, 5, t.cards_.Trap(1703), false);
         t.board_.SpellTrap(1, 6, t.cards_.Trap(1704), false);
     }},
    {"OpponentSetCards: one set", AiRule::OpponentSetCards, 0,
     [](T& t) { t.board_.SpellTrap(1, 5, t.cards_.Trap(1703), false); }},
    {"OpponentSetCards: one set and two face-up", AiRule::OpponentSetCards, 0,
     [](T& t) {
         t.board_.SpellTrap(1, 5, t.cards_.Trap(1703), false);
         t.board_.SpellTrap(1, 6, t.cards_.Spell(1702), true);
         t.board_.SpellTrap(1, 7, t.cards_.Trap(1704), true);
     }},
    {"OpponentFaceUpSpellTrap: one", AiRule::OpponentFaceUpSpellTrap, 1,
     [](T& t) { t.board_.SpellTrap(1, 5, t.cards_.Spell(1702), true); }},
    {"OpponentFaceUpSpellTrap: set only", AiRule::OpponentFaceUpSpellTrap, 0,
     [](T& t) { t.board_.SpellTrap(1, 5, t.cards_.Spell(1702), false); }},
    {"Card1080: S's face-up 1160", AiRule::Card1080, 1,
     [](T& t) { t.board_.SpellTrap(0, 6, t.cards_.Spell(1160), true); }},
    {"Card1080: O empty, S a monster, O a set card", AiRule::Card1080, 1,
     [](T& t) {
         t.Put(0, 0, {});
         t.board_.SpellTrap(1, 5, t.cards_.Trap(1703), false);
     }},
    {"Card1080: S's 1095 bound to nothing", AiRule::Card1080, 1,
     [](T& t) { t.board_.SpellTrap(0, 6, t.cards_.Spell(1095), true); }},
    {"Card1080: S's 1095 bound to a plain monster", AiRule::Card1080, 0,
     [](T& t) {
         t.board_.SpellTrap(0, 6, t.cards_.Spell(1095), true);
         t.Put(1, 0, {});
         t.board_.Link(1, 0, 0, 6);
     }},
    {"Card1080: S's 1095 bound to 573", AiRule::Card1080, 1,
     [](T& t) {
         t.board_.SpellTrap(0, 6, t.cards_.Spell(1095), true);
         t.PutId(1, 0, 573);
         t.board_.Link(1, 0, 0, 6);
     }},
    {"FewerSetCards: 0 against 1", AiRule::FewerSetCards, 1,
     [](T& t) { t.board_.SpellTrap(1, 5, t.cards_.Trap(1703), false); }},
    {"FewerSetCards: 1 against 1", AiRule::FewerSetCards, 0,
     [](T& t) {
         t.board_.SpellTrap(1, 5, t.cards_.Trap(1703), false);
         t.board_.SpellTrap(0, 6, t.cards_.Trap(1704), false);
     }},
    {"OpponentGraveyardFull: five", AiRule::OpponentGraveyardFull, 1,
     [](T& t) {
         for (int i = 0; i < 5; ++i)
             t.ToGraveyard(1, t.cards_.Plain());
     }},
    {"OpponentGraveyardFull: four", AiRule::OpponentGraveyardFull, 0,
     [](T& t) {
         for (int i = 0; i < 4; ++i)
             t.ToGraveyard(1, t.cards_.Plain());
     }},
    {"OpponentPositionMismatch: a defender 1400/1600 against 1500", AiRule::OpponentPositionMismatch, 1,
     [](T& t) {
         t.Put(0, 0, {.atk = 1500});
         t.Put(1, 0, {.atk = 1400, .def = 1600}, true, true);
     }},
    {"OpponentPositionMismatch: an attacker 1600/1400", AiRule::OpponentPositionMismatch, 1,
     [](T& t) {
         t.Put(0, 0, {.atk = 1500});
         t.Put(1, 0, {.atk = 1600, .def = 1400});
     }},
    {"OpponentPositionMismatch: an attacker 1600/1600", AiRule::OpponentPositionMismatch, 0,
     [](T& t) {
         t.Put(0, 0, {.atk = 1500});
         t.Put(1, 0, {.atk = 1600, .def = 1600});
     }},
    {"Has81: face up", AiRule::Has81, 1, [](T& t) { t.PutId(0, 1, 81); }},
    {"Has81: set", AiRule::Has81, 0, [](T& t) { t.PutId(0, 1, 81, {}, false); }},
    {"OpponentWeakAttacker: 1490 below 1500", AiRule::OpponentWeakAttacker, 1,
     [](T& t) {
         t.Put(0, 0, {.atk = 1500});
         t.Put(1, 0, {.atk = 1490});
     }},
    {"OpponentWeakAttacker: 1500", AiRule::OpponentWeakAttacker, 0,
     [](T& t) {
         t.Put(0, 0, {.atk = 1500});
         t.Put(1, 0, {.atk = 1500});
     }},
    {"OpponentWeakAttacker: O already under 970", AiRule::OpponentWeakAttacker, 0,
     [](T& t) {
         t.Put(0, 0, {.atk = 1500});
         t.Put(1, 0, {.atk = 1490});
         t.board_.CardValue(1, kSideSlot, t.cards_.Trap(970));
     }},
    {"OpponentFreeZones: two free", AiRule::OpponentFreeZones, 1,
     [](T& t) {
         for (int z = 0; z < 3; ++z)
             t.Put(1, z, {});
     }},
    {"OpponentFreeZones: one free", AiRule::OpponentFreeZones, 0,
     [](T& t) {
         for (int z = 0; z < 4; ++z)
             t.Put(1, z, {});
     }},
    {"LifeMargin: LP(O) 500", AiRule::LifeMargin, 1,
     [](T& t) {
         t.Life(1, 500);
         t.Life(0, 100);
     }},
    {"LifeMargin: LP(O) 501, LP(S) 1500", AiRule::LifeMargin, 0,
     [](T& t) {
         t.Life(1, 501);
         t.Life(0, 1500);
     }},
    {"LifeMargin: LP(S) 1501", AiRule::LifeMargin, 1, [](T& t) { t.Life(0, 1501); }},
    {"NoLockAndBehind: the candidate 347 alone, behind", AiRule::NoLockAndBehind, 1,
     [](T& t) {
         t.Cand(347, 5);
         Behind(t);
     }},
    {"NoLockAndBehind: a 1230 beside it", AiRule::NoLockAndBehind, 0,
     [](T& t) {
         t.Cand(347, 5);
         t.board_.SpellTrap(0, 6, t.cards_.Spell(1230), false);
         Behind(t);
     }},
    {"NoLockAndBehind: even", AiRule::NoLockAndBehind, 0, [](T& t) { t.Cand(347, 5); }},
    {"SideFlag24: set", AiRule::SideFlag24, 1, [](T&) { Duel().SideFlags(0) |= 1u << 24; }},
    {"SideFlag24: O's only", AiRule::SideFlag24, 0, [](T&) { Duel().SideFlags(1) |= 1u << 24; }},
    {"FieldZoneEmpty: empty", AiRule::FieldZoneEmpty, 1,
     [](T& t) { t.board_.SpellTrap(1, kPileField, t.cards_.Spell(1705, 2), true); }},
    {"FieldZoneEmpty: occupied", AiRule::FieldZoneEmpty, 0,
     [](T& t) { t.board_.SpellTrap(0, kPileField, t.cards_.Spell(1705, 2), true); }},
    {"FieldZoneEmptyOrFlagged: occupied, bit 13", AiRule::FieldZoneEmptyOrFlagged, 1,
     [](T& t) {
         t.board_.SpellTrap(0, kPileField, t.cards_.Spell(1705, 2), true);
         t.link.word[1] |= 1u << 13;
     }},
    {"FieldZoneEmptyOrFlagged: occupied", AiRule::FieldZoneEmptyOrFlagged, 0,
     [](T& t) { t.board_.SpellTrap(0, kPileField, t.cards_.Spell(1705, 2), true); }},
    {"BehindOnBoard: behind", AiRule::BehindOnBoard, 1, Behind},
    {"BehindOnBoard: O's ATK sum reaches LP(S)", AiRule::BehindOnBoard, 1,
     [](T& t) {
         t.Life(0, 1900);
         t.Put(0, 0, {.atk = 100, .def = 3000});
         t.Put(1, 0, {.atk = 1000, .def = 0});
         t.Put(1, 1, {.atk = 1000, .def = 0});
     }},
    {"BehindOnBoard: even", AiRule::BehindOnBoard, 0, [](T&) {}},
    {"BehindOrCrowded: O has three", AiRule::BehindOrCrowded, 1,
     [](T& t) {
         for (int z = 0; z < 3; ++z)
             t.Put(1, z, {.atk = 0, .def = 0});
     }},
    {"BehindOrCrowded: O has two", AiRule::BehindOrCrowded, 0,
     [](T& t) {
         for (int z = 0; z < 2; ++z)
             t.Put(1, z, {.atk = 0, .def = 0});
     }},
    {"Outclassed: behind", AiRule::Outclassed, 1, Behind},
    {"Outclassed: S's DEF meets O's ATK", AiRule::Outclassed, 0,
     [](T& t) {
         t.Put(1, 0, {.atk = 1000, .def = 0});
         t.Put(0, 0, {.atk = 0, .def = 1000});
     }},
    {"TributeSummonReady: a level 5 in hand", AiRule::TributeSummonReady, 1,
     [](T& t) {
         t.Put(1, 0, {});
         t.ToHand(0, t.cards_.Plain({.level = 5}));
     }},
    {"TributeSummonReady: the normal summon used", AiRule::TributeSummonReady, 0,
     [](T& t) {
         t.Put(1, 0, {});
         t.ToHand(0, t.cards_.Plain({.level = 5}));
         Duel().SideFlags(0) |= 1u << 17;
     }},
    {"TributeSummonReady: a level 7 with no own monster", AiRule::TributeSummonReady, 0,
     [](T& t) {
         t.Put(1, 0, {});
         t.ToHand(0, t.cards_.Plain({.level = 7}));
     }},
    {"TributeSummonReady: a level 7 beside an own monster", AiRule::TributeSummonReady, 1,
     [](T& t) {
         t.Put(1, 0, {});
         t.Put(0, 0, {});
         t.ToHand(0, t.cards_.Plain({.level = 7}));
     }},
    {"TributeSummonReady: no monster on the field", AiRule::TributeSummonReady, 0,
     [](T& t) { t.ToHand(0, t.cards_.Plain({.level = 5})); }},
    {"MoreMonsters: 2 against 1", AiRule::MoreMonsters, 1,
     [](T& t) {
         t.Put(0, 0, {});
         t.Put(0, 1, {});
         t.Put(1, 0, {});
     }},
    {"MoreMonsters: 1 against 1", AiRule::MoreMonsters, 0,
     [](T& t) {
         t.Put(0, 0, {});
         t.Put(1, 0, {});
     }},
    {"SeveralMonsters: two", AiRule::SeveralMonsters, 1,
     [](T& t) {
         t.Put(0, 0, {});
         t.Put(0, 1, {}, false);
     }},
    {"SeveralMonsters: one", AiRule::SeveralMonsters, 0, [](T& t) { t.Put(0, 0, {}); }},
    {"OpponentStrongMonster: 1800", AiRule::OpponentStrongMonster, 1, [](T& t) { t.Put(1, 0, {.atk = 1800}); }},
    {"OpponentStrongMonster: 1790", AiRule::OpponentStrongMonster, 0, [](T& t) { t.Put(1, 0, {.atk = 1790}); }},
    {"OpponentWeakDefender: 1500/1490 against 1500", AiRule::OpponentWeakDefender, 1,
     [](T& t) {
         t.Put(0, 0, {.atk = 1500});
         t.Put(1, 0, {.atk = 1500, .def = 1490});
     }},
    {"OpponentWeakDefender: DEF 1500", AiRule::OpponentWeakDefender, 0,
     [](T& t) {
         t.Put(0, 0, {.atk = 1500});
         t.Put(1, 0, {.atk = 1500, .def = 1500});
     }},
    {"DefenceHolds: 1000 <= 1500 < 2000", AiRule::DefenceHolds, 1,
     [](T& t) {
         t.Put(0, 0, {.atk = 1000, .def = 2000});
         t.Put(1, 0, {.atk = 1500, .def = 0});
     }},
    {"DefenceHolds: O's 2000", AiRule::DefenceHolds, 0,
     [](T& t) {
         t.Put(0, 0, {.atk = 1000, .def = 2000});
         t.Put(1, 0, {.atk = 2000, .def = 0});
     }},
    {"SwarmOrTribute: 500 x 2 = LP(O)", AiRule::SwarmOrTribute, 1,
     [](T& t) {
         t.Life(1, 1000);
         t.Put(0, 0, {.atk = 2000});
         t.Put(0, 1, {.atk = 2000});
     }},
    {"SwarmOrTribute: LP(O) 1001, nothing to tribute", AiRule::SwarmOrTribute, 0,
     [](T& t) {
         t.Life(1, 1001);
         t.Put(0, 0, {.atk = 2000});
         t.Put(0, 1, {.atk = 2000});
     }},
    {"SwarmOrTribute: a weak monster to tribute", AiRule::SwarmOrTribute, 1,
     [](T& t) { t.Put(0, 0, {.atk = 1000, .def = 1000}); }},
    {"NotAhead: even", AiRule::NotAhead, 1, [](T&) {}},
    {"NotAhead: ahead", AiRule::NotAhead, 0, [](T& t) { t.Put(0, 0, {.atk = 2000}); }},
    {"LowLifeOrCrowded: LP(O) 1200", AiRule::LowLifeOrCrowded, 1, [](T& t) { t.Life(1, 1200); }},
    {"LowLifeOrCrowded: LP(O) 1201, two monsters", AiRule::LowLifeOrCrowded, 0,
     [](T& t) {
         t.Life(1, 1201);
         t.Put(0, 0, {});
         t.Put(0, 1, {});
     }},
    {"LowLifeOrCrowded: three monsters", AiRule::LowLifeOrCrowded, 1,
     [](T& t) {
         for (int z = 0; z < 3; ++z)
             t.Put(0, z, {});
     }},
    {"OnlyCopy: the only copy on the field", AiRule::OnlyCopy, 1, [](T& t) { t.Cand(1429, 5); }},
    {"OnlyCopy: a second copy", AiRule::OnlyCopy, 0,
     [](T& t) {
         t.Cand(1429, 5);
         t.board_.SpellTrap(0, 7, t.cards_.IndexOf(1429), false);
     }},
    {"OnlyCopy: from the hand with a copy on the field", AiRule::OnlyCopy, 0,
     [](T& t) {
         t.board_.SpellTrap(0, 7, t.cards_.Spell(1429), false);
         t.Cand(1429);
     }},
    {"OnlyCopy: from the hand alone", AiRule::OnlyCopy, 1, [](T& t) { t.Cand(1429); }},
    {"OnlyCopyWith954Monster: 766 in hand", AiRule::OnlyCopyWith954Monster, 1,
     [](T& t) {
         t.Cand(954, 5);
         t.ToHand(0, t.cards_.Monster(766));
     }},
    {"OnlyCopyWith954Monster: none in hand", AiRule::OnlyCopyWith954Monster, 0,
     [](T& t) {
         t.Cand(954, 5);
         t.ToHand(0, t.cards_.Monster(765));
     }},
    {"OnlyCopyOpponentAttacker: an attacker", AiRule::OnlyCopyOpponentAttacker, 1,
     [](T& t) {
         t.Cand(1538, 5);
         t.Put(1, 0, {});
     }},
    {"OnlyCopyOpponentAttacker: a defender", AiRule::OnlyCopyOpponentAttacker, 0,
     [](T& t) {
         t.Cand(1538, 5);
         t.Put(1, 0, {}, false, true);
     }},
    {"OnlyCopyFullHand: six cards", AiRule::OnlyCopyFullHand, 1,
     [](T& t) {
         t.Cand(1427, 5);
         for (int i = 0; i < 5; ++i)
             t.ToHand(0, t.cards_.Plain());
     }},
    {"OnlyCopyFullHand: five cards", AiRule::OnlyCopyFullHand, 0,
     [](T& t) {
         t.Cand(1427, 5);
         for (int i = 0; i < 4; ++i)
             t.ToHand(0, t.cards_.Plain());
     }},
    {"OnlyCopyKind10: O's kind 10", AiRule::OnlyCopyKind10, 1,
     [](T& t) {
         t.Cand(1352, 5);
         t.Put(1, 0, {.type = 10});
     }},
    {"OnlyCopyKind10: kind 9", AiRule::OnlyCopyKind10, 0,
     [](T& t) {
         t.Cand(1352, 5);
         t.Put(1, 0, {.type = 9});
     }},
    {"OnlyCopyEquipOwnStrong: 1300", AiRule::OnlyCopyEquipOwnStrong, 1,
     [](T& t) {
         t.Cand(1058, 5);
         t.Put(0, 0, {.atk = 1300});
     }},
    {"OnlyCopyEquipOwnStrong: 1290", AiRule::OnlyCopyEquipOwnStrong, 0,
     [](T& t) {
         t.Cand(1058, 5);
         t.Put(0, 0, {.atk = 1290});
     }},
    {"OpponentTarget: O's monster", AiRule::OpponentTarget, 1,
     [](T& t) {
         t.Cand(1134);
         t.Put(1, 3, {});
     }},
    {"OpponentTarget: only S's", AiRule::OpponentTarget, 0,
     [](T& t) {
         t.Cand(1134, 5);
         t.Put(0, 3, {});
     }},
    {"SeveralOwnTargets: the card and a monster", AiRule::SeveralOwnTargets, 1,
     [](T& t) {
         t.Cand(1314, 5);
         t.Put(0, 3, {});
     }},
    {"SeveralOwnTargets: one monster", AiRule::SeveralOwnTargets, 0,
     [](T& t) {
         t.Cand(1314);
         t.Put(0, 3, {});
         t.Put(1, 3, {});
     }},
    {"NoOwnTarget: nothing of S", AiRule::NoOwnTarget, 1,
     [](T& t) {
         t.Cand(652);
         t.Put(1, 3, {});
     }},
    {"NoOwnTarget: a monster of S", AiRule::NoOwnTarget, 0,
     [](T& t) {
         t.Cand(652);
         t.Put(0, 3, {});
     }},
    {"HasCandidates: one", AiRule::HasCandidates, 1, [](T& t) { t.Candidate(t.cards_.Plain()); }},
    {"HasCandidates: none", AiRule::HasCandidates, 0, [](T&) {}},
    {"ReviveStrong: own 1710 ATK", AiRule::ReviveStrong, 1,
     [](T& t) { t.Candidate(t.cards_.Plain({.atk = 1710})); }},
    {"ReviveStrong: 1700 ATK", AiRule::ReviveStrong, 0, [](T& t) { t.Candidate(t.cards_.Plain({.atk = 1700})); }},
    {"ReviveStrong: not above O's DEF", AiRule::ReviveStrong, 0,
     [](T& t) {
         t.Candidate(t.cards_.Plain({.atk = 1800}));
         t.Put(1, 0, {.atk = 0, .def = 1800});
     }},
    {"ReviveStrong: an effect monster", AiRule::ReviveStrong, 1,
     [](T& t) { t.Candidate(t.cards_.Plain({.atk = 0, .frame = 1})); }},
    {"ReviveStrong: an effect monster with a flip effect", AiRule::ReviveStrong, 0,
     [](T& t) { t.Candidate(t.cards_.Monster(83, {.atk = 0, .frame = 1})); }},
    {"ReviveStrong: O's risky card", AiRule::ReviveStrong, 0,
     [](T& t) { t.Candidate(t.cards_.Monster(47, {.atk = 2000}), 1); }},
    {"ReviveStrong: S's own risky card", AiRule::ReviveStrong, 1,
     [](T& t) { t.Candidate(t.cards_.Monster(47, {.atk = 2000}), 0); }},
    {"ReviveStrongOwn: O's risky card", AiRule::ReviveStrongOwn, 1,
     [](T& t) { t.Candidate(t.cards_.Monster(47, {.atk = 2000}), 1); }},
    {"ReviveStrongOwn: no candidate", AiRule::ReviveStrongOwn, 0, [](T&) {}},
    {"ReviveAtLeast: equal to O's best", AiRule::ReviveAtLeast, 1,
     [](T& t) {
         t.Candidate(t.cards_.Plain({.atk = 1500}));
         t.Put(1, 0, {.atk = 1500, .def = 1200});
     }},
    {"ReviveAtLeast: below", AiRule::ReviveAtLeast, 0,
     [](T& t) {
         t.Candidate(t.cards_.Plain({.atk = 1490}));
         t.Put(1, 0, {.atk = 1500, .def = 1200});
     }},
    {"ReviveBetter: DEF reaches both sides' best", AiRule::ReviveBetter, 1,
     [](T& t) {
         t.Candidate(t.cards_.Plain({.atk = 1800, .def = 1800}));
         t.Put(1, 0, {.atk = 1500, .def = 1000});
     }},
    {"ReviveBetter: DEF below O's candidate", AiRule::ReviveBetter, 0,
     [](T& t) {
         t.Candidate(t.cards_.Plain({.atk = 1800, .def = 1790}));
         t.Put(1, 0, {.atk = 1500, .def = 1000});
     }},
    {"ReviveBetter: an effect monster", AiRule::ReviveBetter, 1,
     [](T& t) { t.Candidate(t.cards_.Plain({.atk = 100, .def = 100, .frame = 1})); }},
    {"ReviveEffectMonster: two monsters, an effect candidate", AiRule::ReviveEffectMonster, 1,
     [](T& t) {
         t.Put(0, 0, {});
         t.Put(0, 1, {});
         t.Candidate(t.cards_.Plain({.frame = 1}));
     }},
    {"ReviveEffectMonster: one monster", AiRule::ReviveEffectMonster, 0,
     [](T& t) {
         t.Put(0, 0, {});
         t.Candidate(t.cards_.Plain({.frame = 1}));
     }},
    {"ReviveEffectMonster: the card itself", AiRule::ReviveEffectMonster, 0,
     [](T& t) {
         t.Put(0, 0, {});
         t.Put(0, 1, {});
         t.Cand(1433);
         t.Candidate(t.cards_.Monster(1433, {.frame = 1}));
         t.link.word[0] = t.cards_.IndexOf(1433);
     }},
    {"TakeFromHand: two cards and S's 1038", AiRule::TakeFromHand, 1,
     [](T& t) {
         t.ToHand(1, t.cards_.Plain());
         t.ToHand(1, t.cards_.Plain());
         t.board_.SpellTrap(0, 6, t.cards_.Spell(1038), true);
     }},
    {"TakeFromHand: one card", AiRule::TakeFromHand, 0,
     [](T& t) {
         t.ToHand(1, t.cards_.Monster(1027));
         t.board_.SpellTrap(0, 6, t.cards_.Spell(1038), true);
     }},
    {"OpponentHandHasTarget: 1027", AiRule::OpponentHandHasTarget, 1,
     [](T& t) { t.ToHand(1, t.cards_.Spell(1027)); }},
    {"OpponentHandHasTarget: an empty hand", AiRule::OpponentHandHasTarget, 0, [](T&) {}},
    {"EquipWhenBehind: 1500 while behind on life", AiRule::EquipWhenBehind, 1,
     [](T& t) {
         t.Cand(656, 5);
         t.Life(0, 7999);
         t.Put(0, 0, {.atk = 1500});
     }},
    {"EquipWhenBehind: 1490", AiRule::EquipWhenBehind, 0,
     [](T& t) {
         t.Cand(656, 5);
         t.Life(0, 7999);
         t.Put(0, 0, {.atk = 1490});
     }},
    {"EquipWhenBehind: even life", AiRule::EquipWhenBehind, 0,
     [](T& t) {
         t.Cand(656, 5);
         t.Put(0, 0, {.atk = 1500});
     }},
    {"EquipWhenBehind: the strongest already carries 656, the next is weak", AiRule::EquipWhenBehind, 0,
     [](T& t) {
         t.Cand(656, 5);
         t.Life(0, 7999);
         t.Put(0, 0, {.atk = 1600});
         t.Put(0, 1, {.atk = 1400});
         t.board_.CardValue(0, 0, t.cards_.IndexOf(656));
     }},
    {"EquipOwnStrong: 1300", AiRule::EquipOwnStrong, 1,
     [](T& t) {
         t.Cand(303, 5);
         t.Put(0, 0, {.atk = 1300});
     }},
    {"EquipOwnStrong: only O's 1300", AiRule::EquipOwnStrong, 0,
     [](T& t) {
         t.Cand(303, 5);
         t.Put(0, 0, {.atk = 1290});
         t.Put(1, 0, {.atk = 1300});
     }},
    {"EquipOpponentStrong: O's 1300", AiRule::EquipOpponentStrong, 1,
     [](T& t) {
         t.Cand(1419, 5);
         t.Put(1, 0, {.atk = 1300});
     }},
    {"EquipOpponentStrong: O's 1290", AiRule::EquipOpponentStrong, 0,
     [](T& t) {
         t.Cand(1419, 5);
         t.Put(1, 0, {.atk = 1290});
     }},
    {"MediumTarget: O's 1000", AiRule::MediumTarget, 1,
     [](T& t) {
         t.link = MakeTestLink(t.PutId(0, 0, 1112), 0, 0, 0);
         t.Put(1, 0, {.atk = 1000});
     }},
    {"MediumTarget: O's defender with DEF 2000", AiRule::MediumTarget, 0,
     [](T& t) {
         t.link = MakeTestLink(t.PutId(0, 0, 1112), 0, 0, 0);
         t.Put(1, 0, {.atk = 1000, .def = 2000}, true, true);
     }},
    // The candidate itself must be free to attack, its costs and bars counted, even while
    // another monster of S could attack.
    {"MediumTarget: card 1131 bars the candidate's 1500, not S's other 1000", AiRule::MediumTarget, 0,
     [](T& t) { MediumTargetUnder1131(t, 1500); }},
    {"MediumTarget: card 1131 and the candidate's 1400", AiRule::MediumTarget, 1,
     [](T& t) { MediumTargetUnder1131(t, 1400); }},
    {"MediumTarget: card 1066's cost takes every life point but an immune monster's", AiRule::MediumTarget, 0,
     [](T& t) { MediumTargetUnder1066(t, 500); }},
    {"MediumTarget: card 1066's cost with a life point to spare", AiRule::MediumTarget, 1,
     [](T& t) { MediumTargetUnder1066(t, 501); }},
    {"OpponentEmpty: nothing on O's side", AiRule::OpponentEmpty, 1, [](T& t) { t.Put(0, 0, {}); }},
    {"OpponentEmpty: O's monster", AiRule::OpponentEmpty, 0,
     [](T& t) {
         t.Put(0, 0, {});
         t.Put(1, 0, {});
     }},
    {"OpponentEmpty: nothing ready to attack", AiRule::OpponentEmpty, 0, [](T& t) { t.Put(0, 0, {}, true, true); }},
    {"AttackUnopposed: O behind", AiRule::AttackUnopposed, 1,
     [](T& t) {
         t.Put(0, 0, {.atk = 1000, .def = 1000});
         t.Put(1, 0, {.atk = 2000, .def = 0});
     }},
    {"AttackUnopposed: even", AiRule::AttackUnopposed, 0,
     [](T& t) {
         t.Put(0, 0, {.atk = 1000, .def = 1000});
         t.Put(1, 0, {.atk = 1000, .def = 0});
     }},
    {"AnswerContinuousCard: O's continuous card", AiRule::AnswerContinuousCard, 1,
     [](T& t) { t.Answer(1, t.cards_.Spell(1706, 3)); }},
    {"AnswerContinuousCard: O's normal spell", AiRule::AnswerContinuousCard, 0,
     [](T& t) { t.Answer(1, t.cards_.Spell(1706, 1)); }},
    {"AnswerContinuousCard: S's own", AiRule::AnswerContinuousCard, 0,
     [](T& t) { t.Answer(0, t.cards_.Spell(1706, 3)); }},
    {"AnswerContinuousCard: no link", AiRule::AnswerContinuousCard, 0, [](T&) {}},
    {"AnswerContinuousCard: S's card under O's control flag", AiRule::AnswerContinuousCard, 1,
     [](T& t) { t.Answer(0, t.cards_.Spell(1706, 2)).word[1] |= kLocationByNonController; }},
    {"Answer427: O's 427", AiRule::Answer427, 1, [](T& t) { t.Answer(1, t.cards_.Monster(427)); }},
    {"Answer427: O's 428", AiRule::Answer427, 0, [](T& t) { t.Answer(1, t.cards_.Monster(428)); }},
    {"CounterSpellTrap: any card of O", AiRule::CounterSpellTrap, 1, [](T& t) { t.Answer(1, t.cards_.Spell(1707)); }},
    {"CounterSpellTrap: S's card", AiRule::CounterSpellTrap, 0, [](T& t) { t.Answer(0, t.cards_.Spell(1707)); }},
    {"CounterSpellTrap: 341", AiRule::CounterSpellTrap, 0, [](T& t) { t.Answer(1, t.cards_.Spell(341)); }},
    {"CounterSpellTrap: 1006", AiRule::CounterSpellTrap, 0, [](T& t) { t.Answer(1, t.cards_.Spell(1006)); }},
    {"CounterSpellTrap: 1039 at LP(S) 1000", AiRule::CounterSpellTrap, 1,
     [](T& t) {
         t.Life(0, 1000);
         t.Answer(1, t.cards_.Spell(1039));
     }},
    {"CounterSpellTrap: 342 at LP(S) 1001", AiRule::CounterSpellTrap, 0,
     [](T& t) {
         t.Life(0, 1001);
         t.Answer(1, t.cards_.Spell(342));
     }},
    {"CounterSpellTrap: 1004 aimed at a plain monster", AiRule::CounterSpellTrap, 1,
     [](T& t) {
         t.Put(0, 2, {});
         StoreZoneTarget(&t.Answer(1, t.cards_.Spell(1004)), 0, 2);
     }},
    {"CounterSpellTrap: 1004 aimed at 310", AiRule::CounterSpellTrap, 0,
     [](T& t) {
         t.board_.SpellTrap(0, 8, t.cards_.Spell(310), true);
         StoreZoneTarget(&t.Answer(1, t.cards_.Spell(1004)), 0, 8);
     }},
    {"CounterSpellLink: O's spell", AiRule::CounterSpellLink, 1, [](T& t) { t.Answer(1, t.cards_.Spell(1707)); }},
    {"CounterSpellLink: O's trap", AiRule::CounterSpellLink, 0, [](T& t) { t.Answer(1, t.cards_.Trap(1708)); }},
    {"CounterTrapLink: O's trap", AiRule::CounterTrapLink, 1, [](T& t) { t.Answer(1, t.cards_.Trap(1708)); }},
    {"CounterTrapLink: O's spell", AiRule::CounterTrapLink, 0, [](T& t) { t.Answer(1, t.cards_.Spell(1707)); }},
    {"ProtectTargeted: 83 aimed at the card", AiRule::ProtectTargeted, 1,
     [](T& t) {
         t.Cand(1203, 7);
         StoreZoneTarget(&t.Answer(1, t.cards_.Monster(83)), 0, 7);
     }},
    {"ProtectTargeted: 83 aimed elsewhere", AiRule::ProtectTargeted, 0,
     [](T& t) {
         t.Cand(1203, 7);
         t.board_.SpellTrap(0, 8, t.cards_.Spell(1709), false);
         StoreZoneTarget(&t.Answer(1, t.cards_.Monster(83)), 0, 8);
     }},
    {"ProtectTargeted: 585's second target", AiRule::ProtectTargeted, 1,
     [](T& t) {
         t.Cand(1203, 7);
         t.board_.SpellTrap(0, 8, t.cards_.Spell(1709), false);
         ChainLink& a = t.Answer(1, t.cards_.Monster(585));
         StoreZoneTarget(&a, 0, 8);
         StoreZoneTarget(&a, 0, 7);
     }},
    {"ProtectTargeted: 1067 always", AiRule::ProtectTargeted, 1,
     [](T& t) { t.Answer(1, t.cards_.Spell(1067)); }},
    {"ProtectTargeted: no link", AiRule::ProtectTargeted, 0, [](T&) {}},
    {"ProtectTargetedOwnSide: a place on S", AiRule::ProtectTargetedOwnSide, 1,
     [](T& t) {
         t.Cand(1015);
         t.Put(0, 1, {});
         t.Answer(1, t.cards_.Spell(671));
     }},
    {"ProtectTargetedOwnSide: none on S", AiRule::ProtectTargetedOwnSide, 0,
     [](T& t) {
         t.Cand(1015);
         t.Put(1, 1, {});
         t.Answer(1, t.cards_.Spell(671));
     }},
    {"ProtectTargetedOtherSide: a place on O", AiRule::ProtectTargetedOtherSide, 1,
     [](T& t) {
         t.Cand(1082);
         t.Answer(1, t.cards_.Spell(671));
     }},
    {"ProtectTargetedOtherSide: 671 on S's side, nothing of O", AiRule::ProtectTargetedOtherSide, 0,
     [](T& t) {
         t.Cand(1082);
         t.Answer(0, t.cards_.Spell(671));
     }},
};

TEST_F(RuleBoundaryTest, EveryRuleAtItsBoundary)
{
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Reset();
        c.setup(*this);
        EXPECT_EQ(c.rule(link, hasAnswered ? &answered : nullptr, 0) ? 1 : 0, c.expected);
    }
}

TEST_F(RuleBoundaryTest, EveryRuleOfTheTablesHasACase)
{
    std::vector<AiRuleFn> covered;
    for (const RuleCase& c : kCases)
        covered.push_back(c.rule);
    ForEachPriorityRow([&](const AiPriorityRow& row) {
        if (row.rule != AlwaysOne && row.rule != Condition::Card1204 && row.rule != AiRule::AttackDeclared &&
            row.rule != AiRule::BattleBoost && row.rule != AiRule::CopyOpponentSpell)
            EXPECT_NE(std::find(covered.begin(), covered.end(), row.rule), covered.end()) << "card " << row.cardId;
    });
}

TEST_F(RuleBoundaryTest, RulesLeaveTheSelectionListAsTheyFoundIt)
{
    Duel().selection.count = 3;
    Duel().selection.cursor = 2;
    Candidate(cards_.Plain({.atk = 1800}));
    EXPECT_EQ(AiRule::ReviveStrong(link, nullptr, 0), 1);
    EXPECT_EQ(AiRule::HasCandidates(link, nullptr, 0), 1);
    EXPECT_EQ(Duel().selection.count, 3);
    EXPECT_EQ(Duel().selection.cursor, 2);
}

TEST_F(RuleBoundaryTest, Answer427RemembersTheCardOfWordThree)
{
    ChainLink& a = Answer(1, cards_.Monster(427));
    a.word[3] = 0x123;
    ASSERT_EQ(AiRule::Answer427(link, &answered, 0), 1);
    EXPECT_EQ(Duel().ai.rememberedCard, 0x123);
    Duel().ai.rememberedCard = 7;
    a.word[0] = cards_.Monster(428);
    EXPECT_EQ(AiRule::Answer427(link, &answered, 0), 0);
    EXPECT_EQ(Duel().ai.rememberedCard, 7) << "a rejection remembers nothing";
}

TEST_F(RuleBoundaryTest, CopyOpponentSpellAsksTheRowsAboveItAndRemembersTheSpell)
{
    // 1010 is the first row (AlwaysOne); 1008 (ReviveStrong) needs a strong candidate.
    const uint16_t c1008 = cards_.Spell(1008);
    Cand(1091, 5);
    Life(0, 2001);
    ToGraveyard(1, c1008);
    EXPECT_EQ(AiRule::CopyOpponentSpell(link, nullptr, 0), 0) << "1008's rule rejects: no candidate";
    Candidate(cards_.Plain({.atk = 2500}));
    EXPECT_EQ(AiRule::CopyOpponentSpell(link, nullptr, 0), 1);
    EXPECT_EQ(Duel().ai.rememberedCard, c1008);

    const uint16_t c1010 = cards_.Spell(1010);
    ToGraveyard(1, c1010);
    EXPECT_EQ(AiRule::CopyOpponentSpell(link, nullptr, 0), 1);
    EXPECT_EQ(Duel().ai.rememberedCard, c1010) << "the earlier row first";
    Life(0, 2000);
    Duel().ai.rememberedCard = 0;
    EXPECT_EQ(AiRule::CopyOpponentSpell(link, nullptr, 0), 0) << "LP(S) 2000";
    EXPECT_EQ(Duel().ai.rememberedCard, 0);
}

TEST_F(RuleBoundaryTest, CopyOpponentSpellSkipsTrapsAndRowsBelowIt)
{
    Cand(1091, 5);
    ToGraveyard(1, cards_.Trap(1010));
    EXPECT_EQ(AiRule::CopyOpponentSpell(link, nullptr, 0), 0) << "a trap is no spell";
    Reset();
    Cand(1091, 5);
    ToGraveyard(1, cards_.Spell(1003)); // AlwaysOne, below 1091
    EXPECT_EQ(AiRule::CopyOpponentSpell(link, nullptr, 0), 0);
    ToGraveyard(0, cards_.Spell(1065)); // S's own graveyard
    EXPECT_EQ(AiRule::CopyOpponentSpell(link, nullptr, 0), 0);
}

} // namespace
