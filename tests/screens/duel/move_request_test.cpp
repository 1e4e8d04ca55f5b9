#include "screens/duel/move_request.h"

#include <gtest/gtest.h>

#include "app/frame_counter.h"
#include "app/task.h"
#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "support/duel_sound_recorder.h"
#include "support/rules_stand_ins.h"

namespace {

using CardLocation::Make;

class MoveRequestTest : public DuelScreenTest {
protected:
    MoveRequestTest() { FieldRequestLatch::Current() = FieldRequest{}; }
    ~MoveRequestTest() override { FieldRequestLatch::Current() = FieldRequest{}; }

    // Frames as the rules and the screen run them (the request stepped first) until the request
    // ends; the number of frames, -1 past the limit.
    int RunRequest(int limit = 64)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            ++FrameCounter;
            EXPECT_EQ(StepCardMoveRequest(), 1);
            TaskRegistry::UpdateAll(1);
            field_.Update();
            if (!FieldRequestLatch::Current().Pending())
                return frame;
        }
        return -1;
    }
    void Step()
    {
        StepCardMoveRequest();
        TaskRegistry::UpdateAll(1);
        field_.Update();
    }

    TestSupport::SaveLinkStub save_;
    TestSupport::DuelSoundRecorder sounds_;
    CFieldBoard field_;
};

// Eight travelling frames, then the frame that sees the board still.
constexpr int kTravel = 8;

TEST_F(MoveRequestTest, DeckToHandTakesASpriteOffTheDeckAndFliesItToTheHandsEnd)
{
    const uint16_t a = Monster(100, 100), b = Monster(200, 200), c = Monster(300, 300);
    for (uint16_t card : {a, b, c})
        board_.ToPile(0, 13, card);
    field_.SyncPiles();
    field_.CreateSprite(b, Make(0, 11, 0, false, true));
    CCardPile* deck = field_.PileAt(0, 13);
    ASSERT_EQ(deck->count, 3);

    RequestCardMoveKind3(a, Make(0, 13, 0), Make(0, 11, 0, false, true));
    Step(); // step 0: no graveyard, straight to the move
    EXPECT_EQ(FieldRequestLatch::Current().Step(), 16);
    Step();
    EXPECT_EQ(deck->count, 2);
    EXPECT_EQ(deck->card, Duel().PileCardAt(0, 13, 0));
    ASSERT_EQ(field_.HandCount(0), 2);
    CCardSprite* drawn = field_.SpriteAt(0, 11, 1);
    EXPECT_EQ(drawn->card, a);
    EXPECT_TRUE(drawn->IsBusy());
    EXPECT_EQ(sounds_.Handles(), std::vector<SoundHandle>{DuelSound::kCardMove});
    EXPECT_EQ(RunRequest(), kTravel);
    EXPECT_EQ(drawn->current.x, drawn->target.x);
    EXPECT_EQ(drawn->current.y, drawn->target.y);
}

TEST_F(MoveRequestTest, AGraveyardCardThatIsNotTheTopSlidesInFirst)
{
    const uint16_t x = Monster(100, 100), y = Monster(200, 200), z = Monster(300, 300);
    for (uint16_t card : {x, y, z})
        board_.ToPile(0, 14, card);
    field_.SyncPiles();
    struct Row {
        int version;
        uint16_t card;
        int index;
        bool slides;
    };
    // Old records compare the shown card, newer ones the graveyard's count with the index.
    const Row rows[] = {
        {1000, x, 0, true}, {1000, z, 2, false}, {1000, z, 0, false},
        {1300, x, 0, true}, {1300, z, 3, false}, {1300, z, 2, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.version << " card " << r.card << " index " << r.index);
        save_.version = r.version;
        field_.SyncPiles();
        sounds_.played.clear();
        RequestCardMoveKind3(r.card, Make(0, 14, r.index, false, true), Make(0, 2, 0, false, true));
        Step();
        CCardPile* grave = field_.PileAt(0, 14);
        EXPECT_EQ(grave->card, z); // the old top shows while the new one slides in
        if (r.slides)
            EXPECT_EQ(grave->pendingCard, r.card);
        EXPECT_EQ(sounds_.played.size(), r.slides ? 1u : 0u);
        EXPECT_EQ(RunRequest(), (r.slides ? 15 : 0) + 1 + kTravel + 1 - 1);
        ASSERT_NE(field_.SpriteAt(0, 2, 0), nullptr);
        EXPECT_EQ(field_.SpriteAt(0, 2, 0)->card, r.card);
        field_.RemoveSprite(Make(0, 2, 0));
    }
}

TEST_F(MoveRequestTest, KindsByFramesToCompletion)
{
    cards_.Monster(1920);
    const uint16_t token = cards_.Monster(1921), plain = Monster(500, 500);
    struct Row {
        const char* what;
        void (*request)(uint16_t token, uint16_t plain);
        int frames;
    };
    const Row rows[] = {
        {"zone to graveyard",
         [](uint16_t, uint16_t p) { RequestCardMoveKind3(p, Make(0, 2, 0), Make(0, 14, 0, false, true)); },
         2 + kTravel},
        {"a vanishing card to the graveyard",
         [](uint16_t t, uint16_t) { RequestCardMoveKind3(t, Make(0, 2, 0), Make(0, 14, 0, false, true)); }, 3},
        {"relocation without travel",
         [](uint16_t, uint16_t p) { RequestCardMoveKind4(p, Make(0, 2, 0), Make(0, 14, 0, false, true)); }, 2},
        {"shown at a place", [](uint16_t, uint16_t p) { RequestCardMoveKind5(p, Make(1, 7, 0, false, true)); }, 2},
        {"swap with an empty place", [](uint16_t, uint16_t) { RequestCardMoveKind6(Make(0, 2, 0), Make(0, 3, 0)); }, 2},
        {"swap", [](uint16_t, uint16_t) { RequestCardMoveKind6(Make(0, 2, 0), Make(0, 4, 0)); }, 1 + kTravel},
        {"turn", [](uint16_t, uint16_t) { RequestFieldAction(1, FieldRequest::Action(0, 2, true, true)); },
         1 + kTravel},
        {"flip", [](uint16_t, uint16_t) { RequestFieldAction(2, FieldRequest::Action(0, 2, false, false)); },
         1 + kTravel},
        {"a missing source", [](uint16_t, uint16_t p) { RequestCardMoveKind3(p, Make(0, 1, 0), Make(0, 14, 0)); }, 2},
        {"no board place", [](uint16_t, uint16_t p) { RequestCardMoveKind3(p, Make(0, 20, 0), Make(0, 14, 0)); }, 2},
        {"past the hand", [](uint16_t, uint16_t p) { RequestCardMoveKind4(p, Make(0, 11, 3), Make(0, 14, 0)); }, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        field_.CreateSprite(r.request == rows[1].request ? token : plain, Make(0, 2, 0, false, true));
        field_.CreateSprite(plain, Make(0, 4, 0, false, true));
        r.request(token, plain);
        EXPECT_EQ(RunRequest(), r.frames);
        for (int zone : {2, 4})
            field_.RemoveSprite(Make(0, zone, 0));
        field_.RemoveSprite(Make(1, 7, 0));
    }
}

TEST_F(MoveRequestTest, WhatEachKindLeavesOnTheBoard)
{
    cards_.Monster(1920);
    const uint16_t token = cards_.Monster(1922), plain = Monster(500, 500);
    CCardPile* grave = field_.PileAt(0, 14);

    field_.CreateSprite(token, Make(0, 2, 0, false, true));
    RequestCardMoveKind3(token, Make(0, 2, 0), Make(0, 14, 0, false, true));
    RunRequest();
    EXPECT_EQ(field_.SpriteAt(0, 2, 0), nullptr);
    EXPECT_EQ(grave->count, 0); // vanished, not arrived
    EXPECT_TRUE(sounds_.played.empty());

    CCardSprite* broken = field_.CreateSprite(plain, Make(0, 1, 0, false, true));
    RequestCardMoveKind4(plain, Make(0, 1, 0), Make(0, 14, 0, false, true));
    Step();
    EXPECT_EQ(grave->count, 1); // at rest at once, handed to the pile
    EXPECT_EQ(grave->card, plain);
    (void)broken;

    CCardSprite* lone = field_.CreateSprite(plain, Make(0, 3, 0, false, true));
    RequestCardMoveKind6(Make(0, 3, 0), Make(0, 0, 0));
    RunRequest();
    EXPECT_EQ(field_.SpriteAt(0, 3, 0), lone);
    EXPECT_EQ(field_.SpriteAt(0, 0, 0), nullptr);

    sounds_.played.clear();
    RequestFieldAction(1, FieldRequest::Action(0, 3, true, true));
    RunRequest();
    EXPECT_TRUE(CardLocation::IsDefence(lone->location));
    EXPECT_EQ(sounds_.Handles(), std::vector<SoundHandle>{DuelSound::kCardOpen});
}

TEST_F(MoveRequestTest, AVanishingCardFromAPileToAPileEndsAfterOneRemovalWithThePileRestored)
{
    cards_.Monster(1920);
    const uint16_t token = cards_.Monster(1923), other = Monster(100, 100);
    board_.ToPile(0, 12, other);
    board_.ToPile(0, 12, token);
    field_.SyncPiles();
    CCardPile* extra = field_.PileAt(0, 12);
    ASSERT_EQ(extra->count, 2);
    RequestCardMoveKind3(token, Make(0, 12, 1, false, true), Make(0, 14, 0, false, true));
    EXPECT_EQ(RunRequest(), 2);
    EXPECT_EQ(extra->count, 2);
    EXPECT_EQ(extra->card, token);
    EXPECT_EQ(field_.HalfOf(0).places[12].Get(), nullptr);
}

TEST_F(MoveRequestTest, TheLatchAnswersNothingWhenIdleAndASetterReplacesAPendingRequest)
{
    EXPECT_EQ(StepCardMoveRequest(), 0);
    FieldRequestLatch::Current().control = 1 | 7 << 1; // an unknown kind
    EXPECT_EQ(StepCardMoveRequest(), 0);
    RequestCardMoveKind3(5, Make(0, 2, 0), Make(0, 14, 0));
    StepCardMoveRequest();
    RequestCardMoveKind6(Make(0, 1, 0), Make(0, 3, 0));
    const FieldRequest& r = FieldRequestLatch::Current();
    EXPECT_EQ(r.KindOf(), 6);
    EXPECT_EQ(r.Step(), 0);
    EXPECT_EQ(r.value, 0u);
    EXPECT_EQ(r.from, Make(0, 1, 0));
}

TEST_F(MoveRequestTest, TheDuelScreenLatchesAndStepsForTheRules)
{
    CAnimatedDuelScreen screen;
    field_.CreateSprite(3, Make(1, 0, 0, false, true));
    screen.RequestCardMoveKind3(3, Make(1, 0, 0), Make(1, 14, 0, false, true));
    int frames = 0;
    while (screen.StepCardMoveRequest() && frames < 64) {
        TaskRegistry::UpdateAll(1);
        field_.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 2 + kTravel);
    EXPECT_EQ(field_.PileAt(1, 14)->count, 1);
}

} // namespace
