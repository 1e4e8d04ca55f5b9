#include "screens/duel/placement_presentation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "app/task.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"
#include "presentation_fixture.h"
#include "screens/duel/card_location.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/position_effect.h"
#include "support/duel_sound_recorder.h"
#include "support/headless_duel_runner.h"

namespace {

using CardLocation::Make;
using TestSupport::BoardDigest;

constexpr uint16_t kSide1 = 0x8000;

// Location words of the commands that name places by side, pile code and index.
constexpr uint16_t At(int side, int pile, int high) { return static_cast<uint16_t>(side | pile << 1 | high << 8); }

// The cards of the hand-built boards, by role.
struct Cards {
    uint16_t monsters[16];
    uint16_t spell, spell2, trap, fieldSpell, token;
};

// The presentation fixture with the hand-built board of the placement streams.
class PlacementPresentationTest : public PresentationTest {
protected:
    PlacementPresentationTest()
    {
        for (uint16_t& m : cards.monsters)
            m = Monster(1000, 1000);
        cards.spell = cards_.Spell(1700);
        cards.spell2 = cards_.Spell(1701);
        cards.trap = cards_.Trap(1702);
        cards.fieldSpell = cards_.Trap(1703, 2);
        cards.token = cards_.Monster(1920);
    }

    static int Id(uint16_t index) { return CardIdFromIndex(index); }
    static int Uid(CardEntry e) { return CardUidOf(e); }

    // The hand-built board every stream starts from.
    void BuildBoard() override
    {
        DuelState& d = Duel();
        d.ClearRecords();
        d.mode = 0;
        d.rng.Seed(77);
        hand0.clear();
        hand1.clear();
        deck0.clear();
        grave0.clear();
        TestSupport::Board place(d); // fresh uid serials for every board
        const uint16_t* m = cards.monsters;
        for (uint16_t c : {m[0], m[1], cards.spell, cards.trap, m[2]})
            hand0.push_back(place.ToPile(0, kPileHand, c));
        zone0 = place.Monster(0, 0, m[3], true, false);
        zone1 = place.Monster(0, 1, m[4], false, true);
        spell5 = place.SpellTrap(0, 5, cards.spell2, true);
        for (int i = 0; i < 4; ++i)
            deck0.push_back(place.ToPile(0, kPileDeck, m[5 + i]));
        for (int i = 0; i < 3; ++i)
            grave0.push_back(place.ToPile(0, kPileGraveyard, m[9 + i]));
        place.ToPile(0, kPileBanished, m[12]);
        for (uint16_t c : {m[13], m[14]})
            hand1.push_back(place.ToPile(1, kPileHand, c));
        enemy0 = place.Monster(1, 0, m[15], true, false);
        place.Monster(1, 2, m[0], false, true);
        place.ToPile(1, kPileDeck, m[1]);
        place.ToPile(1, kPileGraveyard, m[2]);
        place.ToPile(1, kPileExtra, m[3]);
        d.battleFlags = BattleFlags::WithAttackerZone(BattleFlags::WithAttackerSide(0, 0), 1);
    }

    Cards cards{};
    std::vector<CardEntry> hand0, hand1, deck0, grave0;
    CardEntry zone0 = 0, zone1 = 0, spell5 = 0, enemy0 = 0;
};

// ---------------------------------------------------------------- one duel, two presenters

using Stream = FedStream;

class TwoPresentersPlacement : public PlacementPresentationTest {
protected:
    std::vector<Stream> Streams()
    {
        const uint16_t* m = cards.monsters;
        const int g1 = Uid(grave0[0]), g2 = Uid(grave0[1]), g3 = Uid(grave0[2]);
        return {
            {"hand placements, packed and not, face up and down, and bad words",
             {
                 {206, 0, 0 | 2 << 8, 1 | 0 << 8},          // m0 face up, attack, zone 2
                 {206, 0, 0 | 3 << 8, 0 | 1 << 8},          // m1 set in defence, zone 3
                 {196, 0, 4 | 2 << 4 | 1 << 8 | 1 << 9, 0}, // m2 (hand index 2) face up in defence
                 {207, 0, 0 | 1 << 8, 1},                   // the spell face up, zone 6
                 {197, 0, 2 | 0 << 4, 1},                   // the trap set quietly, zone 7
                 {206, 0, 9 | 4 << 8, 1},                   // no hand card 9
                 {207, 0, 0 | 12 << 8, 1},                  // no zone 12
                 {kSide1 | 206, 0, 1 | 6 << 8, 1},          // a monster zone past 4
                 {kSide1 | 207, 0, 0 | 2 << 8, 0},          // side 1 sets in zone 7
                 {kSide1 | 206, 0, 0 | 4 << 8, 1},          // side 1's last hand card, zone 4
                 {kSide1 | 206, 0, 0 | 3 << 8, 1},          // an empty hand
             }},
            {"cards put straight onto zones and replaced",
             {
                 {kSide1 | 119, 1 | 1 << 8, static_cast<uint16_t>(Id(m[4])), 0},
                 {119, 7, static_cast<uint16_t>(Id(m[5])), 0}, // a monster placed on a spell zone
                 {119, 0, static_cast<uint16_t>(Id(m[6])), 0}, // an occupied zone
                 {kSide1 | 244, 3, static_cast<uint16_t>(Id(m[7])), 11},
                 {kSide1 | 244, 8, static_cast<uint16_t>(Id(cards.spell)), 0},
                 {244, 10, static_cast<uint16_t>(Id(cards.fieldSpell)), 1},
                 {244, 11, static_cast<uint16_t>(Id(m[7])), 0}, // no zone 11
                 {244, 4, 3999, 0},                             // an unknown id is no card
                 {255, 0 | 0 << 8, static_cast<uint16_t>(Id(m[8])), 0},
                 {255, 11 | 1 << 8, static_cast<uint16_t>(Id(m[9])), 0},
                 {255, 2, static_cast<uint16_t>(Id(m[9])), 0}, // an empty zone
                 {255, 0, 3999, 0},
             }},
            {"breaks, explosions, the battle record and tributes",
             {
                 {121, 0 << 8 | 0, 0, 1},   // zone 0 to the graveyard, marked
                 {121, 5 << 8 | 0, 16, 8},  // the spell banished, keeping its state
                 {121, 11 << 8 | 1, 0, 0},  // a hand card
                 {121, 14 << 8 | 0, 16, 0}, // a graveyard card banished
                 {121, 2 << 8, 0, 0},       // an empty zone
                 {121, 14 << 8 | 9, 0, 0},  // past the graveyard's end
                 {60, 1, 0, 0},             // zone 1 to the attacker record
                 {124, 1, 1, 0},            // the attacker record banished
                 {kSide1 | 60, 0, 0, 1},    // side 1's zone 0 to the defender record
                 {kSide1 | 124, 0, 0, 1},   // the defender record to the graveyard
                 {124, 3, 0, 0},            // no record there
                 {124, 7, 0, 0},            // no monster zone 7
                 {kSide1 | 122, 2, 1, 0},   // the set monster explodes, banished
                 {122, 2, 0, 0},            // an empty zone
                 {122, 11, 0, 0},           // no zone 11
                 {206, 0, 0 | 4 << 8, 1},   // a monster to tribute
                 {149, 4, 0, 0},
                 {149, 4, 0, 0}, // gone already
                 {149, 12, 0, 0},
             }},
            {"moves by uid, by place and by swap",
             {
                 {142, At(0, 13, Uid(deck0[0])), At(0, 11, 0), 0},      // deck to hand
                 {142, At(0, 11, Uid(hand0[0])), At(0, 14, 0), 0x31},   // hand to graveyard, c bits
                 {142, At(0, 14, g1), At(0, 13, 0), 0x80},              // to the deck, index 128
                 {142, At(0, 14, g2), At(0, 3, 1), 0},                  // graveyard to zone 3
                 {142, At(0, 13, g3), At(0, 11, 0), 0},                 // not in that pile
                 {142, At(0, 14, 127), At(0, 11, 0), 0},                // no such uid
                 {142, At(0, 14, g3), At(0, 31, 0), 0},                 // no such destination
                 {143, At(0, 0, 0), At(0, 14, 0), 0},                   // zone 0 to the graveyard
                 {143, At(0, 0, 3), At(0, 11, 0), 0},                   // zone 3 to the hand
                 {143, At(0, 5, 0), At(0, 15, 0), 0x40},                // packed into banished
                 {143, At(0, 0, 1), At(0, 13, 1), 0x08},                // zone 1 onto the deck's top
                 {143, At(0, 0, 2), At(0, 14, 0), 0},                   // an empty zone
                 {143, At(0, 12, 0), At(0, 14, 0), 0},                  // not a zone
                 {144, At(1, 0, Uid(enemy0)), At(0, 0, 4), 1 | 0 << 8}, // control to zone 4
                 {144, At(0, 11, Uid(hand0[2])), At(1, 5, 2), 0},       // a hand card to 7
                 {144, At(0, 0, 100), At(0, 0, 2), 1},                  // no such uid
             }},
            {"graveyard to the top and to the field",
             {
                 {223, static_cast<uint16_t>(Id(m[9])), 0, 0}, // by id, not on top
                 {223, static_cast<uint16_t>(Id(m[9])), 0, 0}, // on top now
                 {223, static_cast<uint16_t>(Id(m[10])), static_cast<uint16_t>(g2), 0},
                 {223, static_cast<uint16_t>(Id(m[11])), 99, 0},                  // a uid not there
                 {216, static_cast<uint16_t>(Id(m[11])), 0 | 1 << 8, 0},          // to zone 6
                 {216, static_cast<uint16_t>(Id(m[10])), 1 | 3 << 8, 0},          // to side 1's zone 8
                 {216, static_cast<uint16_t>(Id(m[0])), 0 | 2 << 8, 0},           // not in the graveyard
                 {216, static_cast<uint16_t>(Id(m[9])), 0 | 0 << 8, 0},           // zone 5 is taken
                 {kSide1 | 216, static_cast<uint16_t>(Id(m[2])), 1 | 12 << 8, 0}, // no zone word 12
             }},
            {"reveals, picks, shuffles, counters and turn counts",
             {
                 {31, 0, 1, 0},
                 {31, 0, 9, 0}, // no hand card 9
                 {32, 0, 13, 0},
                 {32, 0, 14, 0},
                 {32, 0, 3, 0}, // not a pile
                 {33, 0, 0, 0},
                 {kSide1 | 33, 0, 0, 0},
                 {174, 0x1357, 0x2468, 0x0B}, // zones 0, 1 and 3 (3 empty)
                 {174, 0x1357, 0x2468, 0x01}, // one zone
                 {174, 0x1357, 0x2468, 0xE0}, // no zone 0-4 named
                 {198, 0x1234, 0x5678, 0},
                 {kSide1 | 198, 0x0101, 0x0202, 0},
                 {kSide1 | 121, 11 << 8, 0, 0},
                 {kSide1 | 198, 0x0303, 0x0404, 0}, // one card
                 {96, 0x1111, 0x2222, 0},
                 {kSide1 | 96, 0x3333, 0x4444, 0}, // one card
                 {139, 0, 3, 0},
                 {139, 0, 14, 0}, // capped at 15
                 {139, 2, 1, 0},  // an empty zone
                 {139, 12, 1, 0}, // no zone 12
                 {151, 0, 3, 0},
                 {151, 0, 5, 0}, // never more than it is
                 {151, 1, 9, 0},
                 {151, 13, 1, 0},
             }},
            {"a zone card named on its way, its zone emptied",
             {
                 {181, 0 | 5 << 8, 0 | 14 << 8, 0},
                 {181, 0 | 1 << 8, 0 | 11 << 8, 0},
                 {181, 0 | 2 << 8, 0 | 14 << 8, 0},  // an empty zone
                 {181, 0 | 12 << 8, 0 | 14 << 8, 0}, // no zone 12
             }},
        };
    }
};

TEST_F(TwoPresentersPlacement, FedStreamsLeaveTheSameDuelAfterEveryCommand)
{
    BuildBoard(); // the uids the streams name are the ones every rebuilt board gives
    // The zone card of 181 is on its way to a place the duel writes later.
    ExpectFedStreamsAgree(
        Streams(), [&](const DuelLogEntry& e) { ExpectBoardFollowsDuel(CommandNumber(e.code) == CmdCardMoveRequest); });
}

// ---------------------------------------------------------------- frames of single handlers

class PlacementFramesTest : public PlacementPresentationTest {
protected:
    PlacementFramesTest()
    {
        BuildBoard();
        DuelScreen::Set(&screen);
        ShowDuel();
    }

    // The hand sprite the pointer names, -1 for none or another sprite.
    int HoveredHandIndex(int side) const
    {
        const CCardSprite* hovered = CardSpriteHover::Sprite();
        for (int i = 0; i < field_->HandCount(side); ++i)
            if (hovered && hovered == field_->SpriteAt(side, kPileHand, i))
                return i;
        return -1;
    }
    int Step() const { return DuelProgress::Step(Duel()); }
    bool Busy() const { return DuelProgress::Busy(Duel()); }
};

TEST_F(PlacementFramesTest, RandomPickCyclesOverAFiveCardHandTwoFramesACard)
{
    std::vector<int> shown;
    afterFrame = [&] {
        if (Busy())
            shown.push_back(HoveredHandIndex(0));
    };
    ASSERT_EQ(Duel().Player(0).handCount, 5);
    const std::string before = BoardDigest(Duel());
    Present({33, 0, 0, 0});
    std::vector<int> expected;
    for (int k = 0; k < 33; ++k)
        expected.push_back(k / 2 % 5);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(BoardDigest(Duel()), before);
}

TEST_F(PlacementFramesTest, RandomPickOfOneCardFinishesAtOnce)
{
    for (int i = 0; i < 4; ++i)
        Present({121, 11 << 8, 0, 0}); // the hand down to one card
    ASSERT_EQ(Duel().Player(0).handCount, 1);
    CardSpriteHover::Set(nullptr, false);
    int calls = 0;
    afterFrame = [&] { calls += Busy() ? 1 : 0; };
    Present({33, 0, 0, 0});
    EXPECT_EQ(calls, 0) << "finished in its first call";
    EXPECT_EQ(CardSpriteHover::Sprite(), nullptr);
}

TEST_F(PlacementFramesTest, DeckShuffleOfOneCardShowsNothingAndLeavesTheGenerator)
{
    DuelState& d = Duel();
    ASSERT_EQ(d.Player(1).deckCount, 1);
    const uint32_t rng = d.rng.state;
    bool anyEffect = false;
    afterFrame = [&] { anyEffect = anyEffect || IsAnyDuelEffectAlive(); };
    Present({kSide1 | 96, 0x3333, 0x4444, 0});
    EXPECT_FALSE(anyEffect);
    EXPECT_EQ(d.rng.state, rng);
    EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(PlacementFramesTest, DeckShuffleOrderDependsOnlyOnTheSeedAndTheDeck)
{
    DuelState& d = Duel();
    auto deckAfter = [&](uint32_t rngBefore) {
        BuildBoard();
        d.rng.Seed(rngBefore);
        ShowDuel();
        sounds_.played.clear();
        Present({96, 0x1111, 0x2222, 0});
        return std::vector<CardEntry>(d.Player(0).deck, d.Player(0).deck + d.Player(0).deckCount);
    };
    const std::vector<CardEntry> first = deckAfter(5);
    EXPECT_EQ(deckAfter(123456), first);
    EXPECT_NE(first, deck0) << "four cards shuffled by this seed";
    // The deck moved to the middle and back: the four card sounds of the shuffle.
    int moves = 0;
    for (SoundHandle h : sounds_.Handles())
        moves += h == DuelSound::kCardMove;
    EXPECT_EQ(moves, 4);
    EXPECT_EQ(field_->PileAt(0, kPileDeck)->count, 4);
    EXPECT_EQ(field_->PileAt(0, kPileDeck)->card, d.PileCardAt(0, kPileDeck, 0));
}

TEST_F(PlacementFramesTest, BreakOfAnEmptyPlaceFinishesWithoutAChange)
{
    const std::string before = BoardDigest(Duel());
    int busyFrames = 0;
    bool anyEffect = false;
    afterFrame = [&] {
        busyFrames += Busy() ? 1 : 0;
        anyEffect = anyEffect || IsAnyDuelEffectAlive();
    };
    Present({121, 2 << 8, 0, 0});
    EXPECT_EQ(busyFrames, 1) << "its first step only advances";
    EXPECT_FALSE(anyEffect);
    EXPECT_EQ(BoardDigest(Duel()), before);
}

// Per frame: the handler's step after the call, whether a zone (or record) holds its card, and
// whether an effect is alive.
struct FrameRow {
    int step;
    bool held;
    bool effect;
};

TEST_F(PlacementFramesTest, SlotExplosionMovesTheCardInTheFrameOfItsFourthStep)
{
    std::vector<FrameRow> rows;
    afterFrame = [&] { rows.push_back({Step(), Duel().PileCardAt(0, 5, 0) != 0, IsAnyDuelEffectAlive()}); };
    const uint16_t card = Duel().PileCardAt(0, 5, 0);
    Present({122, 5, 0, 0});
    size_t effectAt = rows.size(), movedAt = rows.size();
    for (size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].effect && effectAt == rows.size())
            effectAt = k;
        if (!rows[k].held && movedAt == rows.size())
            movedAt = k;
    }
    ASSERT_LT(movedAt, rows.size());
    EXPECT_EQ(rows[movedAt].step, 4) << "moved by step 3";
    EXPECT_EQ(rows[effectAt].step, 2) << "the explosion starts at step 1";
    EXPECT_EQ(movedAt - effectAt, 16u) << "15 frames held between the explosion and the move";
    EXPECT_EQ(FusionMaterialIndices()[0], card);
    // The headless presentation leaves the same duel.
    const std::string animated = BoardDigest(Duel());
    BuildBoard();
    DuelScreen::Set(&runner_.Screen());
    runner_.Play({{122, 5, 0, 0}});
    EXPECT_EQ(BoardDigest(Duel()), animated);
    EXPECT_EQ(Duel().Player(0).graveyard[Duel().Player(0).graveyardCount - 1], spell5);
}

TEST_F(PlacementFramesTest, BattleExplosionHoldsFifteenFramesBeforeTheMove)
{
    Present({60, 1, 0, 0}); // zone 1 into the attacker record
    ASSERT_NE(Duel().battleRecords[0].card, 0u);
    std::vector<FrameRow> rows;
    afterFrame = [&] { rows.push_back({Step(), Duel().battleRecords[0].card != 0, IsAnyDuelEffectAlive()}); };
    Present({124, 1, 0, 1});
    ASSERT_TRUE(rows[0].effect) << "the explosion starts in the first call";
    size_t movedAt = 0;
    while (movedAt < rows.size() && rows[movedAt].held)
        ++movedAt;
    ASSERT_LT(movedAt, rows.size());
    EXPECT_EQ(movedAt, 16u) << "15 frames held, then the move";
    EXPECT_EQ(rows[movedAt].step, 3);
    EXPECT_EQ(Duel().Player(0).graveyard[Duel().Player(0).graveyardCount - 1] & 0xFFF, CardIndexOf(zone1));
    EXPECT_EQ(Duel().Player(0).graveyard[Duel().Player(0).graveyardCount - 1] >> 21 & 7, 7u)
        << "destroyed, by an effect";
}

TEST_F(PlacementFramesTest, ZoneMoveRequestEmptiesTheZoneAndSendsItsSpriteOnItsWay)
{
    const uint16_t card = Duel().PileCardAt(0, 5, 0);
    const int graveyard = Duel().Player(0).graveyardCount;
    Present({181, 0 | 5 << 8, 0 | 14 << 8, 0});
    EXPECT_EQ(Duel().PileCardAt(0, 5, 0), 0) << "the rules clear the zone";
    EXPECT_EQ(Duel().Player(0).graveyardCount, graveyard) << "the destination is written by a later command";
    EXPECT_EQ(field_->SpriteAt(0, 5, 0), nullptr);
    EXPECT_EQ(field_->PileAt(0, kPileGraveyard)->card, card) << "the sprite went on to the graveyard";
}

TEST_F(PlacementFramesTest, TributeWaitsForTheMarkersReleasesWaitsAgainThenMoves)
{
    markers_.StartSacrifice(0, 0, 0);   // the pick, holding
    markers_.ReleaseSacrifice(0, 4, 0); // another marker playing out
    std::vector<std::string> events;
    auto note = [&](const std::string& e) {
        if (events.empty() || events.back() != e)
            events.push_back(e);
    };
    afterFrame = [&] {
        const CPositionEffect* pick = markers_.Find(0, 0, 0);
        if (Duel().PileCardAt(0, 0, 0) == 0)
            note("moved");
        else if (pick && pick->released)
            note(markers_.AnyRunning() ? "released, playing" : "released, done");
        else
            note(markers_.AnyRunning() ? "waiting" : "idle");
    };
    Present({149, 0, 0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"waiting", "idle", "released, playing", "released, done", "moved"}));
}

TEST_F(PlacementFramesTest, TributeWithoutAMarkerPlaysAReleasedOneThenMoves)
{
    std::vector<std::string> events;
    afterFrame = [&] {
        const CPositionEffect* marker = markers_.Find(0, 1, 0);
        const char* e = Duel().PileCardAt(0, 1, 0) == 0 ? "moved"
                        : !marker                       ? "none"
                        : markers_.AnyRunning()         ? "playing"
                                                        : "done";
        if (events.empty() || events.back() != e)
            events.push_back(e);
    };
    Present({149, 1, 1, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"none", "playing", "done", "moved"}));
    EXPECT_EQ(Duel().Player(0).banishedCount, 2) << "b nonzero: banished";
}

TEST_F(PlacementFramesTest, MonsterShuffleRestartsTheShuffledSpritesWithoutAnyEffect)
{
    Present({206, 0, 0 | 3 << 8, 0 | 1 << 8}); // a third monster, in zone 3
    Present({206, 0, 0 | 4 << 8, 0 | 1 << 8}); // and a fourth in the last zone
    bool anyEffect = false;
    std::vector<int> shuffling;
    afterFrame = [&] {
        anyEffect = anyEffect || IsAnyDuelEffectAlive();
        if (shuffling.empty())
            for (int z : {0, 1, 3, 4})
                if (field_->SpriteAt(0, z, 0)->animState == static_cast<int32_t>(SpriteAnimation::Shuffle))
                    shuffling.push_back(z);
    };
    Present({174, 0x1357, 0x2468, 0x1B});
    EXPECT_FALSE(anyEffect) << "a shuffle of set monsters activates nothing";
    EXPECT_EQ(shuffling, (std::vector<int>{0, 1, 3, 4}));
    ExpectBoardFollowsDuel();
}

TEST_F(PlacementFramesTest, FaceDownSetShowsItsEffectOnceTheCardHasArrived)
{
    bool effectBeforeArrival = false, effectSeen = false;
    afterFrame = [&] {
        const CCardSprite* s = field_->SpriteAt(0, 3, 0);
        if (IsAnyDuelEffectAlive()) {
            effectSeen = true;
            effectBeforeArrival = effectBeforeArrival || !s || s->IsBusy();
        }
    };
    Present({206, 0, 0 | 3 << 8, 0 | 1 << 8});
    EXPECT_TRUE(effectSeen);
    EXPECT_FALSE(effectBeforeArrival);
    Present({206, 0, 0 | 4 << 8, 1}); // face up: no set effect
    effectSeen = false;
    Present({206, 0, 0 | 2 << 8, 1});
    EXPECT_FALSE(effectSeen);
}

} // namespace
