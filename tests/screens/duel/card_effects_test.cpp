// The card arrival and removal effects: their runs against the timing table, the drawing
// moments the table cannot show, and pictures fetched before the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "app/frame_counter.h"
#include "app/task.h"
#include "duel_screen_fixture.h"
#include "gfx/presentation_random.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/card_location.h"
#include "screens/duel/removal_effects.h"
#include "support/duel_sound_recorder.h"
#include "support/layout_writer.h"

namespace {

using CardLocation::Make;
using SoundAt = std::pair<SoundHandle, int32_t>;

// What one effect did from its making to its end.
struct EffectRun {
    std::vector<int32_t> drawn; // the phase after each Draw
    int busy = 0;               // frames the presentation waited, the making frame included
    std::vector<SoundAt> sounds;
};

class CardEffectTest : public DuelScreenTest {
protected:
    CardEffectTest() { DuelEffects::Install(&effects_); }
    ~CardEffectTest() override { DuelEffects::Install(nullptr); }

    template <class Effect>
    Effect* Add(Effect* effect)
    {
        AddDuelEffect(effect);
        return effect;
    }

    // The frame in which an effect is made draws it once before it is first stepped.
    void DrawPass()
    {
        ClearScreen();
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kField);
    }
    void UpdatePass()
    {
        ++FrameCounter;
        CTaskHolderList::PurgeAll();
        TaskRegistry::UpdateAll(DuelEffectMask::kField);
    }

    EffectRun RunToEnd(CDuelEffect* effect)
    {
        EffectRun run;
        auto tagSounds = [&] {
            for (const auto& p : sounds_.played)
                run.sounds.push_back({p.handle, effect->phase});
            sounds_.played.clear();
        };
        tagSounds();
        for (int frame = 0; frame < 1000 && effect->enabled; ++frame) {
            if (frame > 0) {
                UpdatePass();
                tagSounds();
                if (!effect->enabled)
                    break;
            }
            DrawPass();
            run.drawn.push_back(effect->phase);
            tagSounds();
            run.busy += IsAnyDuelEffectAlive() ? 1 : 0;
        }
        return run;
    }

    // A uniformly filled rectangle around (cx, cy): any pixel not black.
    bool AnythingAround(int32_t cx, int32_t cy, int32_t r)
    {
        for (int32_t y = cy - r; y <= cy + r; ++y)
            for (int32_t x = cx - r; x <= cx + r; ++x)
                if (x >= 0 && x < 800 && y >= 0 && y < 600 && PixelAt(x, y) != 0)
                    return true;
        return false;
    }

    CTaskHolderList effects_;
    TestSupport::DuelSoundRecorder sounds_;
};

// The run the table row describes: the phases drawn, the busy frames and the sounds with the
// phase they play at.
EffectRun FromTable(const DuelEffectTable::Row& row, bool stepsInDraw)
{
    using namespace DuelEffectTable;
    EffectRun want;
    const bool endsInDraw =
        row.end == EndTest::DrawAbove || row.end == EndTest::DrawAtLeast || row.end == EndTest::DrawEquals;
    auto endsAt = [&](int32_t t) {
        switch (row.end) {
        case EndTest::UpdateBelow: return t >= row.endLimit;
        case EndTest::UpdateAtMost: return t > row.endLimit;
        case EndTest::DrawAbove: return t > row.endLimit;
        case EndTest::DrawAtLeast: return t >= row.endLimit;
        case EndTest::DrawEquals: return t == row.endLimit;
        default: return true;
        }
    };
    auto busyAt = [&](int32_t t, bool last) {
        switch (row.busy) {
        case BusyRule::Enabled: return !last;
        case BusyRule::PhaseBelow: return !last && t < row.busyLimit;
        default: return false;
        }
    };
    for (int32_t t = stepsInDraw ? row.start + row.step : row.start; want.drawn.size() < 1000; t += row.step) {
        if (!endsInDraw && t != row.start && endsAt(t))
            break;
        want.drawn.push_back(t);
        const bool last = endsInDraw && endsAt(t);
        want.busy += busyAt(t, last) ? 1 : 0;
        if (last)
            break;
    }
    for (const Sound& s : row.sounds) {
        switch (s.cue) {
        case Cue::Construction: want.sounds.push_back({s.handle, row.start}); break;
        case Cue::FirstUpdate: want.sounds.push_back({s.handle, row.start + row.step}); break;
        case Cue::PhaseReached: want.sounds.push_back({s.handle, s.phase}); break;
        case Cue::AtEnd: want.sounds.push_back({s.handle, want.drawn.back()}); break;
        default: break;
        }
    }
    std::stable_sort(want.sounds.begin(), want.sounds.end(),
                     [](const SoundAt& a, const SoundAt& b) { return a.second < b.second; });
    return want;
}

struct EffectCase {
    const char* name;
    std::function<CDuelEffect*()> make;
    bool stepsInDraw = false;
};

std::vector<EffectCase> AllEffects()
{
    const uint16_t field = Make(0, 2, 0, false, true), hand = Make(0, 11, 1, false, true);
    return {
        {"CSetEffect", [=] { return new CSetEffect(3, Make(0, 2, 0)); }},
        {"CSummonEffect", [=] { return new CSummonEffect(3, field); }},
        {"CSpecialSummonEffect", [=] { return new CSpecialSummonEffect(3, field); }},
        {"CActivateEffect", [=] { return new CActivateEffect(3, field); }},
        {"CCardPictureEffect", [=] { return new CCardPictureEffect(3); }},
        {"CBreakEffect", [=] { return new CBreakEffect(3, hand); }},
        {"CExplosionEffect", [=] { return new CExplosionEffect(3, field); }},
        {"CChainDisableEffect", [=] { return new CChainDisableEffect(field); }},
        {"CCardFlightEffect", [=] { return new CCardFlightEffect(3, Make(1, 7, 0, false, true), field); }},
        {"CDeckShuffleEffect", [=] { return new CDeckShuffleEffect(1); }},
        {"CExclusionEffect", [=] { return new CExclusionEffect(3, Make(0, 15, 0, false, true)); }, true},
    };
}

TEST_F(CardEffectTest, EveryEffectKeepsItsRowOfTheTimingTable)
{
    for (const EffectCase& c : AllEffects()) {
        SCOPED_TRACE(c.name);
        const DuelEffectTable::Row* row = DuelEffectTable::Find(c.name);
        ASSERT_NE(row, nullptr);
        CDuelEffect* effect = Add(c.make());
        EXPECT_EQ(effect->mask, row->mask);
        EXPECT_EQ(effect->priority, row->aboveHandCard && CardLocation::Pile(effect->location) == 11
                                        ? 513 + 16 * CardLocation::Index(effect->location)
                                        : row->priority);
        EXPECT_EQ(effect->phase, row->start);
        if (row->layoutFile)
            EXPECT_GT(effect->pictures.GetCount(), 0) << row->layoutFile;
        const EffectRun got = RunToEnd(effect);
        const EffectRun want = FromTable(*row, c.stepsInDraw);
        EXPECT_EQ(got.drawn, want.drawn);
        EXPECT_EQ(got.busy, want.busy);
        EXPECT_EQ(got.sounds, want.sounds);
        UpdatePass();
        EXPECT_EQ(effects_.Size(), 0u);
    }
}

TEST_F(CardEffectTest, ABreakHoldsThePresentationFourFramesAndDrawsSixteen)
{
    const EffectRun run = RunToEnd(Add(new CBreakEffect(5, Make(0, 1, 0, false, true))));
    EXPECT_EQ(run.busy, 4);
    EXPECT_EQ(run.drawn.size(), 16u);
    EXPECT_EQ(run.drawn.back(), 240);
}

TEST_F(CardEffectTest, TheExplosionDrawsNothingAt192And200AndEndsAt208)
{
    auto* explosion = Add(new CExplosionEffect(5, Make(0, 2, 0, false, true)));
    const ScreenPoint p = DuelZone::PointWithOffset(0, 2, 0);
    std::vector<int32_t> blank;
    for (int frame = 0; frame < 40 && explosion->enabled; ++frame) {
        if (frame > 0)
            UpdatePass();
        DrawPass();
        if (!AnythingAround(p.x, p.y, 40))
            blank.push_back(explosion->phase);
        if (!explosion->enabled)
            EXPECT_EQ(explosion->phase, 208);
    }
    // Frames 2-6 through their alpha up to 184; then the index passes 6.
    EXPECT_EQ(blank, (std::vector<int32_t>{192, 200, 208}));
}

TEST_F(CardEffectTest, TheChainDisableMarkFollowsItsZoneWhenTheBoardTurns)
{
    auto* mark = Add(new CChainDisableEffect(Make(0, 2, 0)));
    const ScreenPoint before = DuelZone::PointWithOffset(0, 2, 0);
    DrawPass();
    EXPECT_EQ(PixelAt(before.x, before.y), 0xFF2020u);
    for (int i = 0; i < 5; ++i)
        UpdatePass();
    Duel().mode = 1; // the other side is now the local one: side 0 is drawn at the top
    const ScreenPoint after = DuelZone::PointWithOffset(0, 2, 0);
    ASSERT_NE(after.y, before.y);
    DrawPass();
    EXPECT_EQ(PixelAt(after.x, after.y), 0xFF2020u);
    EXPECT_EQ(PixelAt(before.x, before.y), 0u);
    const EffectRun rest = RunToEnd(mark);
    EXPECT_EQ(rest.drawn.back(), 23);
}

TEST_F(CardEffectTest, TheDeckShufflePlaysTheCardMoveSoundFourTimes)
{
    const EffectRun run = RunToEnd(Add(new CDeckShuffleEffect(0)));
    EXPECT_EQ(run.sounds, (std::vector<SoundAt>{{DuelSound::kCardMove, 64},
                                                {DuelSound::kCardMove, 128},
                                                {DuelSound::kCardMove, 192},
                                                {DuelSound::kCardMove, 256}}));
}

// The card flight at phase 128: the card, half size at half opacity, still over its source.
TEST_F(CardEffectTest, AFlightShowsTheBackOfAFaceDownCardAndTurnsForTheOtherSide)
{
    struct Case {
        uint16_t source;
        int32_t card;
        bool barOnTop; // the card's dark bar marks its top edge
        uint32_t body;
    };
    const uint32_t face = TestSupport::DuelDataWriter::CardColour(6);
    const Case cases[] = {
        {Make(0, 2, 0, false, true), 6, true, face},
        {Make(1, 2, 0, false, true), 6, false, face},
        {Make(0, 2, 0, false, false), 0, false, TestSupport::DuelDataWriter::CardColour(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto* flight = Add(new CCardFlightEffect(6, Make(1, 9, 0, false, true), c.source));
        EXPECT_EQ(flight->card, c.card);
        for (int i = 0; i < 16; ++i)
            UpdatePass();
        ASSERT_EQ(flight->phase, 128);
        DrawPass();
        const ScreenPoint s = DuelZone::PointWithOffset(CardLocation::Side(c.source), 2, 0);
        auto near = [](uint32_t got, uint32_t full) {
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>(got >> shift & 0xFF) - static_cast<int>((full >> shift & 0xFF) / 2)) > 3)
                    return false;
            return true;
        };
        EXPECT_TRUE(near(PixelAt(s.x, s.y + 10), c.body)) << std::hex << PixelAt(s.x, s.y + 10);
        if (c.card != 0) {
            // 88 pixels high: the bar covers its first 8 rows from the top edge inwards.
            const int32_t top = s.y - 44 + 5, bottom = s.y + 44 - 6;
            EXPECT_TRUE(near(PixelAt(s.x, c.barOnTop ? top : bottom), 0x202020));
            EXPECT_TRUE(near(PixelAt(s.x, c.barOnTop ? bottom : top), c.body));
        }
        flight->enabled = 0;
        UpdatePass();
    }
}

// The left edge of the card's white frame row by row: how far each row was moved.
int32_t LargestRowShift(const std::function<uint32_t(int, int)>& pixel, const ScreenPoint& p, int32_t w, int32_t h)
{
    int32_t largest = 0;
    for (int32_t row = p.y - h / 2 + 2; row < p.y + h / 2 - 2; ++row)
        for (int32_t x = p.x - w / 2 - 8; x < p.x; ++x)
            if (pixel(x, row) != 0) {
                largest = std::max(largest, std::abs(x - (p.x - w / 2 + 1)));
                break;
            }
    return largest;
}

TEST_F(CardEffectTest, TheSpecialSummonJitterIsStillAt64And320AndStrongestAt192)
{
    auto* summon = Add(new CSpecialSummonEffect(4, Make(0, 2, 0, false, true)));
    const ScreenPoint p = DuelZone::PointWithOffset(0, 2, 0);
    const CardFaceSizes& s = CardFaceLayouts::Sizes();
    const uint32_t duelRng = Duel().rng.state;
    std::vector<std::pair<int32_t, int32_t>> shifts; // phase, largest row shift
    std::vector<int32_t> generatorUntouched;
    for (int frame = 0; frame < 60 && summon->enabled; ++frame) {
        if (frame > 0)
            UpdatePass();
        if (!summon->enabled)
            break;
        const uint32_t before = PresentationRandom::Generator().state;
        DrawPass();
        if (PresentationRandom::Generator().state == before)
            generatorUntouched.push_back(summon->phase);
        if (summon->phase >= 64 && summon->phase < 320)
            shifts.push_back({summon->phase, LargestRowShift([&](int x, int y) { return PixelAt(x, y); }, p,
                                                             s.miniWidth, s.miniHeight)});
    }
    EXPECT_EQ(summon->phase, 328);
    EXPECT_EQ(Duel().rng.state, duelRng); // the duel's numbers are never drawn for a picture
    // Before 64 no jitter; at 64 and 320 (and one frame inside each, where the curve still
    // rounds to nothing) the copy is drawn whole.
    EXPECT_EQ(generatorUntouched, (std::vector<int32_t>{0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 312, 320}));
    ASSERT_FALSE(shifts.empty());
    EXPECT_EQ(shifts.front(), (std::pair<int32_t, int32_t>{64, 0}));
    const auto strongest = std::max_element(shifts.begin(), shifts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(strongest->second, 4); // rand() % 8 - 4 over 76 rows reaches -4
    for (const auto& [t, shift] : shifts)
        if (std::abs(t - 192) > 64)
            EXPECT_LE(shift, 2) << t;
    const auto at192 = std::find_if(shifts.begin(), shifts.end(), [](const auto& a) { return a.first == 192; });
    ASSERT_NE(at192, shifts.end());
    EXPECT_EQ(at192->second, 4);
}

// The strip's row shown at a screen row, from its colour blended onto black: green / red
// keeps the row number whatever the opacity.
int32_t StripRowAt(uint32_t pixel)
{
    const int32_t r = static_cast<int32_t>(pixel >> 16 & 0xFF), g = static_cast<int32_t>(pixel >> 8 & 0xFF);
    return r == 0 ? -1 : (g * 128 + r) / (2 * r);
}

TEST_F(CardEffectTest, TheSummonStripWrapsBelowItsEnd)
{
    auto* summon = Add(new CSummonEffect(4, Make(0, 2, 0, false, true)));
    const ScreenPoint p = DuelZone::PointWithOffset(0, 2, 0);
    const int32_t h = CardFaceLayouts::Sizes().miniHeight, top = p.y - h / 2;
    for (int i = 0; i < 17; ++i)
        UpdatePass();
    ASSERT_EQ(summon->phase, 136); // scrolled 85 rows: 35 rows to the strip's end, then its start
    DrawPass();
    const int32_t rows[][2] = {{0, 85}, {20, 105}, {34, 119}, {35, 0}, {60, 25}, {79, 44}};
    for (const auto& [y, row] : rows)
        EXPECT_NEAR(StripRowAt(PixelAt(p.x, top + y)), row, 1) << y;
    EXPECT_EQ(PixelAt(p.x, top + h), 0u);
    EXPECT_EQ(PixelAt(p.x, top - 1), 0u);

    for (int i = 0; i < 7; ++i)
        UpdatePass();
    ASSERT_EQ(summon->phase, 192); // back at the strip's start: no wrap
    DrawPass();
    for (int32_t y : {0, 40, 79})
        EXPECT_NEAR(StripRowAt(PixelAt(p.x, top + y)), y, 1) << y;
}

TEST_F(CardEffectTest, AStripShorterThanTheCardShowsItsRowsAndReadsNothingBeyond)
{
    {
        TestSupport::PicturePixels strip(56, 32, 0);
        for (int32_t r = 0; r < 32; ++r)
            strip.FillRect(0, r, 56, 1, TestSupport::DuelDataWriter::SummonStripRow(r));
        strip.Write(dir_.Path() + "/data/J/duel/effect/short_strip.bmp");
        TestSupport::LayoutFileWriter().Entry("short_strip.bmp").Write(dir_.Path() + "/data/J/duel/effect/summon.txt");
    }
    auto* summon = Add(new CSummonEffect(4, Make(0, 2, 0, false, true)));
    const ScreenPoint p = DuelZone::PointWithOffset(0, 2, 0);
    const int32_t top = p.y - CardFaceLayouts::Sizes().miniHeight / 2;
    for (int i = 0; i < 30; ++i)
        UpdatePass();
    ASSERT_EQ(summon->phase, 240); // s = 150 % 32 = 22, e = 102 % 32 = 6: rows 22..31, then 0..5
    DrawPass();
    const int32_t rows[][2] = {{0, 22}, {9, 31}, {10, 0}, {15, 5}};
    for (const auto& [y, row] : rows)
        EXPECT_NEAR(StripRowAt(PixelAt(p.x, top + y)), row, 1) << y;
    EXPECT_EQ(PixelAt(p.x, top + 16), 0u);
}

TEST_F(CardEffectTest, AMissingStripAndAnUnknownCardDrawNothing)
{
    TestSupport::LayoutFileWriter().Entry("no_such_strip.bmp").Write(dir_.Path() + "/data/J/duel/effect/summon.txt");
    const uint16_t at = Make(0, 0, 0, false, true);
    const ScreenPoint p = DuelZone::PointWithOffset(0, 0, 0);
    Add(new CSummonEffect(999, at));
    Add(new CCardFlightEffect(-3, Make(1, 2, 0, false, true), at));
    Add(new CCardPictureEffect(5000));
    bool drawn = false;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame > 0)
            UpdatePass();
        DrawPass();
        drawn = drawn || AnythingAround(p.x, p.y, 30);
    }
    EXPECT_FALSE(drawn);
}

TEST_F(CardEffectTest, AnUnknownFaceUpCardIsNeitherDrawnNorShownAsTheBack)
{
    const uint16_t at = Make(0, 1, 0, false, true);
    auto* set = Add(new CSetEffect(999, at));
    auto* special = Add(new CSpecialSummonEffect(-1, at));
    auto* broken = Add(new CBreakEffect(16, at)); // one past the last face
    auto* exclusion = Add(new CExclusionEffect(999, Make(0, 15, 0, false, true)));
    EXPECT_EQ(set->cardPicture.Card(), -1);
    EXPECT_EQ(DuelEffectCards::Picture(set->cardPicture, at), nullptr);
    EXPECT_EQ(DuelEffectCards::Picture(special->cardPicture, at), nullptr);
    EXPECT_EQ(PictureSize(&special->work), (Size{0, 0}));
    EXPECT_EQ(DuelEffectCards::Picture(broken->cardPicture, at), nullptr);
    EXPECT_EQ(exclusion->card, -1);
    EXPECT_EQ(ShownCard(15, at), 15);
    EXPECT_EQ(ShownCard(999, Make(0, 1, 0)), 0); // face down: the back, whatever the card
}

TEST_F(CardEffectTest, AFaceDownSetGlowsAsAMonsterOverTheBack)
{
    const uint16_t monster = Monster(1000, 1000);
    auto* set = Add(new CSetEffect(monster, Make(0, 1, 0)));
    EXPECT_EQ(set->monster, 1);
    EXPECT_EQ(set->cardPicture.Card(), 0);
    auto* spell = Add(new CSetEffect(cards_.Plain({.type = 21}), Make(0, 6, 0)));
    EXPECT_EQ(spell->monster, 0);
}

TEST_F(CardEffectTest, TheCardPictureGrowsToHalfSizeBeforeItsActivationRuns)
{
    auto* picture = Add(new CCardPictureEffect(6));
    EXPECT_EQ(picture->x, 525);
    EXPECT_EQ(picture->y, 300);
    const CardFaceSizes& s = CardFaceLayouts::Sizes();
    for (int i = 0; i < 8; ++i)
        UpdatePass();
    ASSERT_EQ(picture->phase, 0);
    DrawPass();
    // Half the full card: the face colour inside, nothing beyond its edge.
    const uint32_t face = TestSupport::DuelDataWriter::CardColour(6);
    EXPECT_EQ(PixelAt(525, 300 + s.fullHeight / 4 - 4), face);
    EXPECT_EQ(PixelAt(525 - s.fullWidth / 4 - 8, 300 + s.fullHeight / 4 - 4), 0u);
}

// Every picture an effect needs is fetched when it is made: no frame makes a surface.
TEST_F(CardEffectTest, NoFrameLoadsAPicture)
{
    for (const EffectCase& c : AllEffects()) {
        SCOPED_TRACE(c.name);
        CDuelEffect* effect = Add(c.make());
        const std::set<CSurface*> made = CSurface::LiveSurfaces();
        int frames = 0;
        for (int frame = 0; frame < 1000 && effect->enabled; ++frame, ++frames) {
            if (frame > 0) {
                ++FrameCounter;
                TaskRegistry::UpdateAll(DuelEffectMask::kField);
            }
            DrawPass();
            for (CSurface* surface : CSurface::LiveSurfaces())
                EXPECT_TRUE(made.count(surface)) << "a picture made in frame " << frame;
        }
        EXPECT_GT(frames, 10);
        UpdatePass();
    }
}

TEST_F(CardEffectTest, TheExclusionReleasesTheCardsSmallPictureWhenItEnds)
{
    CFolderPictureList* mini = CardFaceLayouts::MiniList();
    ASSERT_NE(mini, nullptr);
    Add(new CExclusionEffect(7, Make(1, 15, 0, false, true)));
    Add(new CExclusionEffect(0, Make(0, 15, 0))); // face down: the back, which stays
    const std::set<CSurface*> held = CSurface::LiveSurfaces();
    const EffectRun run = RunToEnd(static_cast<CDuelEffect*>(effects_[0].Get()));
    EXPECT_EQ(run.busy, 0);
    EXPECT_EQ(run.drawn.front(), 72);
    EXPECT_EQ(run.drawn.back(), 256);
    std::size_t gone = 0;
    for (CSurface* surface : held)
        gone += CSurface::LiveSurfaces().count(surface) ? 0 : 1;
    EXPECT_EQ(gone, 1u); // entry 7 of the small list, and nothing else
}

} // namespace
