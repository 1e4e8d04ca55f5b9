#include "screens/duel/ombrix_win_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/frame_counter.h"
#include "app/task.h"
#include "duel_screen_fixture.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "screens/duel/card_location.h"
#include "screens/duel/field_board.h"
#include "support/duel_sound_recorder.h"
#include "support/layout_writer.h"

namespace {

using CardLocation::Make;
using TestSupport::DuelDataWriter;

// Records every entry a picture list hands out, with the phase of the effect at the time.
class PictureAccessSpy final : public CResourceAccessHook {
public:
    explicit PictureAccessSpy(const int32_t* phase) : phase_(phase) {}
    void OnAccess(int32_t* index) override { accesses.emplace_back(*phase_, *index); }
    // The last phase at which the entry was asked for; -1000 when never.
    int32_t LastAccess(int32_t index) const
    {
        int32_t last = -1000;
        for (const auto& [phase, i] : accesses)
            if (i == index)
                last = std::max(last, phase);
        return last;
    }
    std::vector<std::pair<int32_t, int32_t>> accesses;

private:
    const int32_t* phase_;
};

class OmbrixTest : public DuelScreenTest {
protected:
    OmbrixTest()
    {
        DuelEffects::Install(&effects_);
        transition_.stage = &stage_;
        for (uint16_t id : COmbrixWinEffect::kPieceIds)
            cards_.Monster(id);
    }
    ~OmbrixTest() override { DuelEffects::Install(nullptr); }

    // One frame of the duel screen while the transition is fully on.
    void Frame(TaskMask pass = DuelEffectMask::kFullScreen)
    {
        ++FrameCounter;
        TaskRegistry::UpdateAll(pass);
        TaskRegistry::DrawAll(&screen_, pass);
        CTaskHolderList::PurgeAll();
    }
    COmbrixWinEffect* Start()
    {
        auto* effect = new COmbrixWinEffect;
        AddDuelEffect(effect);
        return effect;
    }
    // Runs until the effect's phase reaches t (drawn at t).
    void RunTo(const COmbrixWinEffect* effect, int32_t t)
    {
        while (effect->phase < t)
            Frame();
    }

    CTaskHolderList effects_;
    TestSupport::SurfaceCanvasScope canvases_; // the stage's layers
    CDuelTransition transition_;
    CSceneStage stage_;
    TestSupport::DuelSoundRecorder sounds_;
};

TEST(PackedPoint, SplitsALevelWithTheRowKeptOnScreen)
{
    struct Case {
        int32_t level;
        int32_t x, y;
    };
    const Case cases[] = {{150320, 150, 320}, {300, 0, 300}, {0, 0, 0}, {-169670, -170, 330}, {-1000, -1, 0}};
    for (const Case& c : cases) {
        const PackedPoint p = PackedPoint::FromLevel(c.level);
        EXPECT_EQ(p.x, c.x) << c.level;
        EXPECT_EQ(p.y, c.y) << c.level;
    }
}

TEST(OmbrixPieces, StandOnAPentagonFromTheTopCounterClockwise)
{
    EXPECT_EQ(COmbrixWinEffect::PiecePoint(0).x, 400);
    EXPECT_EQ(COmbrixWinEffect::PiecePoint(0).y, 100);
    for (int k = 0; k < 5; ++k) {
        const ScreenPoint p = COmbrixWinEffect::PiecePoint(k);
        const int dx = p.x - 400, dy = p.y - 300;
        EXPECT_NEAR(dx * dx + dy * dy, 200 * 200, 2 * 200 * 2) << k; // radius 200, table rounding
    }
    EXPECT_LT(COmbrixWinEffect::PiecePoint(1).x, 400); // upper left
    EXPECT_LT(COmbrixWinEffect::PiecePoint(1).y, 300);
    EXPECT_LT(COmbrixWinEffect::PiecePoint(2).x, 400); // lower left
    EXPECT_GT(COmbrixWinEffect::PiecePoint(2).y, 300);
    EXPECT_GT(COmbrixWinEffect::PiecePoint(3).x, 400); // lower right
    EXPECT_GT(COmbrixWinEffect::PiecePoint(4).x, 400); // upper right
    EXPECT_LT(COmbrixWinEffect::PiecePoint(4).y, 300);
}

// The cinematic against its row of the timing table: frames drawn and frames busy counted
// apart, each sound at its phase, the a-sounds one per mark.
TEST_F(OmbrixTest, TheCinematicKeepsItsTimingRow)
{
    const DuelEffectTable::Row* row = DuelEffectTable::Find("COmbrixWinEffect");
    ASSERT_NE(row, nullptr);
    COmbrixWinEffect* effect = Start();
    EXPECT_EQ(effect->phase, row->start);
    EXPECT_EQ(effect->mask, row->mask);
    EXPECT_EQ(effect->priority, row->priority);
    EXPECT_TRUE(transition_.requestedDirection);

    int drawn = 0, busy = 0;
    std::vector<std::pair<int32_t, SoundHandle>> heard;
    int32_t lastPhase = 0;
    while (effects_.Size() > 0 && drawn < 1000) {
        sounds_.played.clear();
        ++FrameCounter;
        TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen);
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kFullScreen);
        ++drawn;
        lastPhase = effect->phase;
        busy += IsAnyDuelEffectAlive() ? 1 : 0;
        for (const auto& p : sounds_.played)
            heard.emplace_back(effect->phase, p.handle);
        CTaskHolderList::PurgeAll();
    }
    // Drawn from t 0 through the first phase at or past the end; busy while t < the hold's end.
    int32_t wantDrawn = 0, wantBusy = 0;
    for (int32_t t = row->start + row->step;; t += row->step) {
        ++wantDrawn;
        wantBusy += t < row->busyLimit ? 1 : 0;
        if (t >= row->endLimit)
            break;
    }
    EXPECT_EQ(drawn, wantDrawn);
    EXPECT_EQ(busy, wantBusy);
    EXPECT_EQ(lastPhase, 1068);

    std::vector<std::pair<int32_t, SoundHandle>> want;
    for (const DuelEffectTable::Sound& s : row->sounds) {
        if (s.cue == DuelEffectTable::Cue::EachItem)
            for (int k = 0; k < COmbrixWinEffect::kPieces; ++k)
                want.emplace_back(64 * k, s.handle + static_cast<SoundHandle>(k));
        else if (s.cue == DuelEffectTable::Cue::PhaseReached)
            want.emplace_back(s.phase, s.handle);
    }
    EXPECT_EQ(heard, want);
    EXPECT_EQ(want.size(), 9u);
    // The duel-end banner follows with the screen still frozen.
    EXPECT_TRUE(transition_.requestedDirection);
}

TEST_F(OmbrixTest, AFullScreenEffectAlreadyOnIsNotRequestedAgain)
{
    transition_.StartClosing(CDuelTransition::kDimmedAtOnce);
    transition_.shownDirection = true;
    Start();
    EXPECT_EQ(transition_.kind, CDuelTransition::kDimmedAtOnce);
}

// Sparks start on the wipe line, two per piece and frame, but never while the line is within
// the margin of entry 0 at the mark's top or bottom.
TEST_F(OmbrixTest, SparksStartOnTheWipeLineOutsideTheMarginOnly)
{
    COmbrixWinEffect* effect = Start();
    CSurface* mark = effect->Picture(0);
    ASSERT_NE(mark, nullptr);
    int32_t w0 = 0, h0 = 0;
    mark->GetSize(w0, h0);
    ASSERT_GT(h0, 2 * DuelDataWriter::kOmbrixMargin);
    const int32_t half = options_.fullWidth / 2;

    int started = 0, framesWithSparks = 0;
    std::set<int32_t> lines;
    while (effect->phase < 520) {
        ++FrameCounter;
        TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen);
        const std::size_t before = effect->strips.Size();
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kFullScreen);
        const std::size_t made = effect->strips.Size() - before;
        const int32_t t = effect->phase;
        const int32_t v = h0 * 2 * (t - 316) / 256;
        const bool inside =
            t >= 316 && t < 444 && v > DuelDataWriter::kOmbrixMargin && v < h0 - DuelDataWriter::kOmbrixMargin;
        EXPECT_EQ(made, inside ? 10u : 0u) << "t " << t;
        for (std::size_t i = before; i < effect->strips.Size(); ++i) {
            const auto* strip = static_cast<const CPictureStripEffect*>(effect->strips[i].Get());
            const int k = static_cast<int>(i - before) / 2;
            const ScreenPoint p = COmbrixWinEffect::PiecePoint(k);
            EXPECT_EQ(strip->y, p.y - h0 / 2 + v);
            EXPECT_EQ(strip->priority, strip->y);
            EXPECT_GE(strip->x, p.x - half / 2);
            EXPECT_LT(strip->x, p.x + half / 2);
            lines.insert(strip->y - (p.y - h0 / 2));
        }
        started += static_cast<int>(made);
        framesWithSparks += made ? 1 : 0;
        CTaskHolderList::PurgeAll();
    }
    EXPECT_GT(framesWithSparks, 20);
    EXPECT_EQ(started, framesWithSparks * 10);
    EXPECT_GT(*lines.begin(), DuelDataWriter::kOmbrixMargin);
    EXPECT_LT(*lines.rbegin(), h0 - DuelDataWriter::kOmbrixMargin);
    // The strips play their frames out and leave the list.
    for (int i = 0; i < DuelDataWriter::kOmbrixSparkFrames + 1; ++i)
        Frame();
    EXPECT_EQ(effect->strips.Size(), 0u);
}

// Pictures 3 to 8 are let go once layer 1 holds them, and never asked for again.
TEST_F(OmbrixTest, FigurePartsAreReleasedOnceDrawnIntoLayerOne)
{
    COmbrixWinEffect* effect = Start();
    auto* spy = new PictureAccessSpy(&effect->phase);
    const COwnerHolder<CResourceAccessHook> hook(spy, true); // outlives the effect
    effect->pictures.SetAccessHook(hook);
    RunTo(effect, 640);
    std::map<int32_t, const CSurface*> parts;
    for (int32_t k = 3; k <= 8; ++k)
        parts[k] = effect->Picture(k);
    const auto live = [](const CSurface* s) { return CSurface::LiveSurfaces().count(const_cast<CSurface*>(s)) != 0; };

    Frame(); // t 644: the figure goes into layer 1
    EXPECT_EQ(effect->layerStep, COmbrixWinEffect::LayerStep::Figure);
    const CSurface& layer1 = *dynamic_cast<CSurface*>(stage_.LayerSurface(1));
    const auto at = [&](int x, int y) { return TestSupport::SurfacePixelAt(layer1, x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(400, 170), 0x40C0C0u); // the upper part at x 0
    EXPECT_EQ(at(250, 320), 0xFF8040u); // the pair at x -150 and 150
    EXPECT_EQ(at(550, 320), 0xFF8040u);
    EXPECT_EQ(at(275, 300), 0xFF8040u);
    for (int32_t k = 3; k <= 5; ++k)
        EXPECT_FALSE(live(parts[k])) << k;
    RunTo(effect, 832);
    for (int32_t k = 6; k <= 8; ++k)
        EXPECT_TRUE(live(parts[k])) << k;
    Frame();                            // t 836: the burst's layer
    EXPECT_EQ(at(400, 160), 0xF0E060u); // the final parts; the pair's x is negative
    EXPECT_EQ(at(570, 330), 0xE06060u);
    EXPECT_EQ(at(230, 330), 0xE06060u);
    EXPECT_EQ(at(275, 300), 0u); // the first pair is gone with the dimmed field under it
    for (int32_t k = 6; k <= 8; ++k)
        EXPECT_FALSE(live(parts[k])) << k;
    while (effects_.Size() > 0)
        Frame();
    for (int32_t k = 3; k <= 5; ++k)
        EXPECT_LE(spy->LastAccess(k), 644) << k;
    for (int32_t k = 6; k <= 8; ++k) {
        EXPECT_GE(spy->LastAccess(k), 652) << k; // drawn while the figure flashes
        EXPECT_LE(spy->LastAccess(k), 832) << k;
    }
    EXPECT_GE(spy->LastAccess(2), 1024); // the centre piece bursts to the end
}

TEST_F(OmbrixTest, ACinematicWithoutLayersOrSparkFramesStillKeepsItsTime)
{
    TestSupport::LayoutFileWriter list;
    list.Entry("mark.bmp", 0).Entry("spark.bmp", 0).Entry("missing.bmp", 0);
    list.Write(dir_.Path() + "/data/J/duel/ombrix/ombrix.txt");
    transition_.stage = nullptr;
    COmbrixWinEffect* effect = Start();
    int frames = 0, sparks = 0;
    while (effects_.Size() > 0 && frames < 1000) {
        Frame();
        ++frames;
        if (effects_.Size() > 0) {
            // A strip of no frames ends at its first draw: only this frame's sparks remain.
            EXPECT_LE(effect->strips.Size(), 10u);
            sparks += static_cast<int>(effect->strips.Size());
        }
    }
    EXPECT_GT(sparks, 0);
    EXPECT_EQ(frames, 268);
}

TEST_F(OmbrixTest, AStripShowsEachFrameOnceStandingOnItsPoint)
{
    CFolderPictureList list;
    ASSERT_EQ(CResourceList::LoadFromData(list, "duel/ombrix/ombrix.txt"), 0);
    CPictureStripEffect strip(&list, 300, 200);
    EXPECT_EQ(strip.priority, 200);
    int drawn = 0;
    while (strip.enabled && drawn < 20) {
        ClearScreen();
        strip.Draw(&screen_);
        // Frame f is a bar 20 - 3f high on the bottom edge at columns 4..7 of its 12.
        const int32_t h = 20 - 3 * drawn;
        EXPECT_NE(PixelAt(300 - 6 + 5, 199), 0u) << drawn;
        EXPECT_NE(PixelAt(300 - 6 + 5, 200 - h), 0u) << drawn;
        EXPECT_EQ(PixelAt(300 - 6 + 5, 200 - h - 1), 0u) << drawn;
        ++drawn;
    }
    EXPECT_EQ(drawn, DuelDataWriter::kOmbrixSparkFrames);
}

class CardLiftTest : public OmbrixTest {
protected:
    // The first row from the top of column x that is not black; -1 when none.
    int FirstLitRow(int x)
    {
        for (int y = 0; y < 600; ++y)
            if (PixelAt(x, y) != 0)
                return y;
        return -1;
    }
    int LastLitRow(int x)
    {
        for (int y = 599; y >= 0; --y)
            if (PixelAt(x, y) != 0)
                return y;
        return -1;
    }
    CFieldBoard field_;
};

TEST_F(CardLiftTest, APieceRisesOnItsOwnSideAndSinksOnTheOtherFadingOut)
{
    const DuelEffectTable::Row* row = DuelEffectTable::Find("CCardLiftEffect");
    ASSERT_NE(row, nullptr);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        for (int i = 0; i < 3; ++i)
            field_.CreateSprite(3 + i, Make(side, 11, i, false, true));
        CCardSprite* sprite = field_.SpriteAt(side, 11, 2);
        ASSERT_NE(sprite, nullptr);
        for (int i = 0; i < 10; ++i) {
            DuelHand::Ease();
            field_.Update();
        }
        for (int i = 0; i < 3; ++i)
            field_.SpriteAt(side, 11, i)->enabled =
                0; // the command hides the card it lifts; the others stay out of the picture
        auto* lift = new CCardLiftEffect(sprite);
        AddDuelEffect(lift);
        EXPECT_EQ(lift->priority, 513 + 16 * 2);
        EXPECT_EQ(lift->mask, row->mask);
        const ScreenPoint at = DuelZone::PointWithOffset(side, 11, 2);
        EXPECT_EQ(lift->x, at.x);
        EXPECT_EQ(lift->y, at.y);
        int alive = 0;
        while (effects_.Size() > 0 && alive < 100) {
            ClearScreen();
            Frame(DuelEffectMask::kField);
            ++alive;
            if (effects_.Size() > 0 && lift->phase == 128) {
                // Drawn centred on the place moved by o, its border the key; the hands lie
                // at the screen's edges, so the edge toward the centre is what shows.
                const int o = side == 0 ? -32 : 32;
                const int edge =
                    side == 0 ? at.y + o - options_.fullHeight / 4 + 1 : at.y + o + options_.fullHeight / 4 - 2;
                ASSERT_GE(edge, 0);
                ASSERT_LT(edge, 600);
                EXPECT_EQ(side == 0 ? FirstLitRow(at.x) : LastLitRow(at.x), edge);
                // Half faded: the white frame at about half strength.
                EXPECT_NEAR(static_cast<int>(PixelAt(at.x, edge) & 0xFF), 0xF0 * 127 / 255, 4);
            }
        }
        EXPECT_EQ(alive, (row->endLimit - row->start) / row->step);
        for (int i = 2; i >= 0; --i)
            field_.RemoveSprite(Make(side, 11, i));
    }
}

TEST_F(CardLiftTest, ARemovedSpriteOrACardOfIndexZeroDrawsNothing)
{
    for (int32_t card : {4, 0}) {
        SCOPED_TRACE(card);
        CCardSprite* sprite = field_.CreateSprite(card, Make(0, 11, 0, false, true));
        sprite->flip = 256;
        CCardLiftEffect lift(sprite);
        if (card != 0)
            field_.RemoveSprite(Make(0, 11, 0));
        EXPECT_EQ(lift.Sprite() != nullptr, card == 0);
        for (int i = 0; i < 8; ++i) {
            lift.Update();
            ClearScreen();
            lift.Draw(&screen_);
            EXPECT_EQ(FirstLitRow(lift.x), -1);
        }
        if (card == 0)
            field_.RemoveSprite(Make(0, 11, 0));
    }
}

} // namespace
