#pragma once
#include <gtest/gtest.h>

#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "support/card_db_writer.h"
#include "support/duel_checks.h"
#include "support/hook_record.h"
#include "support/rules_stand_ins.h"

// A small card database and a cleared duel for the rules tests. Card indices with a role:
namespace Cards {
inline constexpr uint16_t kMonster = 1; // type 1, level 4, attribute 1, 1500/1200
inline constexpr uint16_t kTrap = 2;
inline constexpr uint16_t kSpell = 3;
inline constexpr uint16_t kSpellKind5 = 4;
inline constexpr uint16_t kThirdKind = 5;    // type 23
inline constexpr uint16_t kSpecial = 6;      // type 24
inline constexpr uint16_t kFusion = 7;       // frame kind 2
inline constexpr uint16_t kNoArming = 10;    // id 1180
inline constexpr uint16_t kZoneBlocker = 11; // id 1320
inline constexpr uint16_t kNoTargets = 12;   // id 1418
inline constexpr uint16_t kMarker = 13;      // id 1220
inline constexpr uint16_t kToken = 14;       // id 1920
inline constexpr uint16_t kNamer = 15;       // id 1162
inline constexpr uint16_t kHolder = 16;      // id 762
inline constexpr uint16_t kFirstPlain = 100; // 100..199: plain monsters with ids 100..199
} // namespace Cards

inline TestSupport::CardDbContent RulesTestCards()
{
    using namespace TestSupport;
    CardDbContent c = CardDbContent::Default();
    c.SetCard(Cards::kMonster, 1, MonsterProp(1, 4, 1, 1500, 1200));
    c.SetCard(Cards::kTrap, 2, TrapProp(3));
    c.SetCard(Cards::kSpell, 3, SpellProp(0));
    c.SetCard(Cards::kSpellKind5, 4, SpellProp(5));
    c.SetCard(Cards::kThirdKind, 5, TypeProp(23));
    c.SetCard(Cards::kSpecial, 6, TypeProp(24));
    c.SetCard(Cards::kFusion, 7, MonsterProp(2, 7, 3, 2500, 2000, 2));
    c.SetCard(Cards::kNoArming, 1180, SpellProp(0));
    c.SetCard(Cards::kZoneBlocker, 1320, SpellProp(0));
    c.SetCard(Cards::kNoTargets, 1418, MonsterProp(3, 4, 2, 1000, 1000, 1));
    c.SetCard(Cards::kMarker, 1220, SpellProp(0));
    c.SetCard(Cards::kToken, 1920, MonsterProp(4, 1, 1, 0, 0));
    c.SetCard(Cards::kNamer, 1162, TrapProp(0));
    c.SetCard(Cards::kHolder, 762, MonsterProp(5, 4, 1, 1000, 1000, 1));
    for (uint16_t i = Cards::kFirstPlain; i < 200; ++i)
        c.SetCard(i, i, MonsterProp(1 + i % 20, 1 + i % 8, 1 + i % 6, 10 * i, 5 * i));
    return c;
}

// What every rules fixture holds: the saves' stand-in, the recorder of the continuous-effect
// watchers, and the duel, read the way the rules name it.
class DuelTest : public ::testing::Test {
public:
    DuelState& duel() { return Duel(); }

    // A card entry of an owner with a uid serial.
    static CardEntry Entry(uint16_t index, int owner, int serial = 0)
    {
        return index | static_cast<CardEntry>(owner) << 12 | static_cast<CardEntry>(serial) << 24;
    }

    // This frame's pointer as the rules sample it: over a place (confirmed or only hovering),
    // a cancel, or nothing.
    void Point(int side, int pile, int index, bool confirm = true)
    {
        duel().hover = {side, pile, index};
        duel().hoverFromSprite = 1;
        duel().pointerInputFlags = confirm ? kInputConfirm : 0;
    }
    void Cancel()
    {
        duel().hoverFromSprite = 0;
        duel().pointerInputFlags = kInputCancel;
    }
    void Idle()
    {
        duel().hoverFromSprite = 0;
        duel().pointerInputFlags = 0;
    }

    // What every fixture's reset before a case starts with: a cleared duel with no question
    // left asked and no watcher call recorded.
    static void ClearDuel()
    {
        Duel().ClearRecords();
        DuelScreen::ClearPending();
        HookRecord::Clear();
    }

    // Checks that read as the duel does. Cards are compared by who they are (index, owner and
    // uid serial), without the marks play leaves on an entry.
    enum class Face { Down, Up };
    enum class Position { Attack, Defence };
    static CardEntry Who(CardEntry e) { return e & 0x7F001FFFu; }
    static void ExpectLife(int side, int lifePoints)
    {
        EXPECT_EQ(Duel().Player(side).lifePoints, lifePoints) << "life points of side " << side;
    }
    // The newest entry of a pile (the graveyard's top, the deck's bottom, the newest hand card).
    static void ExpectLastInPile(int side, int pile, CardEntry card)
    {
        PileRef p = Duel().Pile(side, pile);
        ASSERT_GT(*p.count, 0) << "pile " << pile << " of side " << side << " is empty";
        EXPECT_EQ(Who(p.entries[*p.count - 1]), Who(card)) << "newest card of pile " << pile << ", side " << side;
    }
    static void ExpectZone(int side, int zone, CardEntry card, Face face = Face::Up,
                           Position position = Position::Attack)
    {
        const FieldSlot& s = Duel().Slot(side, zone);
        EXPECT_EQ(Who(s.card), Who(card)) << "card in zone " << zone << " of side " << side;
        EXPECT_EQ((s.state & kSlotFaceUp) != 0, face == Face::Up) << "face of zone " << zone << ", side " << side;
        EXPECT_EQ((s.state & kSlotDefence) != 0, position == Position::Defence)
            << "position in zone " << zone << ", side " << side;
    }

    TestSupport::SaveLinkStub save_;
    HookRecord::Recorder hooks_;
};

// A small card database (RulesTestCards, or a fixture's own) served from memory and loaded,
// over a cleared duel.
class RulesTest : public DuelTest {
public:
    explicit RulesTest(const TestSupport::CardDbContent& cards = RulesTestCards())
        : files_(TestSupport::WriteCardDbFiles(cards, 1))
    {
        EXPECT_EQ(CardDb::Load(1), 0);
        Duel().ClearRecords();
    }

    TestSupport::MemoryCardFiles files_;
};
