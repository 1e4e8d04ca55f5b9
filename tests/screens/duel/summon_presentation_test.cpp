#include "screens/duel/summon_presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "gfx/surface_store.h"
#include "golden_image.h"
#include "presentation_fixture.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_choice_dialogs.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_geometry.h"
#include "screens/duel/ombrix_win_effect.h"

namespace {

using TestSupport::BoardDigest;

constexpr uint16_t kSide1 = 0x8000;

// Location words of the flights: bit 0 side, high byte the place.
constexpr uint16_t Place(int side, int place) { return static_cast<uint16_t>(side | place << 8); }
// 113's packed source and zone.
constexpr uint16_t FromPile(int pile, int indexOrSide, int zone, bool faceUp = true, bool defence = false)
{
    return static_cast<uint16_t>(pile | indexOrSide << 4 | (faceUp ? 1 << 8 : 0) | (defence ? 1 << 9 : 0) | zone << 12);
}
// 165's a: the high byte holds the zone in bits 4-7, the position in bit 1, the face in bit 0.
constexpr uint16_t PlaceWord(int zone, bool faceUp = true, bool defence = false)
{
    return static_cast<uint16_t>((zone << 4 | (defence ? 2 : 0) | (faceUp ? 1 : 0)) << 8);
}

// The cards of the board, by role; the five-piece set and the spirit board's letters carry
// their own printed ids.
struct Cards {
    uint16_t monsters[10];
    uint16_t spell, fusion;
    uint16_t pieces[5];
    uint16_t letters[5];
};

class SummonPresentationTest : public PresentationTest {
protected:
    SummonPresentationTest()
    {
        pass = 3; // the fusion summon and the five-piece win are full-screen effects
        for (uint16_t& m : cards.monsters)
            m = Monster(1200, 900);
        cards.spell = cards_.Spell(1800);
        cards.fusion = cards_.Monster(1810, {.atk = 2500, .def = 2000});
        const uint16_t pieceIds[5] = {16, 17, 18, 19, 20};
        const uint16_t letterIds[5] = {1528, 1541, 1542, 1543, 1544};
        for (int k = 0; k < 5; ++k) {
            cards.pieces[k] = cards_.Monster(pieceIds[k]);
            cards.letters[k] = cards_.Spell(letterIds[k]);
        }
    }

    static uint16_t Id(uint16_t index) { return CardIdFromIndex(index); }
    static uint16_t Uid(CardEntry e) { return static_cast<uint16_t>(CardUidOf(e)); }

    void BuildBoard() override
    {
        DuelState& d = Duel();
        d.ClearRecords();
        d.mode = 0;
        d.rng.Seed(31);
        TestSupport::Board place(d);
        const uint16_t* m = cards.monsters;
        for (uint16_t c : cards.pieces)
            place.ToPile(0, kPileHand, c);
        place.ToPile(0, kPileHand, m[0]);
        zone0 = place.Monster(0, 0, m[1], true, false);
        place.Monster(0, 1, m[2], false, true);
        place.SpellTrap(0, 5, cards.spell, true);
        place.SpellTrap(0, 6, cards.letters[0], true);
        place.SpellTrap(0, 8, cards.letters[3], true);
        for (int i = 0; i < 3; ++i)
            grave0.push_back(place.ToPile(0, kPileGraveyard, m[3 + i]));
        deck0 = {place.ToPile(0, kPileDeck, m[6]), place.ToPile(0, kPileDeck, m[7])};
        place.ToPile(0, kPileExtra, cards.fusion);
        place.ToPile(0, kPileBanished, m[8]);
        place.Monster(1, 0, m[9], true, false);
        place.SpellTrap(1, 5, cards.spell, true);
        grave1 = place.ToPile(1, kPileGraveyard, m[0]);
        place.ToPile(1, kPileHand, m[1]);
    }

    int Step() const { return DuelProgress::Step(Duel()); }
    bool Busy() const { return DuelProgress::Busy(Duel()); }

    // The first effect the scene holds, as an effect.
    CDuelEffect* FirstEffect() const
    {
        return effects_.Size() ? dynamic_cast<CDuelEffect*>(effects_[0].Get()) : nullptr;
    }

    Cards cards{};
    CardEntry zone0 = 0, grave1 = 0;
    std::vector<CardEntry> grave0, deck0;
};

// ---------------------------------------------------------------- one duel, two presenters

using Stream = FedStream;

class TwoPresentersSummon : public SummonPresentationTest {
protected:
    std::vector<Stream> Streams()
    {
        const uint16_t* m = cards.monsters;
        const uint16_t a = Id(m[1]), spell = Id(cards.spell), fusion = Id(cards.fusion);
        return {
            {"summons, special summons and reactions",
             {
                 {111, a, 0, 0},
                 {111, a, 3, 2},                               // no sprite in zone 3: the effect stands at its point
                 {111, 3999, 0, 0},                            // no such card
                 {111, a, 12, 0},                              // no zone 12
                 {112, 0 | 3 << 8, Uid(grave0[0]), 1},         // graveyard by uid to zone 3
                 {112, 1 | 4 << 8, Uid(deck0[1]), 1 | 1 << 8}, // to side 1's zone 4 in defence
                 {112, 0 | 7 << 8, Uid(grave0[1]), 1},         // no monster zone 7
                 {112, 0 | 2 << 8, 127, 1},                    // no such uid
                 {113, FromPile(14, 0, 2), Id(m[4]), 0},       // side 0's graveyard to zone 2
                 {113, FromPile(13, 0, 4, false, true), Id(m[6]), 0}, // deck index 0, set in defence
                 {kSide1 | 113, FromPile(14, 1, 1), Id(m[0]), 0},     // side 1's graveyard
                 {113, FromPile(14, 0, 4), 3999, 0},                  // no such card
                 {113, FromPile(3, 0, 4), Id(m[5]), 0},               // not a pile
                 {113, FromPile(14, 0, 9), Id(m[5]), 0},              // no monster zone 9
                 {113, FromPile(15, 0, 4), Id(m[5]), 0},              // not in the banished pile
                 {kSide1 | 165, PlaceWord(2), Id(m[7]), 0},
                 {kSide1 | 165, PlaceWord(0), Id(m[7]), 0}, // an occupied zone
                 {165, PlaceWord(7), Id(m[7]), 0},          // no monster zone 7
                 {165, PlaceWord(4), 3999, 0},              // no such card
                 {232, Id(m[2]), Id(m[1]), 0},
                 {233, fusion, 0, 0},
                 {233, 3999, 0, 0},
                 {173, a, 5, 0},
                 {7, 0, 0, 0},
                 {230, a, 0, 3},
             }},
            {"activations, pictures, facts, negations, the chosen card and messages",
             {
                 {114, Id(m[3]), 14, 0},                                              // by id, not on top: to the top
                 {114, Id(m[5]), static_cast<uint16_t>(14 | Uid(grave0[2]) << 8), 0}, // by uid
                 {114, a, 0, 0},
                 {114, spell, 5, 0},
                 {114, spell, 14, 0}, // no copy in the graveyard
                 {114, 3999, 14, 0},
                 {114, a, 40, 0},                           // no such place
                 {kSide1 | 114, Id(m[0]), 14 | 99 << 8, 0}, // a uid not there
                 {115, a, 0, 0},
                 {115, 3999, 0, 0},
                 {30, spell, 0, 0},
                 {30, spell, 1, 0},    // both sides
                 {30, Id(m[0]), 1, 0}, // no copy on the field
                 {110, a, 0, 0},
                 {117, 3999, 0, 0},
                 {118, spell, 0, 0},
                 {177, 0, 1, 0},
                 {177, 5, 1, 1},  // quiet
                 {177, 0, 0, 0},  // switched off again
                 {177, 3, 1, 0},  // an empty zone
                 {177, 12, 1, 0}, // no zone 12
                 {8, 0, 14, 0},
                 {8, 0, 0 | 1 << 8, 1},   // zone mode: zone 1
                 {8, 0, 11 | 2 << 8, 0},  // hand card 2
                 {8, 2, 0, 1},            // no side 2
                 {8, 1, 5 | 9 << 8, 1},   // no zone 14
                 {8, 0, 11 | 40 << 8, 0}, // no hand card 40
                 {245, 0, 170, 0},
                 {245, 12, 140, a}, // a kind past the last: yes/no
                 {245, 8, 10, 0x105},
                 {245, 0, 60000, 0}, // no such message
             }},
            {"flights, dice, coins and the instant wins",
             {
                 {132, Place(0, 14), Place(0, 0), Id(m[3])},
                 {132, Place(0, 40), Place(0, 0), Id(m[3])}, // no place 40
                 {132, Place(0, 14), Place(0, 0), 3999},
                 {178, Place(0, 5), Place(0, 0), 2},
                 {178, Place(0, 3), Place(0, 1), 1},  // an empty zone
                 {178, Place(0, 13), Place(0, 1), 1}, // not a zone
                 {228, 4, 5, 0},
                 {226, 6, kPileDeck, 0},
                 {227, 1, 0, 0},
                 {228, 9, 5, 0},  // no face 9
                 {228, 3, 40, 0}, // no place 40
                 {224, 0, 1, 5},
                 {224, 1, 0, 200}, // no place 200
                 {225, 1, 0x5, 5},
                 {229, 1528, 1, 0},
                 {229, 77, 3, 0}, // not a letter card
                 {6, 0, 0, 0},
                 {5, 0, 0, 0},
             }},
        };
    }
};

TEST_F(TwoPresentersSummon, FedStreamsLeaveTheSameDuelAfterEveryCommand)
{
    BuildBoard(); // the uids the streams name are the ones every rebuilt board gives
    // The duel messages open their dialog: the player dismisses it at once (the headless
    // presentation answers 0 too).
    afterFrame = [] { DuelModal::Release(); };
    ExpectFedStreamsAgree(Streams(), [&](const DuelLogEntry&) { ExpectBoardFollowsDuel(); });
    afterFrame = nullptr;
}

// ---------------------------------------------------------------- frames of single handlers

class SummonFramesTest : public SummonPresentationTest {
protected:
    SummonFramesTest()
    {
        BuildBoard();
        DuelScreen::Set(&screen);
        ShowDuel();
    }
};

// 112 and 165: the effect first, 8 frames held, then the card appears at its zone.
TEST_F(SummonFramesTest, SpecialSummonsHoldEightFramesBeforeTheCardIsShown)
{
    struct Case {
        const char* what;
        DuelLogEntry command;
        int zone;
    };
    const Case cases[] = {
        {"by uid", {112, 0 | 3 << 8, Uid(grave0[0]), 1}, 3},
        {"placed", {165, PlaceWord(4), Id(cards.monsters[7]), 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int frame = 0, effectAt = -1, shownAt = -1;
        afterFrame = [&] {
            ++frame;
            if (effectAt < 0 && IsAnyDuelEffectAlive())
                effectAt = frame;
            if (shownAt < 0 && field_->SpriteAt(0, c.zone, 0))
                shownAt = frame;
        };
        ASSERT_GT(Present(c.command), 0);
        ASSERT_EQ(effectAt, 1) << "the effect starts in the first call";
        EXPECT_EQ(shownAt - effectAt, 10) << "8 frames held, the move latched, then the sprite appears";
        EXPECT_NE(Duel().PileCardAt(0, c.zone, 0), 0);
        ExpectBoardFollowsDuel();
    }
}

TEST_F(SummonFramesTest, SummonIntoAZoneWithoutASpriteStandsAtTheZonesPoint)
{
    ASSERT_EQ(field_->SpriteAt(0, 3, 0), nullptr);
    ScreenPoint at{-1, -1};
    afterFrame = [&] {
        if (const CDuelEffect* effect = FirstEffect(); effect && at.x < 0)
            at = {effect->x, effect->y};
    };
    Present({111, Id(cards.monsters[1]), 3, 2});
    const ScreenPoint zone = DuelZone::PointWithOffset(0, 3, 0);
    EXPECT_EQ(at.x, zone.x);
    EXPECT_EQ(at.y, zone.y);
}

TEST_F(SummonFramesTest, CardChosenInZoneModeBlinksTheMarkerAndLeavesTheSprites)
{
    CFieldBackdrop backdrop;
    backdrop.enabled = 0; // not drawn: its draw would clear the marker before the test reads it
    std::vector<int32_t> states;
    for (int z = 0; z <= kPileField; ++z)
        if (const CCardSprite* s = field_->SpriteAt(0, z, 0))
            states.push_back(s->animState);
    // The playback calls the handler from the first frame on, once a frame.
    std::vector<int> lit;
    int frame = 0;
    afterFrame = [&] {
        ++frame;
        if (backdrop.marker >= 0) {
            lit.push_back(frame - 1);
            EXPECT_EQ(backdrop.marker, 1 << 8 | 0) << "side 0, zone 1";
        }
        backdrop.marker = -1; // the marker lasts one drawn frame
    };
    EXPECT_EQ(Present({8, 0, 0 | 1 << 8, 1}), 15) << "15 calls";
    EXPECT_EQ(lit, (std::vector<int>{1, 2, 5, 6, 9, 10, 13, 14}));
    std::vector<int32_t> after;
    for (int z = 0; z <= kPileField; ++z)
        if (const CCardSprite* s = field_->SpriteAt(0, z, 0))
            after.push_back(s->animState);
    EXPECT_EQ(after, states) << "no sprite blinks in zone mode";
}

TEST_F(SummonFramesTest, CardChosenOutsideZoneModeBlinksTheSpriteUntilItIsIdle)
{
    CCardSprite* sprite = field_->SpriteAt(0, kPileHand, 2);
    ASSERT_NE(sprite, nullptr);
    bool blinked = false;
    afterFrame = [&] { blinked = blinked || sprite->animState == static_cast<int32_t>(SpriteAnimation::Blink); };
    Present({8, 0, 11 | 2 << 8, 0});
    EXPECT_TRUE(blinked);
    EXPECT_FALSE(sprite->IsBusy());
}

TEST_F(SummonFramesTest, FivePieceWinLiftsThePiecesSixteenFramesApartThenWaitsForTheCinematic)
{
    // The pieces by CardId in the order they rise: 20, 18, 16, 17, 19.
    std::vector<int> liftedAt, order;
    int frame = 0, cinematicAt = -1, lastLiftEnd = -1;
    afterFrame = [&] {
        ++frame;
        for (int i = 0; i < field_->HandCount(0); ++i) {
            const CCardSprite* s = field_->SpriteAt(0, kPileHand, i);
            if (s->visible == 0 &&
                std::find(order.begin(), order.end(), Id(static_cast<uint16_t>(s->card))) == order.end()) {
                order.push_back(Id(static_cast<uint16_t>(s->card)));
                liftedAt.push_back(frame);
            }
        }
        for (size_t k = 0; k < effects_.Size(); ++k) {
            CTask* t = effects_[k].Get();
            if (dynamic_cast<CCardLiftEffect*>(t) && t->IsEnabled())
                lastLiftEnd = frame + 1;
            if (cinematicAt < 0 && dynamic_cast<COmbrixWinEffect*>(t))
                cinematicAt = frame;
        }
    };
    ASSERT_GT(Present({5, 0, 0, 0}), 0);
    EXPECT_EQ(order, (std::vector<int>{20, 18, 16, 17, 19}));
    ASSERT_EQ(liftedAt.size(), 5u);
    for (size_t k = 1; k < liftedAt.size(); ++k)
        EXPECT_EQ(liftedAt[k] - liftedAt[k - 1], 16) << "piece " << k;
    EXPECT_GE(cinematicAt, lastLiftEnd) << "the five-piece effect starts once the lifts are done";
    EXPECT_GT(cinematicAt, liftedAt.back() + 16);
}

TEST_F(SummonFramesTest, NegationShowsItsEffectUnlessQuiet)
{
    struct Case {
        uint16_t zone, quiet;
        bool effect;
    };
    for (const Case& c : {Case{0, 1, false}, Case{5, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone << " quiet " << c.quiet);
        bool anyEffect = false;
        afterFrame = [&] { anyEffect = anyEffect || IsAnyDuelEffectAlive(); };
        Present({177, c.zone, 1, c.quiet});
        EXPECT_EQ(anyEffect, c.effect);
        EXPECT_NE(Duel().Slot(0, c.zone).flags & 1u << 5, 0u) << "negated either way";
    }
}

// A modal that stays open until the test closes it.
class TestModal final : public CDuelPopup {
public:
    TestModal() : CDuelPopup(WidgetInput{}) {}
    void Draw(CCanvas*) override {}
};

TEST_F(SummonFramesTest, DuelMessageFinishesOnlyOnceTheModalIsGone)
{
    DuelScreen::ClearPending();
    DuelModal::Open(new TestModal());
    int calls = 0;
    afterFrame = [&] {
        if (++calls == 5)
            DuelModal::Release();
    };
    EXPECT_EQ(Present({245, 0, 175, 0}), 6) << "busy while the modal is open, done in the next call";
    const PendingPopup& pending = DuelScreen::Pending();
    EXPECT_EQ(pending.text,
              BuildPopupText(Message(175)) + BuildPopupText(Message("<BR>")) + BuildPopupText(Message(204)));
    EXPECT_EQ(pending.requested, 1) << "the modal was open: the request waits for it";
    DuelScreen::ClearPending();
}

// The discard dialog a script opens shows the count its message names, with the flag added to
// the request's flags, before the player picks anything.
TEST_F(SummonFramesTest, DuelMessageOfTheDiscardDialogSetsTheCountItShows)
{
    DuelScreen::ClearPending();
    Duel().choice.words[1] = Choice::kDiscardChecked;
    Duel().choice.remaining = 9;
    bool cardList = false;
    int shown = -1;
    afterFrame = [&] {
        if (shown < 0) {
            cardList = dynamic_cast<CDuelCardListDialog*>(DuelModal::Current()) != nullptr;
            shown = CDuelCardListDialog::CardsToPick();
        }
        DuelModal::Release();
    };
    EXPECT_GT(Present({245, 8, 235, 0x103}), 0);
    EXPECT_TRUE(cardList);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(Duel().choice.words[1], Choice::kDiscardChecked | Choice::kPopupValueFlag);
    EXPECT_EQ(Duel().choice.remaining, 3);
    afterFrame = nullptr;
    DuelScreen::ClearPending();
}

TEST_F(SummonFramesTest, DuelMessageKindsPastTheLastAskYesOrNo)
{
    DuelScreen::ClearPending();
    Present({245, 12, 140, Id(cards.monsters[1])});
    EXPECT_EQ(DuelScreen::Pending().type, kPopupYesNo);
    std::string expected(1024, '\0');
    FormatMessageString(expected.data(), expected.size(), Message(140), Message(CardNameFromIndex(cards.monsters[1])));
    EXPECT_EQ(DuelScreen::Pending().text, BuildPopupText(Message(expected.c_str())));
    EXPECT_EQ(DuelScreen::Pending().requested, 0) << "opened at once without a modal";
    EXPECT_NE(DuelModal::Current(), nullptr) << "as the message dialog";
    DuelModal::Release();
    DuelScreen::ClearPending();
}

TEST_F(SummonFramesTest, ActivationOfAGraveyardCardSlidesItToTheTopWithTheMoveSound)
{
    const uint16_t card = CardIndexOf(grave0[0]);
    Present({114, Id(card), 14, 0});
    EXPECT_EQ(CardIndexOf(Duel().Player(0).graveyard[Duel().Player(0).graveyardCount - 1]), card);
    EXPECT_EQ(field_->PileAt(0, kPileGraveyard)->card, card);
    int moves = 0;
    for (SoundHandle h : sounds_.Handles())
        moves += h == DuelSound::kCardMove;
    EXPECT_EQ(moves, 1);
}

TEST_F(SummonFramesTest, ActivationOnTheFieldOrAsAPictureByWhetherTheSpriteShowsTheCard)
{
    struct Case {
        const char* what;
        DuelLogEntry command;
        bool picture;
    };
    const Case cases[] = {
        {"a zone card", {114, Id(cards.monsters[1]), 0, 0}, false},
        {"a card the zone does not show", {114, Id(cards.monsters[4]), 0, 0}, true},
        {"a hand card by its index", {114, Id(cards.monsters[0]), 11, 5}, false},
        {"an unknown place", {114, Id(cards.monsters[0]), 40, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool picture = false, activate = false;
        afterFrame = [&] {
            for (size_t k = 0; k < effects_.Size(); ++k) {
                CTask* t = effects_[k].Get();
                if (dynamic_cast<CCardPictureEffect*>(t))
                    picture = true;
                else if (dynamic_cast<CActivateEffect*>(t))
                    activate = true;
            }
        };
        Present(c.command);
        EXPECT_EQ(picture, c.picture);
        EXPECT_EQ(activate, !c.picture);
    }
}

// A named card may be one that no pile shows (these two lie face down in the deck): its face is decoded as the command
// is taken, so the frame whose picture first shows it decodes nothing.
TEST_F(SummonFramesTest, ANamedCardsFaceIsDecodedBeforeTheFrameThatShowsIt)
{
    const SurfaceStore::Scope store;
    {
        // The effects' own pictures decoded ahead, as the duel scene does as it is made.
        const SurfaceStore::Keeping keeping;
        for (const uint16_t code : {CmdAnnounceCard, CmdActivateAllCopies})
            ASSERT_GT(Present({code, Id(cards.monsters[1]), 0, 0}), 0);
    }
    struct Case {
        const char* what;
        uint16_t card;
        uint16_t code;
    };
    const Case cases[] = {
        {"an announced card", cards.monsters[7], CmdAnnounceCard},
        {"every copy activated, none on the field", cards.monsters[6], CmdActivateAllCopies},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFolderPictureList* faces = CardFaceLayouts::FullList();
        ASSERT_TRUE(faces && c.card < faces->GetCount());
        std::vector<uint64_t> decodes;
        int shownAt = -1;
        afterFrame = [&] {
            decodes.push_back(SurfaceStore::Decodes());
            for (size_t k = 0; k < effects_.Size() && shownAt < 0; ++k)
                if (dynamic_cast<CCardPictureEffect*>(effects_[k].Get()))
                    shownAt = static_cast<int>(decodes.size()) - 1;
        };
        const uint64_t before = SurfaceStore::Decodes();
        ASSERT_GT(Present({c.code, Id(c.card), 0, 0}), 0);
        ASSERT_GT(shownAt, 0) << "the picture shows after the frame that took the command";
        EXPECT_GT(decodes[0], before) << "decoded as the command was taken";
        EXPECT_EQ(decodes[static_cast<size_t>(shownAt)], decodes[static_cast<size_t>(shownAt) - 1]);
    }
    afterFrame = nullptr;
}

// ---------------------------------------------------------------- pictures

class SummonGoldenTest : public SummonFramesTest {
protected:
    // Presents the command until its picture has run the given frames, then draws the board
    // and the effects onto a cleared screen.
    void PresentFor(const DuelLogEntry& e, int frames)
    {
        DuelLog::PushRaw(e.code, e.a, e.b, e.c);
        for (int k = 0; k < frames; ++k) {
            ClearScreen();
            Frame();
        }
    }
};

TEST_F(SummonGoldenTest, SpecialSummonFromTheGraveyard)
{
    PresentFor({113, FromPile(14, 0, 2), Id(cards.monsters[4]), 0}, 10);
    ExpectFrameMatchesGolden(screen_, "special_summon_from_graveyard");
}

TEST_F(SummonGoldenTest, CardPictureOfAnActivation)
{
    PresentFor({114, Id(cards.monsters[4]), 0, 0}, 24);
    ExpectFrameMatchesGolden(screen_, "activation_card_picture");
}

} // namespace
