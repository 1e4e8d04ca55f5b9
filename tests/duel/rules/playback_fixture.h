#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "rules_fixture.h"
#include "support/duel_checks.h"
#include "support/headless_duel_runner.h"
#include "support/rules_stand_ins.h"

// Cards with rules of their own in command playback, beside those of rules_fixture.h.
namespace PlayCards {
inline constexpr uint16_t kSecondAttack = 20; // id 1336
inline constexpr uint16_t kBattleEnder = 21;  // id 582
inline constexpr uint16_t kTurnMarked = 22;   // id 15
inline constexpr uint16_t kFieldSpell = 23;   // spell of magic kind 2
inline constexpr uint16_t kMonster2 = 101;    // plain monsters with their own ids
inline constexpr uint16_t kMonster3 = 102;
inline constexpr uint16_t kMonster4 = 103;
} // namespace PlayCards

inline TestSupport::CardDbContent PlaybackTestCards()
{
    using namespace TestSupport;
    CardDbContent c = RulesTestCards();
    c.SetCard(PlayCards::kSecondAttack, 1336, MonsterProp(1, 4, 1, 1600, 1000));
    c.SetCard(PlayCards::kBattleEnder, 582, SpellProp(0));
    c.SetCard(PlayCards::kTurnMarked, 15, MonsterProp(1, 4, 1, 1000, 1000));
    c.SetCard(PlayCards::kFieldSpell, 23, SpellProp(2));
    return c;
}

// A cleared duel, the headless presentation and a duel record, with helpers that lay out a
// board by hand and play commands on it.
class PlaybackTest : public RulesTest {
public:
    explicit PlaybackTest(const TestSupport::CardDbContent& cards = PlaybackTestCards()) : RulesTest(cards)
    {
        NewCase();
    }

    // The reset before each case: a cleared duel whose new cards take uid serials from 1.
    static void NewCase()
    {
        ClearDuel();
        for (auto& p : Duel().players)
            p.nextUidSerial = 1;
    }

    // A new card of an owner with the owner's next uid serial.
    CardEntry NewCard(uint16_t index, int owner)
    {
        return Entry(index, owner, duel().Player(owner).nextUidSerial++ & 0x7F);
    }
    // Puts a new card at the end of a pile (hand, extra deck, deck bottom, graveyard top,
    // banished) or face up in a zone (defence with position 1).
    CardEntry Put(int side, int t, uint16_t index, int faceUp = 1, int position = 0)
    {
        CardEntry e = NewCard(index, side);
        if (t <= 4)
            duel().PlaceMonster(side, t, e, position, faceUp);
        else if (t <= kPileField)
            duel().PlaceSpellTrap(side, t, e, faceUp);
        else {
            PileRef p = duel().Pile(side, t);
            p.entries[(*p.count)++] = e;
        }
        return e;
    }
    void FillDeck(int side, int n)
    {
        for (int i = 0; i < n; ++i)
            Put(side, kPileDeck, static_cast<uint16_t>(Cards::kFirstPlain + i));
    }

    // The cards now on the board become both decks, so that conservation after a command
    // means: no card lost, none created, none duplicated.
    void TakeDecksFromBoard() { TestSupport::DecksFromBoard(duel(), save_.decks[0], save_.decks[1]); }

    ::testing::AssertionResult Conserved()
    {
        return TestSupport::CardsConserved(duel(), save_.decks[0], save_.decks[1]);
    }
    ::testing::AssertionResult Invariants() { return TestSupport::DuelInvariantsHold(duel(), save_.version); }

    // Plays one recorded command to its end; the frames it took (-1 for a stall).
    int Play(uint16_t code, uint16_t a = 0, uint16_t b = 0, uint16_t c = 0) { return runner_.Play({{code, a, b, c}}); }

    static uint16_t Code(int n, int player = 0) { return CommandCode(n, player); }
    static uint16_t Id(uint16_t index) { return CardIdFromIndex(index); }

    TestSupport::HeadlessDuelRunner runner_;
    CardEntry e1 = 0, e2 = 0; // cards a scene remembers for its check
};

// One scene: a board laid out by hand, one command played to its end, the board checked. The
// invariant checker runs after every command, the conservation checker (no card lost,
// created or duplicated) after every command that only moves cards.
struct Scene {
    const char* what;
    std::function<void(PlaybackTest&)> setup;
    DuelLogEntry command;
    std::function<void(PlaybackTest&)> check;
    bool conserves = true;
};

class SceneTest : public PlaybackTest {
public:
    // frames: the frames the command must take, or 0 for any number (but it must end).
    void Run(const Scene& s, int frames = 0)
    {
        SCOPED_TRACE(s.what);
        NewCase();
        s.setup(*this);
        TakeDecksFromBoard();
        const int taken = Play(s.command.code, s.command.a, s.command.b, s.command.c);
        ASSERT_GE(taken, 1) << "playback stalled";
        if (frames) {
            EXPECT_EQ(taken, frames);
        }
        s.check(*this);
        EXPECT_FALSE(DuelProgress::Busy(duel()));
        EXPECT_TRUE(Invariants());
        if (s.conserves) {
            EXPECT_TRUE(Conserved());
        }
    }
};
