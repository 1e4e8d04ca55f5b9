#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cvc_board_fixture.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "presentation_fixture.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/position_effect.h"
#include "support/cvc_duels.h"
#include "support/headless_duel_runner.h"
#include "support/synthetic_cards.h"

namespace {

constexpr uint16_t kLookSide1 = 0x8000;

constexpr uint16_t LookZoneKey(int side, int zone) { return static_cast<uint16_t>(side | zone << 8); }

// A card that changes place on the field keeps its look: the board must show it face up when
// the duel has it face up, in the position the duel has it, and turned to its new side.
class BoardLookTest : public PresentationTest {
protected:
    void BuildBoard() override
    {
        DuelState& d = Duel();
        d.ClearRecords();
        d.mode = 0; // side 0 is the local side
        TestSupport::Board place(d);
        place.Monster(0, 0, Monster(1500, 1200), true, false);
        place.Monster(1, 2, Monster(1800, 1000), true, false);
        place.Monster(1, 3, Monster(900, 2100), true, true);
        place.Monster(1, 4, Monster(700, 600), false, true);
    }

    // The sprite of a zone shows the duel's card with the duel's face and position, at rest at
    // the angle of its side and position.
    void ExpectLookFollowsDuel(int side, int zone)
    {
        SCOPED_TRACE(testing::Message() << "side " << side << " zone " << zone);
        const FieldSlot& slot = Duel().Slot(side, zone);
        const CCardSprite* s = field_->SpriteAt(side, zone, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->card, Duel().PileCardAt(side, zone, 0));
        const bool faceUp = (slot.state & kSlotFaceUp) != 0, defence = (slot.state & kSlotDefence) != 0;
        EXPECT_EQ(CardLocation::IsFaceUp(s->GetLocation()), faceUp);
        EXPECT_EQ(s->flip, faceUp ? 256 : 0) << "the face drawn";
        EXPECT_EQ(CardLocation::IsDefence(s->GetLocation()), defence);
        EXPECT_EQ(s->angle, 128 * (2 * (side != LocalSide() ? 1 : 0) + (defence ? 1 : 0)));
    }
};

TEST_F(BoardLookTest, ACardMovedOrSwappedOnTheFieldKeepsItsFaceAndPositionOnItsNewSide)
{
    struct Case {
        const char* what;
        DuelLogEntry command;
        std::vector<std::pair<int, int>> places;
    };
    const Case cases[] = {
        {"a face-up attack monster taken to the other side",
         {kLookSide1 | CmdMonsterMove, LookZoneKey(1, 2), LookZoneKey(0, 1), 0},
         {{0, 1}}},
        {"a face-up defence monster taken to the other side",
         {kLookSide1 | CmdMonsterMove, LookZoneKey(1, 3), LookZoneKey(0, 2), 0},
         {{0, 2}}},
        {"a set monster taken stays face down",
         {kLookSide1 | CmdMonsterMove, LookZoneKey(1, 4), LookZoneKey(0, 3), 0},
         {{0, 3}}},
        {"a monster moved along its own row", {CmdMonsterMove, LookZoneKey(0, 0), LookZoneKey(0, 4), 0}, {{0, 4}}},
        {"two face-up monsters swapped across the sides",
         {CmdZoneSwap, LookZoneKey(0, 0), LookZoneKey(1, 2), 0},
         {{0, 0}, {1, 2}}},
        {"a face-up and a set monster swapped",
         {CmdZoneSwap, LookZoneKey(0, 0), LookZoneKey(1, 4), 0},
         {{0, 0}, {1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildBoard();
        DuelScreen::Set(&screen);
        ShowDuel();
        ASSERT_GT(Present(c.command), 0);
        for (const auto& [side, zone] : c.places)
            ExpectLookFollowsDuel(side, zone);
        ExpectBoardFollowsDuel(true);
    }
}

// A look at a set card turns only its picture: the board shows the card's face, in its
// position, while the duel keeps it set; when the look ends, turned back or with the card gone
// to the graveyard, board and duel agree again.
TEST_F(BoardLookTest, ALookAtASetCardShowsItsFaceWhileTheDuelKeepsItSet)
{
    constexpr uint16_t kPictureOnly = 0x100;
    const DuelLogEntry look{kLookSide1 | CmdFlipCard, 4, 1, kPictureOnly};
    struct Case {
        const char* what;
        DuelLogEntry end;
    };
    const Case cases[] = {
        {"the look turned back", {kLookSide1 | CmdFlipCard, 4, 0, kPictureOnly}},
        {"the looked-at card sent to the graveyard", {kLookSide1 | CmdCardBreak, 4, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildBoard();
        DuelScreen::Set(&screen);
        ShowDuel();
        ASSERT_GT(Present(look), 0);
        const CCardSprite* s = field_->SpriteAt(1, 4, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(CardLocation::IsFaceUp(s->GetLocation())) << "the look shows the face";
        EXPECT_EQ(s->flip, 256) << "the face drawn";
        EXPECT_TRUE(CardLocation::IsDefence(s->GetLocation()));
        EXPECT_FALSE(Duel().Slot(1, 4).state & kSlotFaceUp) << "the duel keeps the card set";
        ASSERT_GT(Present(c.end), 0);
        if (Duel().Slot(1, 4).card != 0)
            ExpectLookFollowsDuel(1, 4);
        ExpectBoardFollowsDuel(true);
    }
}

// A card drawn turned hides what lies under it as the upright card does: the turned copies keep
// the card's own transparent pixels and no others, so a bright board never shows through them.
class TurnedCardCover : public DuelScreenTest {
protected:
    // Faces keyed only in their top-left corner, the other corners the card's ground,
    // as the generated card lists draw them; written before the lists read them.
    TurnedCardCover()
    {
        CardFaceLayouts::Release();
        const struct {
            const char* folder;
            int32_t w, h;
        } lists[] = {{"cata/card/", options_.fullWidth, options_.fullHeight},
                     {"cata/mini/", options_.miniWidth, options_.miniHeight}};
        for (const auto& list : lists)
            for (int card : {0, 3}) {
                TestSupport::PicturePixels p(list.w, list.h, card == 0 ? 0x182858 : 0x7A3010);
                p.FillRect(list.w / 4, list.h / 4, list.w / 2, list.h / 8, 0xE0C060);
                p.FillRect(0, 0, 2, 2, 0); // the key, kept at half size too
                p.Write(dir_.Path() + "/data/J/" + list.folder + "face" + std::to_string(card) + ".bmp");
            }
        CardFaceLayouts::Acquire();
    }

    // The pixels of the card's box left at the board's white after drawing the picture.
    int SeenThrough(CSurface* picture)
    {
        constexpr int kX = 100, kY = 100;
        screen_.SetFillColor(0xFFFFFF);
        screen_.Fill(nullptr);
        int32_t w = 0, h = 0;
        picture->GetSize(w, h);
        screen_.DrawAuto(picture, kX, kY, nullptr, nullptr, nullptr);
        int white = 0;
        for (int y = kY; y < kY + h; ++y)
            for (int x = kX; x < kX + w; ++x)
                white += PixelAt(x, y) == 0xFFFFFFu ? 1 : 0;
        return white;
    }
};

TEST_F(TurnedCardCover, EveryQuarterTurnCoversAsMuchOfTheBoardAsTheUprightCard)
{
    for (int card : {0, 3}) {
        CCardPictureCache cache;
        cache.SetCard(card);
        ASSERT_NE(cache.MiniPicture(0), nullptr);
        const int upright = SeenThrough(cache.MiniPicture(0));
        for (int angle : {90, 180, 270}) {
            CSurface* turned = cache.MiniPicture(angle);
            ASSERT_NE(turned, nullptr);
            EXPECT_EQ(SeenThrough(turned), upright) << "card " << card << " at " << angle;
        }
        ASSERT_NE(cache.FullPicture(0), nullptr);
        EXPECT_EQ(SeenThrough(cache.FullPicture(180)), SeenThrough(cache.FullPicture(0))) << "card " << card;
    }
}

// A look at a set card flips only its picture: the board shows the face the look asks for
// while the duel keeps the card set. The look lasts while its card stays in the zone, and no
// longer than its turn, so a look never turned back still shows as a mismatch.
class LooksAtSetCards {
public:
    // Notes the look the command now presented asks for.
    void Note(const DuelState& d)
    {
        const DuelLogEntry& e = d.currentCommand;
        if (CommandNumber(e.code) != CmdFlipCard || (e.c >> 8) == 0 || e.a > kPileField)
            return;
        const int side = CommandPlayer(e.code);
        looks_[side][e.a] = {d.Slot(side, e.a).card, (e.b & 1) != 0, d.turnCounter};
    }

    // The face the zone's sprite must show: the look's while it lasts, else the duel's.
    bool ShownFaceUp(const DuelState& d, int side, int zone) const
    {
        const FieldSlot& slot = d.Slot(side, zone);
        const Look& look = looks_[side][zone];
        if (look.turn == d.turnCounter && look.card == slot.card)
            return look.faceUp;
        return (slot.state & kSlotFaceUp) != 0;
    }

private:
    struct Look {
        CardEntry card = 0;
        bool faceUp = false;
        int turn = -1;
    };
    Look looks_[2][kPileField + 1];
};

// Whole duels of two computers through the duel screen's presentation: whenever nothing is
// being presented, every zone's sprite shows the zone's card with the face and the position the
// duel gives it (a look at a set card showing its face). The first place that differs is named.
class BoardLookDuels : public CvcBoardDuelTest {
protected:
    // The first zone whose sprite shows another card or look than the duel; empty when none.
    static std::string Mismatch(const CFieldBoard& board, const LooksAtSetCards& looks)
    {
        DuelState& d = Duel();
        for (int side = 0; side < 2; ++side)
            for (int zone = 0; zone <= kPileField; ++zone) {
                const CCardSprite* s = board.SpriteAt(side, zone, 0);
                const uint16_t card = d.PileCardAt(side, zone, 0);
                if ((s ? static_cast<uint16_t>(s->card) : 0) != card) {
                    std::ostringstream out;
                    out << "side " << side << " zone " << zone << " shows card " << (s ? s->card : 0) << " for "
                        << card;
                    return out.str();
                }
                if (!s)
                    continue;
                const FieldSlot& slot = d.Slot(side, zone);
                const bool faceUp = looks.ShownFaceUp(d, side, zone);
                const bool defence = zone <= 4 && (slot.state & kSlotDefence) != 0;
                const uint16_t at = s->GetLocation();
                if (CardLocation::IsFaceUp(at) != faceUp || CardLocation::IsDefence(at) != defence) {
                    std::ostringstream out;
                    out << "side " << side << " zone " << zone << " card " << card << " shown "
                        << (CardLocation::IsFaceUp(at) ? "face up" : "face down")
                        << (CardLocation::IsDefence(at) ? " in defence" : " in attack") << ", the duel shows it "
                        << (faceUp ? "face up" : "face down") << (defence ? " in defence" : " in attack");
                    return out.str();
                }
            }
        return {};
    }

    std::string Play(const TestSupport::CvcCase& c)
    {
        std::string first;
        LooksAtSetCards looks;
        const auto out = PlayCvc(c, true, 1, [&](const CFieldBoard& board) {
            looks.Note(Duel());
            if (!first.empty() || DuelProgress::Busy(Duel()) || FieldRequestLatch::Current().Pending() ||
                board.IsBusy())
                return;
            first = Mismatch(board, looks);
            if (!first.empty())
                first += " on turn " + std::to_string(Duel().turnCounter);
        });
        if (!out.finished)
            return "the duel did not finish";
        return first;
    }
};

TEST_F(BoardLookDuels, EveryZoneShowsTheDuelsCardFaceAndPositionBetweenCommands)
{
    for (int i = 0; i < TestSupport::kCvcTestCases; ++i) {
        const TestSupport::CvcCase& c = TestSupport::kCvcCases[i];
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        EXPECT_EQ(Play(c), "");
    }
}

} // namespace
