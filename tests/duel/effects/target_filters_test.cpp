#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/effects/effect_rows.h"
#include "duel/effects/filters/target_filters.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/selection_bridge.h"

namespace {

using TestSupport::Board;
using TestSupport::SyntheticCards;

EffectTargetFilterFn FilterOf(uint16_t card)
{
    const auto rows = EffectRows::Filters();
    const auto it = std::lower_bound(rows.begin(), rows.end(), card,
                                     [](const EffectRow<EffectTargetFilterFn>& r, uint16_t c) { return r.card < c; });
    return it != rows.end() && it->card == card ? it->fn : nullptr;
}

// Where the asking card stands: a spell or a trap in side 0's zone 5, a monster in side 0's
// zone 0, or a card in side 0's hand.
enum class Asker { Spell, Trap, Monster, Hand };

// One scenario's board, built around the asking card's record.
struct Scene {
    SyntheticCards& cards;
    Board& board;
    ChainLink link;

    DuelState& D() { return Duel(); }
    CardEntry Mon(int side, int zone, const MonsterSpec& spec = {}, bool faceUp = true, bool defence = false)
    {
        return board.Monster(side, zone, cards.Plain(spec), faceUp, defence);
    }
    CardEntry Named(int side, int zone, uint16_t id, const MonsterSpec& spec = {}, bool faceUp = true,
                    bool defence = false)
    {
        return board.Monster(side, zone, cards.Monster(id, spec), faceUp, defence);
    }
    CardEntry SpellAt(int side, int zone, bool faceUp = true)
    {
        return board.SpellTrap(side, zone, cards.Plain({.type = 22}), faceUp);
    }
    CardEntry TrapAt(int side, int zone, bool faceUp = true)
    {
        return board.SpellTrap(side, zone, cards.Plain({.type = 21}), faceUp);
    }
    // A face-up card 1326 that field card 333 makes immune to spells.
    void Protected(int side, int zone, const MonsterSpec& spec = {})
    {
        Named(side, zone, 1326, spec);
        D().fieldTerrain = static_cast<uint16_t>(FieldCardCode(333));
    }
    // Face-up card 740: from now on only monsters whose type is not 1 are active.
    void Only740Active() { Named(1, 4, 740, {.type = 2}); }
    void Option(int kind, uint32_t value)
    {
        DuelState& d = D();
        const int n = d.responseOptionHeader >> 8 & 0x7F;
        d.responseOptionKind[n] = static_cast<uint8_t>(kind);
        d.responseOptionValue[n] = value;
        d.responseOptionHeader = static_cast<uint16_t>((n + 1) << 8);
    }
    // The attack a link keeps: the attacker's place in word 8, its target's in word 9.
    void KeepAttack(int side, int zone, int targetSide, int targetZone)
    {
        link.word[8] = ZoneKey(side, zone);
        link.word[9] = ZoneKey(targetSide, targetZone);
    }
    // The option value of a card placed or turned at a place, as the summon and the face changes
    // build it: its card word, with the position and face it ends in.
    static uint32_t Names(int side, int zone, int defence = 0, int faceUp = 1)
    {
        return DuelAct::ZoneCardWord(Duel().Slot(side, zone).card, side, zone, defence, faceUp);
    }
    // A card 277 in a zone carrying, through a link of the kind, the card in the next zone (card
    // 71 unless another id is named) with n counters.
    void Holds71(int side, int zone, int n, int kind = 1, uint16_t attached = 71)
    {
        Named(side, zone, 277), Named(side, zone + 1, attached);
        board.Link(side, zone, side, zone + 1, kind);
        Counters(side, zone + 1, n);
    }
    void Counters(int side, int zone, int n)
    {
        FieldSlot& s = D().Slot(side, zone);
        s.state = static_cast<uint16_t>((s.state & ~0x3Cu) | n << 2);
    }
};

struct Case {
    uint16_t card;
    Asker asker;
    void (*setup)(Scene&);
    int side; // the place asked about
    int zone;
    int accepted;
    const char* what;
};

class EffectTargetFiltersTest : public CardRulesTest {
protected:
    // Puts the asking card in place and builds its record.
    ChainLink Ask(uint16_t card, Asker asker)
    {
        ChainLink link{};
        uint16_t index = 0;
        int zone = kPileHand;
        switch (asker) {
        case Asker::Spell: index = cards_.Spell(card), zone = 5; break;
        case Asker::Trap: index = cards_.Trap(card), zone = 5; break;
        case Asker::Monster: index = cards_.Monster(card, {.type = 3}), zone = 0; break;
        case Asker::Hand: index = cards_.Monster(card); break;
        }
        CardEntry entry = 0;
        if (asker == Asker::Monster)
            entry = board_.Monster(0, zone, index);
        else if (asker != Asker::Hand)
            entry = board_.SpellTrap(0, zone, index);
        link.word[0] = index;
        link.word[1] = static_cast<uint16_t>(zone << 1);
        link.word[2] = static_cast<uint16_t>(CardUidOf(entry) << 5);
        return link;
    }

    void Run(const Case& k)
    {
        Reset();
        Scene scene{cards_, board_, Ask(k.card, k.asker)};
        if (k.setup)
            k.setup(scene);
        const EffectTargetFilterFn fn = FilterOf(k.card);
        ASSERT_NE(fn, nullptr) << "card " << k.card << " has no filter";
        EXPECT_EQ(fn(scene.link, ZoneKey(k.side, k.zone)) != 0, k.accepted != 0)
            << "card " << k.card << " at side " << k.side << " zone " << k.zone << ": " << k.what;
    }
};

constexpr Asker S = Asker::Spell, T = Asker::Trap, M = Asker::Monster, H = Asker::Hand;

// The board rules that decide the scenario tables' edges: the ones the cards name.
const Case kMonsterCases[] = {
    // Card 319: opposing monsters in defence position only.
    {319, S, [](Scene& s) { s.Mon(1, 2, {}, true, true); }, 1, 2, 1, "face-up defence"},
    {319, S, [](Scene& s) { s.Mon(1, 2, {}, false, true); }, 1, 2, 1, "face-down defence"},
    {319, S, [](Scene& s) { s.Mon(1, 2); }, 1, 2, 0, "attack position"},
    {319, S, [](Scene& s) { s.Mon(0, 2, {}, true, true); }, 0, 2, 0, "own monster"},
    // Spell-safe: a spell is refused the immune zone, a trap is not.
    {94, S, [](Scene& s) { s.Protected(1, 2); }, 1, 2, 0, "spell on an immune zone"},
    {94, T, [](Scene& s) { s.Protected(1, 2); }, 1, 2, 1, "trap on an immune zone"},
    {94, S, [](Scene& s) { s.Named(1, 2, 1326); }, 1, 2, 1, "1326 without field card 333"},
    {94, S, [](Scene& s) { s.Mon(0, 2); }, 0, 2, 0, "own side"},
    {1332, S, [](Scene& s) { s.Mon(1, 3); }, 1, 3, 1, "opposing monster"},
    {94, S, [](Scene& s) { s.SpellAt(1, 6); }, 1, 6, 0, "spell/trap zone"},
    {335, S, [](Scene& s) { s.Protected(0, 1); }, 0, 1, 0, "spell, immune zone"},
    {1425, T, [](Scene& s) { s.Protected(0, 1); }, 0, 1, 1, "trap, immune zone"},
    {336, S, [](Scene& s) { s.Mon(0, 1); }, 0, 1, 0, "own monster"},
    {336, S, [](Scene& s) { s.Mon(1, 1, {}, false); }, 1, 1, 1, "opposing face-down monster"},
    {1023, S, [](Scene& s) { s.Protected(0, 3); }, 0, 3, 0, "spell, immune zone"},
    {1023, T, [](Scene& s) { s.Protected(0, 3); }, 0, 3, 1, "trap, immune zone"},
    // Active: with card 740 face up, type-1 monsters are not.
    {500, S, [](Scene& s) { s.Only740Active(), s.Mon(1, 0, {.type = 1}); }, 1, 0, 0, "inactive"},
    {601, S, [](Scene& s) { s.Only740Active(), s.Mon(1, 0, {.type = 2}); }, 1, 0, 1, "active"},
    {540, S, [](Scene& s) { s.Mon(0, 4, {}, false); }, 0, 4, 1, "face-down own monster"},
    {500, S, nullptr, 1, 0, 0, "empty"},
    // Card 652's group: never an immune zone, whatever asks.
    {652, T, [](Scene& s) { s.Protected(1, 2, {.type = 15}); }, 1, 2, 0, "trap on an immune zone"},
    {652, T, [](Scene& s) { s.Mon(1, 2, {.type = 15}); }, 1, 2, 1, "type 15"},
    {652, T, [](Scene& s) { s.Mon(1, 2, {.type = 14}); }, 1, 2, 0, "type 14"},
    {652, T, [](Scene& s) { s.Mon(1, 2, {.type = 15}, false); }, 1, 2, 0, "face down"},
    {659, S, [](Scene& s) { s.Mon(0, 2, {.type = 7}); }, 0, 2, 1, "type 7"},
    {661, S, [](Scene& s) { s.Mon(0, 2, {.type = 10}); }, 0, 2, 1, "type 10"},
    {662, S, [](Scene& s) { s.Mon(0, 2, {.type = 6}); }, 0, 2, 1, "type 6"},
    {663, S, [](Scene& s) { s.Mon(0, 2, {.type = 8}); }, 0, 2, 1, "type 8"},
    {663, S, [](Scene& s) { s.Mon(0, 2, {.type = 6}); }, 0, 2, 0, "type 6"},
    {1036, S, [](Scene& s) { s.Mon(1, 2, {.type = 18}); }, 1, 2, 1, "type 18"},
    {1037, S, [](Scene& s) { s.Mon(1, 2, {.type = 3}); }, 1, 2, 1, "type 3"},
    {1037, S, [](Scene& s) { s.Mon(1, 2, {.type = 4}); }, 1, 2, 0, "type 4"},
    {655, S,
     [](Scene& s) {
         s.Mon(1, 2);
         s.SpellAt(1, 7);
         s.board.Link(1, 2, 1, 7, 1);
     },
     1, 2, 1, "a card equipped to it"},
    {655, S,
     [](Scene& s) {
         s.Mon(1, 2);
         s.board.Link(1, 2, 1, 7, 1);
     },
     1, 2, 0, "its equip link's zone is empty"},
    {655, S, [](Scene& s) { s.Mon(1, 2); }, 1, 2, 0, "nothing attached"},
    // Current ATK limits.
    {416, M, [](Scene& s) { s.Mon(1, 1, {.atk = 1000}); }, 1, 1, 1, "1000 ATK"},
    {416, M, [](Scene& s) { s.Mon(1, 1, {.atk = 1010}); }, 1, 1, 0, "1010 ATK"},
    {416, M, [](Scene& s) { s.Mon(1, 1, {.atk = 500}, false); }, 1, 1, 0, "face down"},
    {416, M, nullptr, 0, 0, 0, "its own zone"},
    {416, M, [](Scene& s) { s.Mon(1, 0, {.atk = 500}); }, 1, 0, 1, "the same zone of the other side"},
    {416, M, [](Scene& s) { s.SpellAt(1, 7); }, 1, 7, 1, "a face-up spell has no ATK"},
    // Type and position.
    {499, S, [](Scene& s) { s.Mon(1, 1, {.type = 1}); }, 1, 1, 1, "type 1"},
    {499, S, [](Scene& s) { s.Mon(1, 1, {.type = 2}); }, 1, 1, 0, "type 2"},
    {499, S, [](Scene& s) { s.Mon(1, 1, {.type = 1}, false); }, 1, 1, 0, "face down"},
    {579, S, [](Scene& s) { s.TrapAt(1, 8, false); }, 1, 8, 1, "opposing set card"},
    {579, S, [](Scene& s) { s.Mon(1, 0, {}, false, true); }, 1, 0, 1, "opposing set monster"},
    {579, S, [](Scene& s) { s.TrapAt(1, 8); }, 1, 8, 0, "face up"},
    {579, S, [](Scene& s) { s.TrapAt(0, 8, false); }, 0, 8, 0, "own set card"},
    {684, S, [](Scene& s) { s.Mon(1, 0, {}, false, true); }, 1, 0, 1, "face-down defence"},
    {684, S, [](Scene& s) { s.Mon(0, 0, {}, false, true); }, 0, 0, 1, "own face-down defence"},
    {684, S, [](Scene& s) { s.Mon(1, 0, {}, true, true); }, 1, 0, 0, "face-up defence"},
    {684, S, [](Scene& s) { s.Mon(1, 0, {}, false, false); }, 1, 0, 0, "face-down attack"},
    {684, S, [](Scene& s) { s.TrapAt(1, 6, false); }, 1, 6, 0, "set spell/trap"},
    {685, S, [](Scene& s) { s.Mon(1, 3); }, 1, 3, 1, "face-up attack"},
    {685, S, [](Scene& s) { s.Mon(1, 3, {}, true, true); }, 1, 3, 0, "defence"},
    {685, S, [](Scene& s) { s.Mon(0, 3); }, 0, 3, 0, "own monster"},
    {939, S, [](Scene& s) { s.Mon(1, 3); }, 1, 3, 1, "face up"},
    {1534, S, [](Scene& s) { s.Mon(0, 3, {}, false); }, 0, 3, 0, "face down"},
    {1015, S, [](Scene& s) { s.Protected(1, 3); }, 1, 3, 0, "spell, immune zone"},
    {1181, S, [](Scene& s) { s.Protected(1, 3); }, 1, 3, 1, "not spell-safe"},
    {1181, S, [](Scene& s) { s.Mon(1, 3, {}, false); }, 1, 3, 0, "face down"},
    {1072, S, [](Scene& s) { s.Named(1, 3, 1920); }, 1, 3, 0, "token"},
    {1072, S, [](Scene& s) { s.Named(1, 3, 1924); }, 1, 3, 1, "not a token"},
    {1001, S, [](Scene& s) { s.Mon(1, 3); }, 1, 3, 1, "face up"},
    {1177, S, [](Scene& s) { s.Mon(1, 3, {}, false); }, 1, 3, 0, "face down"},
    {1001, S, [](Scene& s) { s.Mon(0, 3); }, 0, 3, 0, "own monster"},
    {1244, S, [](Scene& s) { s.Mon(1, 3); }, 1, 3, 1, "face up"},
    {1519, S, [](Scene& s) { s.Mon(1, 3, {}, false); }, 1, 3, 0, "face down"},
    {1246, S, [](Scene& s) { s.Only740Active(), s.Mon(1, 3, {.type = 1}); }, 1, 3, 0, "inactive"},
    {1043, S, [](Scene& s) { s.Mon(1, 3); }, 1, 3, 1, "face-up attack"},
    {1043, S, [](Scene& s) { s.Mon(1, 3, {}, true, true); }, 1, 3, 0, "defence"},
    {1043, T, [](Scene& s) { s.Protected(1, 3); }, 1, 3, 1, "trap, immune zone"},
    {1157, S, [](Scene& s) { s.Mon(1, 3, {}, false); }, 1, 3, 1, "face down"},
    {1157, S, [](Scene& s) { s.Mon(1, 3); }, 1, 3, 0, "face up"},
    {1211, S, [](Scene& s) { s.Mon(1, 3, {}, false); }, 1, 3, 1, "opposing"},
    {1211, S, [](Scene& s) { s.Mon(0, 3); }, 0, 3, 0, "own"},
    {1232, S, [](Scene& s) { s.Named(0, 3, 57); }, 0, 3, 1, "own 57"},
    {1232, S, [](Scene& s) { s.Named(0, 3, 1901, {}, false); }, 0, 3, 0, "face-down 1901"},
    {1232, S, [](Scene& s) { s.Named(1, 3, 1901); }, 1, 3, 0, "opposing 1901 is not usable"},
    {1232, S, [](Scene& s) { s.Mon(0, 3); }, 0, 3, 0, "another card"},
    {1248, S, [](Scene& s) { s.Named(0, 2, 21, {.type = 5}); }, 0, 2, 1, "card 21"},
    {1248, S, [](Scene& s) { s.Mon(0, 2, {.type = 19}); }, 0, 2, 1, "type 19"},
    {1248, S, [](Scene& s) { s.Mon(0, 2, {.type = 18}); }, 0, 2, 0, "type 18"},
    {1248, S, [](Scene& s) { s.Named(1, 2, 21); }, 1, 2, 0, "opposing card 21"},
    {1255, S, [](Scene& s) { s.Mon(1, 2, {.type = 7}); }, 1, 2, 1, "opposing type 7"},
    {1255, S, [](Scene& s) { s.Mon(0, 2, {.type = 7}); }, 0, 2, 0, "own type 7"},
    {1314, S, [](Scene& s) { s.Mon(0, 2, {.type = 7}); }, 0, 2, 1, "own type 7"},
    {1314, S, [](Scene& s) { s.Mon(1, 2, {.type = 7}); }, 1, 2, 0, "opposing type 7"},
    {1314, S, [](Scene& s) { s.Mon(0, 2, {.type = 7}, false); }, 0, 2, 0, "face down"},
    {1316, S, [](Scene& s) { s.Mon(0, 2); }, 0, 2, 1, "own monster it owns"},
    {1316, S, [](Scene& s) { s.D().PlaceMonster(0, 2, DuelTest::Entry(s.cards.Plain(), 1, 9), 0, 1); }, 0, 2, 0,
     "a monster the other side owns"},
    {1316, S, [](Scene& s) { s.Protected(0, 2); }, 0, 2, 0, "spell, immune zone"},
    {945, S, [](Scene& s) { s.Mon(0, 2); }, 0, 2, 1, "own monster"},
    {945, S, [](Scene& s) { s.Named(0, 2, 1923); }, 0, 2, 0, "token"},
    {945, S, [](Scene& s) { s.Mon(1, 2); }, 1, 2, 0, "opposing monster"},
    {1319, S, [](Scene& s) { s.Mon(0, 2); }, 0, 2, 1, "own monster"},
    {1319, S, [](Scene& s) { s.Mon(1, 2); }, 1, 2, 0, "opposing monster"},
    {1319, S, [](Scene& s) { s.Protected(0, 2); }, 0, 2, 0, "spell, immune zone"},
    {1337, S, [](Scene& s) { s.Mon(1, 2, {}, false, true); }, 1, 2, 1, "face-down defence"},
    {1337, S, [](Scene& s) { s.Mon(1, 2, {}, false, false); }, 1, 2, 0, "face-down attack"},
    {1337, S, [](Scene& s) { s.Mon(1, 2, {}, true, true); }, 1, 2, 0, "face up"},
    {1338, S, [](Scene& s) { s.Mon(1, 2, {.level = 4}); }, 1, 2, 1, "level 4"},
    {1338, S, [](Scene& s) { s.Mon(1, 2, {.level = 3}); }, 1, 2, 0, "level 3"},
    {1338, T, [](Scene& s) { s.Protected(1, 2, {.level = 4}); }, 1, 2, 0, "immune zone, even for a trap"},
    {1338, S, [](Scene& s) { s.Mon(0, 2, {.level = 4}); }, 0, 2, 0, "own monster"},
    {1510, S, [](Scene& s) { s.Mon(1, 2), s.D().Slot(1, 2).flags |= 1u << 3; }, 1, 2, 1, "flag bit 3"},
    {1510, S, [](Scene& s) { s.Mon(1, 2); }, 1, 2, 0, "flag bit 3 clear"},
    {1546, S, [](Scene& s) { s.Mon(1, 2, {.frame = 2}); }, 1, 2, 1, "fusion frame"},
    {1546, S, [](Scene& s) { s.Mon(1, 2, {.frame = 0}); }, 1, 2, 0, "plain frame"},
    {1546, S, [](Scene& s) { s.Mon(1, 2, {.frame = 2}, false); }, 1, 2, 0, "face down"},
    {660, S, [](Scene& s) { s.Mon(0, 2, {.atk = 1000, .attribute = 2}, false); }, 0, 2, 1, "own, face down"},
    {660, S, [](Scene& s) { s.Mon(0, 2, {.atk = 1010, .attribute = 2}); }, 0, 2, 0, "1010 ATK"},
    {660, S, [](Scene& s) { s.Mon(0, 2, {.atk = 1000, .attribute = 3}); }, 0, 2, 0, "attribute 3"},
    {660, S, [](Scene& s) { s.Mon(1, 2, {.atk = 1000, .attribute = 2}); }, 1, 2, 0, "opposing: not usable"},
};

TEST_F(EffectTargetFiltersTest, MonsterZoneScenarios)
{
    for (const Case& k : kMonsterCases)
        Run(k);
}

const Case kBackRowCases[] = {
    {83, S, [](Scene& s) { s.TrapAt(1, 6); }, 1, 6, 1, "face-up trap"},
    {223, S, [](Scene& s) { s.SpellAt(1, 6); }, 1, 6, 0, "face-up spell"},
    {83, S, [](Scene& s) { s.SpellAt(1, 6, false); }, 1, 6, 1, "set spell"},
    {83, S, [](Scene& s) { s.board.SpellTrap(1, 6, s.cards.Plain(), false); }, 1, 6, 0, "set monster"},
    {83, S, [](Scene& s) { s.TrapAt(1, 10); }, 1, 10, 0, "the field zone"},
    {468, S, [](Scene& s) { s.TrapAt(1, 7, false); }, 1, 7, 1, "set trap"},
    {468, S, [](Scene& s) { s.TrapAt(1, 7); }, 1, 7, 0, "face-up trap"},
    {468, S, nullptr, 0, 5, 1, "its own zone"},
    {1009, S, nullptr, 0, 5, 0, "1009's own zone"},
    {1009, S, [](Scene& s) { s.SpellAt(1, 10); }, 1, 10, 1, "the field zone"},
    {468, S, [](Scene& s) { s.Mon(1, 1); }, 1, 1, 0, "a monster zone"},
    {585, S, [](Scene& s) { s.SpellAt(1, 10, false); }, 1, 10, 1, "set in the field zone"},
    {585, S, [](Scene& s) { s.SpellAt(1, 9); }, 1, 9, 0, "face up"},
    {585, S, [](Scene& s) { s.Mon(1, 1, {}, false); }, 1, 1, 0, "a set monster"},
    {1004, S, [](Scene& s) { s.TrapAt(0, 9); }, 0, 9, 1, "face-up trap"},
    {1004, S, [](Scene& s) { s.TrapAt(0, 9, false); }, 0, 9, 0, "set trap"},
    {1004, S, [](Scene& s) { s.SpellAt(0, 9); }, 0, 9, 0, "face-up spell"},
    {1094, S, [](Scene& s) { s.SpellAt(1, 9, false); }, 1, 9, 1, "opposing"},
    {1094, S, [](Scene& s) { s.SpellAt(0, 9); }, 0, 9, 0, "own"},
    {1061, S, [](Scene& s) { s.SpellAt(0, 9); }, 0, 9, 1, "another own card"},
    {1079, S, nullptr, 0, 5, 0, "its own zone"},
    {1080, S, [](Scene& s) { s.SpellAt(1, 5); }, 1, 5, 1, "the same zone of the other side"},
    {1521, S, [](Scene& s) { s.Mon(1, 0); }, 1, 0, 0, "a monster zone"},
    {1158, S, [](Scene& s) { s.TrapAt(1, 6, false); }, 1, 6, 1, "set"},
    {1158, S, [](Scene& s) { s.TrapAt(1, 6); }, 1, 6, 0, "face up"},
    {1158, T, [](Scene& s) { s.D().Slot(0, 5).state &= static_cast<uint16_t>(~kSlotFaceUp); }, 0, 5, 0, "its own zone"},
    {1417, S, [](Scene& s) { s.SpellAt(1, 6); }, 1, 6, 1, "face-up spell"},
    {1417, S, [](Scene& s) { s.TrapAt(1, 6); }, 1, 6, 0, "face-up trap"},
    {1417, S, [](Scene& s) { s.SpellAt(1, 6, false); }, 1, 6, 0, "set spell"},
    {1417, S, nullptr, 0, 5, 0, "its own zone"},
    {1539, S, [](Scene& s) { s.TrapAt(1, 5, false); }, 1, 5, 1, "opposing zone 5"},
    {1539, S, [](Scene& s) { s.SpellAt(1, 10); }, 1, 10, 1, "opposing field zone"},
    {1539, S, [](Scene& s) { s.Mon(1, 4); }, 1, 4, 0, "a monster zone"},
    {1539, S, [](Scene& s) { s.SpellAt(0, 6); }, 0, 6, 0, "own"},
    {1545, S, [](Scene& s) { s.SpellAt(1, 6, false); }, 1, 6, 1, "set spell"},
    {1545, S, [](Scene& s) { s.board.SpellTrap(1, 6, s.cards.Plain(), false); }, 1, 6, 0, "set monster"},
    {1545, S, [](Scene& s) { s.SpellAt(1, 6); }, 1, 6, 0, "face up"},
    {1545, S, [](Scene& s) { s.SpellAt(1, 10, false); }, 1, 10, 0, "the field zone"},
};

TEST_F(EffectTargetFiltersTest, BackRowScenarios)
{
    for (const Case& k : kBackRowCases)
        Run(k);
}

// An equip spell (magic kind 3) of side 1 in zone 6.
void Equip303(Scene& s) { s.board.SpellTrap(1, 6, s.cards.Spell(303, 3)); }

const Case kEquipCases[] = {
    {300, S, [](Scene& s) { s.Mon(1, 1, {.type = 15}); }, 1, 1, 1, "type 15"},
    {300, S, [](Scene& s) { s.Mon(1, 1, {.type = 15}, false); }, 1, 1, 0, "face down"},
    {1550, S, [](Scene& s) { s.Mon(1, 1, {.type = 14}); }, 1, 1, 0, "type 14"},
    {314, S, [](Scene& s) { s.Mon(0, 1, {.type = 1}); }, 0, 1, 1, "type 1"},
    {314, S, [](Scene& s) { s.Only740Active(), s.Mon(0, 1, {.type = 1}); }, 0, 1, 0, "type 1, inactive"},
    {1548, S, [](Scene& s) { s.Mon(1, 1); }, 1, 1, 1, "any monster"},
    {1548, S, [](Scene& s) { s.SpellAt(1, 6); }, 1, 6, 0, "a spell/trap zone"},
    {650, S, [](Scene& s) { s.Mon(1, 1); }, 1, 1, 0, "opposing monster"},
    {1514, S, [](Scene& s) { s.Mon(1, 1); }, 1, 1, 1, "opposing monster"},
    // Card 1046 ignores the type change it makes itself (a change with its own face-up
    // serial), not another card's.
    {1046, S,
     [](Scene& s) {
         s.Mon(1, 1, {.type = 3});
         s.board.SpellTrap(0, 6, s.cards.Spell(1145));
         FieldSlot& changer = s.D().Slot(0, 6);
         changer.value = 7;
         changer.faceUpSerial = s.D().Slot(0, 5).faceUpSerial;
         ASSERT_EQ(s.D().ZoneCardType(1, 1), 7);
     },
     1, 1, 1, "made type 7 by itself"},
    {1046, S,
     [](Scene& s) {
         s.Mon(1, 1, {.type = 3});
         s.board.SpellTrap(0, 6, s.cards.Spell(1145));
         s.D().Slot(0, 6).value = 7;
     },
     1, 1, 0, "made type 7 by another card"},
    {1047, S, [](Scene& s) { s.Mon(1, 1, {.type = 7}); }, 1, 1, 0, "type 7"},
    // Card 71 goes onto a card 277 of its own side, once.
    {71, M, [](Scene& s) { s.Named(0, 1, 277); }, 0, 1, 1, "own 277"},
    {71, M, [](Scene& s) { s.Named(1, 1, 277); }, 1, 1, 0, "opposing 277"},
    {71, M, [](Scene& s) { s.Mon(0, 1); }, 0, 1, 0, "another card"},
    {71, M,
     [](Scene& s) {
         s.Named(0, 1, 277);
         s.Named(0, 2, 71);
         s.board.Link(0, 1, 0, 2, 1);
     },
     0, 1, 0, "277 already carries a card 71"},
    // Card 1074: an attached card that could move to another monster.
    {1074, S,
     [](Scene& s) {
         Equip303(s);
         s.Mon(1, 0), s.Mon(0, 1);
         s.board.Link(1, 0, 1, 6, 1);
     },
     1, 6, 1, "another monster to move to"},
    {1074, S,
     [](Scene& s) {
         Equip303(s);
         s.Mon(1, 0);
         s.board.Link(1, 0, 1, 6, 1);
     },
     1, 6, 0, "only the monster it is on"},
    {1074, S,
     [](Scene& s) {
         Equip303(s);
         s.Mon(1, 0);
         s.D().Slot(1, 6).flags |= kZoneOnChain;
     },
     1, 6, 0, "on the chain, one monster"},
    {1074, S,
     [](Scene& s) {
         Equip303(s);
         s.Mon(1, 0), s.Mon(0, 3);
         s.D().Slot(1, 6).flags |= kZoneOnChain;
     },
     1, 6, 1, "on the chain, two monsters"},
    {1074, S,
     [](Scene& s) {
         s.board.SpellTrap(1, 6, s.cards.Spell(303, 0));
         s.Mon(1, 0), s.Mon(0, 1);
         s.board.Link(1, 0, 1, 6, 1);
     },
     1, 6, 0, "not an equip card"},
    // Cards 55, 56 and 66 need card 71 with more than 1, 3 and 5 counters on a 277.
    {66, H, [](Scene& s) { s.Holds71(0, 1, 5); }, 0, 1, 0, "five counters"},
    {66, H, [](Scene& s) { s.Holds71(0, 1, 6); }, 0, 1, 1, "six counters"},
    {55, H, [](Scene& s) { s.Holds71(0, 1, 2); }, 0, 1, 1, "two counters"},
    {55, H, [](Scene& s) { s.Holds71(0, 1, 1); }, 0, 1, 0, "one counter"},
    {56, H, [](Scene& s) { s.Holds71(0, 1, 3); }, 0, 1, 0, "three counters"},
    {56, H, [](Scene& s) { s.Holds71(0, 1, 4); }, 0, 1, 1, "four counters"},
    {56, H, [](Scene& s) { s.Holds71(0, 1, 9, 2); }, 0, 1, 0, "not an equip link"},
    {56, H, [](Scene& s) { s.Holds71(0, 1, 9, 1, 72); }, 0, 1, 0, "attached card is not 71"},
    {55, H, [](Scene& s) { s.Holds71(0, 0, 2), s.Mon(0, 2), s.Mon(0, 3), s.Mon(0, 4); }, 0, 0, 1,
     "no free zone, but its own zone"},
    {55, H, [](Scene& s) { s.Holds71(1, 0, 2); }, 1, 0, 0, "opposing 277 is not usable"},
};

TEST_F(EffectTargetFiltersTest, EquipScenarios)
{
    for (const Case& k : kEquipCases)
        Run(k);
}

// The filters that read the response options or the places the link keeps.
const Case kContextCases[] = {
    {969, S, [](Scene& s) { s.Mon(1, 2, {.atk = 2000}), s.Option(5, Scene::Names(1, 2)); }, 1, 2, 1, "summoned"},
    {969, S, [](Scene& s) { s.Mon(1, 2, {.atk = 2000}), s.Option(7, Scene::Names(1, 2)); }, 1, 2, 1, "special"},
    {969, S, [](Scene& s) { s.Mon(1, 2, {.atk = 2010}), s.Option(6, Scene::Names(1, 2)); }, 1, 2, 0, "2010 ATK"},
    {969, S, [](Scene& s) { s.Mon(1, 2), s.Option(8, Scene::Names(1, 2, 1, 0)); }, 1, 2, 0, "set, not summoned"},
    {969, S, [](Scene& s) { s.Mon(1, 2), s.Option(5, Scene::Names(1, 3)); }, 1, 2, 0, "another place named"},
    {969, S, [](Scene& s) { s.Mon(1, 2), s.Option(5, Scene::Names(0, 2)); }, 1, 2, 0, "the other side named"},
    {969, S, [](Scene& s) { s.Mon(1, 2); }, 1, 2, 0, "no option"},
    {1325, S, [](Scene& s) { s.Mon(1, 2, {}, false, true), s.Option(8, Scene::Names(1, 2, 1, 0)); }, 1, 2, 1, "set"},
    {1325, S, [](Scene& s) { s.Mon(1, 2, {}, false, true), s.Option(8, Scene::Names(1, 2, 1, 1)); }, 1, 2, 0,
     "bit 14 set"},
    {1325, S, [](Scene& s) { s.Mon(1, 2, {}, false, true), s.Option(7, Scene::Names(1, 2, 0, 0)); }, 1, 2, 0,
     "bit 13 clear"},
    {1325, S, [](Scene& s) { s.Mon(1, 2, {}, false, true), s.Option(6, Scene::Names(1, 2, 1, 0)); }, 1, 2, 0, "kind 6"},
    {1325, S, [](Scene& s) { s.Mon(1, 2, {}, true, true), s.Option(7, Scene::Names(1, 2, 1, 0)); }, 1, 2, 0, "face up"},
    {990, S, [](Scene& s) { s.Mon(1, 2), s.link.word[8] = ZoneKey(1, 3); }, 1, 2, 1, "face up"},
    {1529, S, [](Scene& s) { s.Mon(1, 2), s.link.word[8] = ZoneKey(1, 2); }, 1, 2, 0, "the kept place"},
    {990, S, [](Scene& s) { s.Mon(1, 2, {}, false), s.link.word[8] = ZoneKey(1, 3); }, 1, 2, 0, "face down"},
    {1243, S, [](Scene& s) { s.Mon(1, 2, {}, false), s.link.word[8] = ZoneKey(1, 3); }, 1, 2, 1, "face down"},
    {1243, S, [](Scene& s) { s.Mon(1, 2), s.link.word[8] = ZoneKey(1, 2); }, 1, 2, 0, "the kept place"},
    {1243, S, [](Scene& s) { s.Mon(0, 2); }, 0, 2, 0, "own"},
    {1522, S, [](Scene& s) { s.Mon(0, 2), s.link.word[9] = ZoneKey(0, 1); }, 0, 2, 1, "own"},
    {1522, S, [](Scene& s) { s.Mon(0, 2), s.link.word[9] = ZoneKey(0, 2); }, 0, 2, 0, "the kept place"},
    {1522, S, [](Scene& s) { s.link.word[9] = ZoneKey(0, 1); }, 0, 2, 0, "empty"},
    {1428, S, [](Scene& s) { s.Named(0, 2, 1405), s.link.word[9] = ZoneKey(0, 1); }, 0, 2, 1, "face-up 1405"},
    {1428, S, [](Scene& s) { s.Named(0, 2, 1405, {}, false), s.link.word[9] = ZoneKey(0, 1); }, 0, 2, 0,
     "face-down 1405"},
    {1428, S, [](Scene& s) { s.Mon(0, 2), s.link.word[9] = ZoneKey(0, 1); }, 0, 2, 0, "another card"},
    // Card 1317: the attack kept in the link (attacker in word 8, target in word 9).
    {1317, S, [](Scene& s) { s.Mon(1, 0), s.Mon(0, 1), s.Mon(0, 2), s.KeepAttack(1, 0, 0, 1); }, 0, 2, 1,
     "the attack may go on"},
    {1317, S, [](Scene& s) { s.Mon(1, 0), s.Mon(0, 1), s.Mon(0, 2), s.KeepAttack(1, 0, 0, 1); }, 0, 1, 0,
     "the kept target"},
    {1317, S, [](Scene& s) { s.Mon(1, 0), s.Mon(0, 2), s.KeepAttack(1, 0, 0, 1); }, 0, 2, 0, "the kept target is gone"},
    {1317, S, [](Scene& s) { s.Mon(1, 0), s.Protected(0, 1), s.Mon(0, 2), s.KeepAttack(1, 0, 0, 1); }, 0, 2, 0,
     "the kept target may not be attacked"},
    {1317, S, [](Scene& s) { s.Mon(1, 0), s.Mon(1, 1), s.Mon(1, 2), s.KeepAttack(0, 0, 1, 1); }, 1, 2, 0,
     "opposing monster"},
    // Card 1532: the level stored in word 4.
    {1532, S, [](Scene& s) { s.Mon(1, 2, {.level = 4}), s.link.word[4] = 4; }, 1, 2, 1, "level 4"},
    {1532, S, [](Scene& s) { s.Mon(1, 2, {.level = 3}), s.link.word[4] = 4; }, 1, 2, 0, "level 3"},
    {1532, S, [](Scene& s) { s.Mon(1, 2, {.level = 4}, false), s.link.word[4] = 4; }, 1, 2, 0, "face down"},
    {1532, S, [](Scene& s) { s.Mon(1, 2, {.level = 0}); }, 1, 2, 0, "level 0 and word 4 of 0"},
};

TEST_F(EffectTargetFiltersTest, ContextScenarios)
{
    for (const Case& k : kContextCases)
        Run(k);
}

// With word 4 of the link 0, card 1532 refuses every place, whatever the level.
TEST_F(EffectTargetFiltersTest, Card1532WithoutLevelRefusesEveryPlace)
{
    ChainLink link = Ask(1532, Asker::Spell);
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= 4; ++zone)
            board_.Monster(side, zone, cards_.Plain({.level = zone}), true, false);
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= kPileField; ++zone)
            EXPECT_EQ(TargetFilter::Card1532(link, ZoneKey(side, zone)), 0) << side << "," << zone;
    link.word[4] = 3;
    EXPECT_EQ(TargetFilter::Card1532(link, ZoneKey(1, 3)), 1);
}

// A candidate collection that finds `found` cards and leaves its list in the duel's selection,
// recording what it was asked.
class FakeCandidates final : public ISelectionRules {
public:
    int CollectEffectCandidates(int side, int cardId, int argument) override
    {
        asked.push_back({side, cardId, argument});
        SelectionList& list = Duel().selection;
        list.count = static_cast<uint16_t>(found);
        for (int i = 0; i < found; ++i)
            list.candidates[i] = 0x55u + static_cast<CardEntry>(i);
        return found;
    }
    int PickCandidate(int, uint16_t, int) override { return 0; }
    int PickCandidates(int, uint16_t, int, int) override { return 0; }

    struct Asked {
        int side, cardId, argument;
        bool operator==(const Asked&) const = default;
    };
    std::vector<Asked> asked;
    int found = 0;
};

// Installs a candidate collection for one scope.
class CandidatesInstalled {
public:
    explicit CandidatesInstalled(ISelectionRules* rules) { SelectionRules::Set(rules); }
    ~CandidatesInstalled() { SelectionRules::Set(nullptr); }
};

// Card 1318 asks the candidates one level above the monster it would give up, and leaves the
// selection list as it found it.
TEST_F(EffectTargetFiltersTest, Card1318AsksTheCandidatesOneLevelUp)
{
    FakeCandidates candidates;
    CandidatesInstalled installed(&candidates);
    ChainLink link = Ask(1318, Asker::Spell);
    link.word[1] |= 1; // side 1 asks
    board_.Monster(1, 2, cards_.Plain({.level = 4}), false);
    board_.Monster(1, 3, cards_.Plain({.level = 0}));
    board_.Monster(0, 2, cards_.Plain({.level = 4}), false);
    duel().selection.count = 2;
    const DuelState before = duel();

    EXPECT_EQ(TargetFilter::Card1318(link, ZoneKey(1, 2)), 0) << "no candidate";
    EXPECT_EQ(candidates.asked, (std::vector<FakeCandidates::Asked>{{1, 1318, 5}}));
    candidates.found = 2;
    EXPECT_EQ(TargetFilter::Card1318(link, ZoneKey(1, 2)), 1) << "own face-down monster";
    EXPECT_TRUE(duel() == before) << "the selection list is left as it was";
    EXPECT_EQ(TargetFilter::Card1318(link, ZoneKey(1, 3)), 0) << "level 0";
    EXPECT_EQ(TargetFilter::Card1318(link, ZoneKey(0, 2)), 0) << "opposing monster is not usable";
    for (int z = 0; z <= 4; ++z)
        if (z != 2 && z != 3)
            board_.Monster(1, z, cards_.Plain({.level = 4}));
    EXPECT_EQ(TargetFilter::Card1318(link, ZoneKey(1, 2)), 1) << "no free zone, but its own";
}

// The card filters of the table, as they stand in the effect table: every card's filter once.
std::vector<EffectTargetFilterFn> DistinctFilters()
{
    std::vector<EffectTargetFilterFn> fns;
    for (const auto& row : EffectRows::Filters())
        if (std::find(fns.begin(), fns.end(), row.fn) == fns.end())
            fns.push_back(row.fn);
    return fns;
}

// Places above slot 10 name no place: every filter refuses them, on a board where the same
// tests would pass for the zones below.
TEST_F(EffectTargetFiltersTest, SlotsAboveTheFieldZoneGiveNothing)
{
    const uint16_t plain = cards_.Plain();
    for (const auto& row : EffectRows::Filters()) {
        Reset();
        ChainLink link = Ask(row.card, Asker::Trap);
        for (int zone = 0; zone <= 4; ++zone)
            board_.Monster(1, zone, plain);
        // The side-wide slot right above the field zone holds no card; make it look like one.
        FieldSlot& sideSlot = duel().Slot(1, kSideSlot);
        sideSlot.card = duel().Slot(1, 0).card;
        sideSlot.state = kSlotFaceUp | kSlotDefence;
        for (int slot = 11; slot <= 0xFF; slot += 61)
            for (int side = 0; side < 2; ++side)
                EXPECT_EQ(row.fn(link, static_cast<uint16_t>(slot << 8 | side)), 0) << row.card << " slot " << slot;
    }
}

// The cards of the busy boards, named once (every naming reloads the database).
struct BusyCards {
    explicit BusyCards(SyntheticCards& c)
        : c277(c.Monster(277, {.type = 7, .attribute = 2})), c71(c.Monster(71, {.type = 15})),
          weak(c.Plain({.atk = 900, .attribute = 2, .level = 3})), c1405(c.Monster(1405, {.type = 19, .level = 4})),
          c1326(c.Monster(1326, {.type = 3})), c57(c.Monster(57, {.frame = 2})), token(c.Monster(1920, {.level = 1})),
          c762(c.Monster(762, {.type = 10})), equip(c.Spell(303, 3)), trap(c.Trap(1004)), field(c.Spell(333)),
          changer(c.Spell(1145)), c1009(c.Trap(1009)), plain(c.Plain())
    {
    }
    uint16_t c277, c71, weak, c1405, c1326, c57, token, c762, equip, trap, field, changer, c1009, plain;
};

// Two busy boards: monsters of both sides in every face and position, spells and traps set and
// face up, links, counters, an immune zone, type changers, pending options, a used selection.
void BusyBoard(const BusyCards& c, Board& board, int variant)
{
    DuelState& d = Duel();
    const int a = variant, b = variant ^ 1;
    board.Monster(a, 0, c.c277);
    board.Monster(a, 1, c.c71, true, true);
    board.Monster(a, 2, c.weak, false, true);
    board.Monster(a, 3, c.c1405);
    board.Monster(b, 0, c.c1326);
    board.Monster(b, 1, c.c57, false, false);
    board.Monster(b, 2, c.token);
    board.Monster(b, 4, c.c762, true, true);
    board.SpellTrap(a, 5, c.equip);
    board.SpellTrap(a, 6, c.trap, false);
    board.SpellTrap(a, 10, c.field);
    board.SpellTrap(b, 7, c.changer);
    board.SpellTrap(b, 8, c.c1009);
    board.SpellTrap(b, 9, c.plain, false);
    board.Link(a, 0, a, 1, 1);
    board.Link(a, 0, a, 5, 1);
    board.Link(b, 4, b, 4, 1, 1);
    d.Slot(a, 1).state |= 6 << 2;
    d.Slot(b, 7).value = 7;
    d.Slot(b, 8).flags |= kZoneOnChain | 1u << 3;
    d.fieldTerrain = static_cast<uint16_t>(FieldCardCode(333));
    d.responseOptionKind[0] = 5;
    d.responseOptionValue[0] = DuelAct::ZoneCardWord(d.Slot(a, 3).card, a, 3, 0, 1);
    d.responseOptionKind[1] = 8;
    d.responseOptionValue[1] = DuelAct::ZoneCardWord(d.Slot(a, 2).card, a, 2, 1, 0);
    d.responseOptionHeader = 2 << 8;
    d.selection.count = 3;
}

// Every filter on every place of two busy boards, asked for either side with stored words
// that name places of the board: nothing is logged and the duel is byte for byte what it was.
TEST_F(EffectTargetFiltersTest, FiltersChangeNothing)
{
    FakeCandidates candidates;
    candidates.found = 4;
    CandidatesInstalled installed(&candidates);
    const BusyCards busy(cards_);
    int accepted = 0;
    for (int variant = 0; variant < 2; ++variant) {
        for (const auto& row : EffectRows::Filters()) {
            Reset();
            BusyBoard(busy, board_, variant);
            const auto before = std::make_unique<DuelState>(duel());
            const uint64_t hash = duel().Hash();
            for (int askerSide = 0; askerSide < 2; ++askerSide) {
                ChainLink link{};
                link.word[0] = cards_.IndexOf(row.card) ? cards_.IndexOf(row.card) : cards_.Spell(row.card);
                link.word[1] = static_cast<uint16_t>((askerSide ? 8 : 5) << 1 | askerSide);
                link.word[4] = 4;
                link.word[8] = ZoneKey(variant, 1);
                link.word[9] = ZoneKey(variant, 0);
                for (int side = 0; side < 2; ++side)
                    for (int zone = 0; zone <= kPileField; ++zone)
                        accepted += row.fn(link, ZoneKey(side, zone)) != 0;
            }
            EXPECT_EQ(duel().Hash(), hash) << "card " << row.card;
            EXPECT_TRUE(duel() == *before) << "card " << row.card;
            EXPECT_EQ(duel().commandQueue.count, 0) << "card " << row.card;
        }
    }
    EXPECT_GT(accepted, 0) << "the boards give the filters something to accept";
    EXPECT_FALSE(candidates.asked.empty()) << "card 1318 reached its candidates";
}

// The cards with a target filter, in the effect table's order.
constexpr uint16_t kFilterCards[] = {
    55,   56,   66,   71,   83,   94,   119,  223,  300,  301,  302,  303,  304,  305,  306,  307,  308,  309,
    310,  311,  312,  313,  314,  315,  316,  318,  319,  320,  321,  322,  323,  324,  325,  326,  327,  335,
    336,  348,  416,  468,  499,  500,  540,  579,  585,  601,  640,  650,  651,  652,  653,  655,  656,  657,
    659,  660,  661,  662,  663,  667,  684,  685,  729,  730,  742,  939,  945,  962,  969,  990,  1001, 1004,
    1005, 1009, 1012, 1013, 1015, 1016, 1023, 1027, 1036, 1037, 1042, 1043, 1046, 1047, 1058, 1060, 1061, 1068,
    1072, 1074, 1075, 1076, 1079, 1080, 1082, 1094, 1134, 1135, 1157, 1158, 1177, 1181, 1182, 1211, 1213, 1220,
    1232, 1242, 1243, 1244, 1246, 1248, 1255, 1257, 1301, 1313, 1314, 1316, 1317, 1318, 1319, 1325, 1330, 1332,
    1334, 1337, 1338, 1417, 1419, 1420, 1422, 1425, 1428, 1448, 1449, 1450, 1451, 1510, 1514, 1517, 1519, 1521,
    1522, 1527, 1529, 1532, 1534, 1539, 1540, 1545, 1546, 1548, 1550,
};

TEST(EffectFilterRows, EveryFilterCardOnceInOrder)
{
    std::vector<uint16_t> ids;
    for (const auto& row : EffectRows::Filters()) {
        ids.push_back(row.card);
        EXPECT_NE(row.fn, nullptr) << row.card;
    }
    EXPECT_EQ(ids, std::vector<uint16_t>(std::begin(kFilterCards), std::end(kFilterCards)));
    EXPECT_EQ(ids.size(), 155u);
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<uint16_t>()) == ids.end())
        << "sorted without duplicates";
}

// The cards that share a filter: each group has one filter of its own, and no two groups share.
TEST(EffectFilterRows, CardsShareTheirGroupsFilter)
{
    const std::vector<std::vector<uint16_t>> groups = {
        {55, 56, 66},
        {83, 223},
        {94, 119, 348, 640, 729, 730, 742, 1027, 1220, 1332, 1334},
        {71,   300,  301,  302,  303,  304,  305,  306,  307,  308,  309,  310,  311,  312,
         313,  314,  315,  316,  318,  320,  321,  322,  323,  324,  325,  326,  327,  650,
         651,  653,  656,  657,  667,  962,  1012, 1013, 1042, 1046, 1047, 1058, 1060, 1068,
         1182, 1242, 1257, 1313, 1419, 1420, 1422, 1448, 1449, 1450, 1514, 1540, 1548, 1550},
        {319},
        {416},
        {468, 1009},
        {499},
        {335, 1425},
        {336},
        {500, 540, 601, 1005, 1213, 1301},
        {1023},
        {579},
        {652, 655, 659, 661, 662, 663, 1036, 1037},
        {585},
        {660},
        {684},
        {685},
        {939, 1015, 1016, 1075, 1076, 1082, 1330, 1451, 1527, 1534},
        {1181},
        {1072},
        {969},
        {990, 1529},
        {1001, 1177},
        {1244, 1246, 1517, 1519},
        {1004},
        {1043},
        {1074},
        {1094},
        {1061, 1079, 1080, 1134, 1135, 1521},
        {1157},
        {1158},
        {1211},
        {1232},
        {1243},
        {1248},
        {1255},
        {1318},
        {1314},
        {1316},
        {945},
        {1317},
        {1522},
        {1319},
        {1325},
        {1337},
        {1338},
        {1417},
        {1428},
        {1532},
        {1539},
        {1510},
        {1545},
        {1546},
    };
    ASSERT_EQ(groups.size(), 54u);
    std::map<EffectTargetFilterFn, size_t> groupOf;
    size_t cards = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        const EffectTargetFilterFn fn = FilterOf(groups[g][0]);
        ASSERT_NE(fn, nullptr) << groups[g][0];
        EXPECT_TRUE(groupOf.emplace(fn, g).second) << "card " << groups[g][0] << " shares another group's filter";
        for (uint16_t card : groups[g]) {
            EXPECT_EQ(FilterOf(card), fn) << "card " << card << " in the group of " << groups[g][0];
            ++cards;
        }
    }
    EXPECT_EQ(cards, 155u);
    EXPECT_EQ(DistinctFilters().size(), 54u);
}

} // namespace
