#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/task.h"
#include "core/cos_table.h"
#include "duel_screen_fixture.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "save/duel_setup.h"
#include "screens/duel/card_location.h"
#include "screens/duel/dice_coin_effects.h"
#include "screens/duel/duel_music_link.h"
#include "screens/duel/fusion_effect.h"
#include "sound/sound_bank.h"
#include "support/duel_sound_recorder.h"

namespace {

using CardLocation::Make;

int g_musicCalls = 0;
void CountMusic() { ++g_musicCalls; }

class TossAndFusionTest : public DuelScreenTest {
protected:
    TossAndFusionTest()
    {
        DuelEffects::Install(&effects_);
        g_musicCalls = 0;
        DuelMusicLink::Set(&CountMusic);
    }
    ~TossAndFusionTest() override
    {
        DuelMusicLink::Set(nullptr);
        DuelEffects::Install(nullptr);
        DuelSetupKind() = kSetupSingle;
    }

    // One frame of the pass the effect runs in: update, draw onto the cleared screen, purge.
    void Frame(TaskMask mask)
    {
        ++FrameCounter;
        TaskRegistry::UpdateAll(mask);
        ClearScreen();
        TaskRegistry::DrawAll(&screen_, mask);
        CTaskHolderList::PurgeAll();
    }
    // Update and draw one effect by itself until its phase reaches t.
    void RunTo(CDuelEffect& effect, int32_t t)
    {
        while (effect.phase < t) {
            effect.Update();
            ClearScreen();
            effect.Draw(&screen_);
        }
    }
    // True where the screen shows a card's face colour.
    bool ShowsCard(int32_t card, int x, int y)
    {
        return PixelAt(x, y) == TestSupport::DuelDataWriter::CardColour(card);
    }

    TestSupport::DuelSoundRecorder sounds_;
    CTaskHolderList effects_;
};

// What the timing table says of a run: frames drawn, frames the effect still holds the
// presentation up after, and the phases its sounds play at.
struct TableRun {
    int alive = 0;
    int busy = 0;
    std::vector<int32_t> soundPhases;
    bool operator==(const TableRun&) const = default;
};

TableRun FromTable(const DuelEffectTable::Row& row, int32_t limit, std::vector<int32_t> itemPhases)
{
    using namespace DuelEffectTable;
    TableRun run;
    for (int32_t t = row.start + row.step; t < 4096; t += row.step) {
        if (row.end == EndTest::UpdateBelow && t >= limit)
            break;
        ++run.alive;
        for (const Sound& s : row.sounds)
            if (s.cue == Cue::PhaseReached && s.phase == t)
                run.soundPhases.push_back(t);
        for (int32_t p : itemPhases)
            if (p == t)
                run.soundPhases.push_back(t);
        if (row.end == EndTest::DrawAtLeast && t >= limit)
            break; // drawn, then over
        ++run.busy;
    }
    return run;
}

TEST_F(TossAndFusionTest, TheEffectsKeepTheTimingTable)
{
    // The rival says nothing in a LAN duel: only the effects' own sounds are heard.
    DuelSetupKind() = kSetupLan;
    CDuelTransition transition;
    struct Case {
        const char* name;
        CDuelEffect* (*make)();
        int32_t limit;
        std::vector<int32_t> itemSounds; // the coins' starts
    };
    const Case cases[] = {
        {"CFusionSummonEffect", []() -> CDuelEffect* { return new CFusionSummonEffect(0, 5, 1, 2, 3); }, 640, {}},
        {"CDiceEffect", []() -> CDuelEffect* { return CDiceEffect::Create(Make(0, 2, 0, false, true), 3); }, 768, {}},
        {"CCoinEffect",
         []() -> CDuelEffect* { return CCoinEffect::Create(Make(1, 6, 0, false, true), 1, 1, 1); },
         640,
         {0}},
        {"CCoinEffect",
         []() -> CDuelEffect* { return CCoinEffect::Create(Make(0, 11, 2, false, true), 5, 0, 3); },
         896,
         {0, 128, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DuelEffectTable::Row* row = DuelEffectTable::Find(c.name);
        ASSERT_NE(row, nullptr);
        sounds_.played.clear();
        g_musicCalls = 0;
        CDuelEffect* effect = c.make();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->phase, row->start);
        EXPECT_EQ(effect->priority, row->priority);
        EXPECT_EQ(effect->mask, row->mask);
        AddDuelEffect(effect);
        TableRun got;
        while (effects_.Size() > 0 && got.alive < 1000) {
            const uint32_t frame = FrameCounter + 1;
            ++FrameCounter;
            TaskRegistry::UpdateAll(row->mask);
            const bool drawn = effect->enabled != 0;
            const int32_t t = effect->phase;
            TaskRegistry::DrawAll(&screen_, row->mask);
            got.alive += drawn ? 1 : 0;
            got.busy += IsAnyDuelEffectAlive() ? 1 : 0;
            for (const auto& p : sounds_.played)
                if (p.frame == frame)
                    got.soundPhases.push_back(t);
            CTaskHolderList::PurgeAll();
        }
        EXPECT_EQ(got, FromTable(*row, c.limit, c.itemSounds));
        for (SoundHandle h : sounds_.Handles())
            EXPECT_TRUE(h == row->sounds[0].handle || h == row->sounds[1].handle) << std::hex << h;
        EXPECT_EQ(g_musicCalls, row->mask == DuelEffectMask::kFullScreen ? 1 : 0);
    }
    EXPECT_FALSE(transition.requestedDirection); // the fusion opened it again
}

TEST_F(TossAndFusionTest, FusionSoundsAreTheTwoOfItsPhases)
{
    auto* effect = new CFusionSummonEffect(1, 5, 1, 2, 0);
    AddDuelEffect(effect);
    for (int i = 0; i < 160; ++i)
        Frame(DuelEffectMask::kFullScreen);
    // The rival's own fusion remark comes at phase 64.
    EXPECT_EQ(sounds_.played, (std::vector<TestSupport::DuelSoundRecorder::Played>{
                                  {1, DuelSound::kFusion1}, {16, 0x10000031}, {96, DuelSound::kFusion2}}));
    EXPECT_EQ(effects_.Size(), 0u);
}

TEST_F(TossAndFusionTest, MaterialsStartOnTheirCircleAngles)
{
    EXPECT_EQ(FusionSummonGeometry::MaterialAngle(0, 2, -128), 0);
    EXPECT_EQ(FusionSummonGeometry::MaterialAngle(1, 2, -128), 256);
    EXPECT_EQ(FusionSummonGeometry::MaterialAngle(0, 3, -128), -128);
    EXPECT_EQ(FusionSummonGeometry::MaterialAngle(1, 3, -128), 42);
    EXPECT_EQ(FusionSummonGeometry::MaterialAngle(2, 3, -128), 213);

    // Standing (t 32..124) the materials show on the circle of 256 pixels about (400, 300).
    struct Case {
        int32_t third;
        int32_t count;
        std::vector<ScreenPoint> at; // one per material
    };
    const int32_t below = 32; // inside the card, under its number
    const auto on = [&](int32_t angle) -> ScreenPoint {
        return {400 + ((Cos512(angle) * 256) >> 16), 300 + ((Sin512(angle) * 256) >> 16) + below};
    };
    const Case cases[] = {
        {0, 2, {on(0), on(256)}},
        {3, 3, {on(-128), on(42), on(213)}},
    };
    EXPECT_EQ(on(0).x, 656);
    EXPECT_EQ(on(256).x, 144);
    EXPECT_EQ(on(-128).y, 44 + below);
    for (const Case& c : cases) {
        CFusionSummonEffect effect(0, 9, 1, 2, c.third);
        EXPECT_EQ(effect.count, c.count);
        RunTo(effect, 64);
        for (int32_t i = 0; i < c.count; ++i)
            EXPECT_TRUE(ShowsCard(effect.materials[i], c.at[i].x, c.at[i].y))
                << "material " << i << " of " << c.count << ": " << std::hex << PixelAt(c.at[i].x, c.at[i].y);
        EXPECT_FALSE(ShowsCard(9, 400, 300 + below)); // the fused card waits for the burst
    }
}

TEST_F(TossAndFusionTest, CardZeroIsNeverDrawnForAMaterialOrTheFusedCard)
{
    CFusionSummonEffect effect(0, 0, 0, 4, 0);
    RunTo(effect, 64);
    EXPECT_NE(PixelAt(656, 332), TestSupport::DuelDataWriter::kBackColour);
    EXPECT_TRUE(ShowsCard(4, 144, 332));
    RunTo(effect, 520);
    EXPECT_NE(PixelAt(400, 332), TestSupport::DuelDataWriter::kBackColour);

    CFusionSummonEffect shown(0, 9, 1, 2, 0);
    RunTo(shown, 520);
    EXPECT_TRUE(ShowsCard(9, 400, 332));
}

TEST_F(TossAndFusionTest, TheMaterialsSpiralIntoTheCentre)
{
    CFusionSummonEffect effect(0, 9, 1, 2, 3);
    RunTo(effect, 124);
    EXPECT_EQ(effect.orbit, -128);
    int32_t last = effect.orbit, lastStep = 0;
    for (int32_t t = 128; t < 384; t += 4) {
        RunTo(effect, t);
        const int32_t stepBy = last - effect.orbit;
        EXPECT_GE(stepBy, 1);
        EXPECT_LE(stepBy, 66);
        EXPECT_GE(stepBy, lastStep); // faster and faster
        last = effect.orbit;
        lastStep = stepBy;
    }
    // All three are drawn at the centre on the last spiralling frame.
    EXPECT_TRUE(ShowsCard(1, 400, 300 + 32) || ShowsCard(2, 400, 332) || ShowsCard(3, 400, 332));
}

TEST_F(TossAndFusionTest, SparksStepFiveFramesOfTheirTableAFrame)
{
    // A newborn wave's four sparks show the table from its start; each frame after, five
    // entries further on.
    const int32_t table[12] = {3, 4, 5, 4, 3, 0, 6, 7, 8, 7, 6, 0};
    for (int32_t k = 32; k <= 256; k += 32) {
        const int32_t born = k; // a wave is born when t reaches k
        for (int32_t age = 0; age < 128; age += 4)
            for (int32_t j = 0; j < 4; ++j)
                EXPECT_EQ(FusionSummonGeometry::SparkPicture(born + age, k, j),
                          table[(born / 4 + 5 * age / 4 + j) % 12])
                    << k << " " << age << " " << j;
    }
}

TEST_F(TossAndFusionTest, AFusionDuringTheEndBannersRequestDoesNotRequestAgain)
{
    CDuelTransition transition;
    ASSERT_TRUE(FullScreenEffect::RequestTransition()); // the duel-end banner's
    transition.step = 8;                                // its own pace, which a second request would reset
    auto* fusion = new CFusionSummonEffect(0, 9, 1, 2, 0);
    AddDuelEffect(fusion);
    EXPECT_EQ(transition.step, 8);
    EXPECT_TRUE(transition.requestedDirection);

    // Without a request standing, the fusion asks for the dimmed centre wipe itself.
    transition.StartOpening();
    transition.step = 8;
    CFusionSummonEffect second(0, 9, 1, 2, 0);
    EXPECT_TRUE(transition.requestedDirection);
    EXPECT_EQ(transition.kind, CDuelTransition::kCentreDimmed);
    EXPECT_EQ(transition.step, 32);
}

TEST_F(TossAndFusionTest, TheFusionDrawsOverTheFrozenDimmedScreen)
{
    TestSupport::SurfaceCanvasScope factory;
    CSceneStage stage;
    CDuelTransition transition;
    transition.stage = &stage;
    auto* layer = static_cast<CSurface*>(stage.LayerSurface(2));
    ASSERT_NE(layer, nullptr);
    layer->SetFillColor(0x996633); // a COLORREF: red in the low byte
    layer->Fill(nullptr);
    CFusionSummonEffect effect(0, 9, 1, 2, 0);
    RunTo(effect, 8);
    EXPECT_EQ(PixelAt(5, 5), 0x336699u);
    EXPECT_EQ(PixelAt(795, 595), 0x336699u);
}

TEST_F(TossAndFusionTest, ADieValueOutsideOneToSixMakesNoEffect)
{
    for (int32_t value : {0, 7, -1, 255, 0x10001})
        EXPECT_EQ(CDiceEffect::Create(Make(0, 2, 0, false, true), value), nullptr) << value;
    for (int32_t value = 1; value <= 6; ++value) {
        std::unique_ptr<CDiceEffect> die(CDiceEffect::Create(Make(0, 2, 0, false, true), value));
        ASSERT_NE(die, nullptr);
        EXPECT_EQ(die->value, value);
    }
}

TEST_F(TossAndFusionTest, TheDieLandsTwiceAndStopsOnTheCentreRowFromEitherSide)
{
    for (uint16_t location : {Make(0, 2, 0, false, true), Make(1, 8, 0, false, true), Make(0, 13, 0, false, true)}) {
        std::unique_ptr<CDiceEffect> die(CDiceEffect::Create(location, 5));
        const ScreenPoint from = DuelZone::PointWithOffset(CardLocation::Side(location), CardLocation::Pile(location),
                                                           CardLocation::Index(location));
        EXPECT_EQ(die->x, from.x);
        EXPECT_EQ(die->y, from.y);
        sounds_.played.clear();
        std::vector<int32_t> landings;
        int frames = 0;
        while (die->phase < 440) {
            ++frames;
            die->Update();
            const std::size_t before = sounds_.played.size();
            die->Draw(&screen_);
            if (sounds_.played.size() > before)
                landings.push_back(frames);
        }
        EXPECT_EQ(landings, (std::vector<int32_t>{64, 80})); // t 256 and 384
        RunTo(*die, 448);
        EXPECT_EQ(die->x, 525);
        EXPECT_EQ(die->y, 300);
    }
}

TEST_F(TossAndFusionTest, DieTablesByValue)
{
    const int32_t strips[7] = {0, 4, 4, 2, 2, 2, 4};
    const int32_t offsets[7] = {0, 8, 4, 8, 0, 4, 0};
    for (int32_t v = 1; v <= 6; ++v) {
        EXPECT_EQ(DiceGeometry::Strip(256, v), 0);
        EXPECT_EQ(DiceGeometry::Strip(264, v), strips[v]);
        for (int32_t t : {-248, -8, 0, 200, 440})
            for (int32_t n : {1, 6, 8, 12}) {
                const int32_t upFrame = DiceGeometry::StripFrame(t, v, n, true);
                const int32_t downFrame = DiceGeometry::StripFrame(t, v, n, false);
                EXPECT_EQ(upFrame, (t / 8 + 256 + offsets[v]) % n);
                EXPECT_EQ(downFrame, ((offsets[v] - t / 8 + 255) % n + n) % n);
                EXPECT_TRUE(downFrame >= 0 && downFrame < n);
            }
    }
    EXPECT_EQ(DiceGeometry::Bounce(-8), 0);
    EXPECT_EQ(DiceGeometry::Bounce(128), 512);
    EXPECT_EQ(DiceGeometry::Bounce(320), 128);
    EXPECT_EQ(DiceGeometry::Size(-248, 0), 32);
    EXPECT_EQ(DiceGeometry::Size(-192, 0), 256);
    EXPECT_EQ(DiceGeometry::Size(128, 512), 512);
}

TEST_F(TossAndFusionTest, CoinCountsOtherThanOneOrThreeMakeNoEffect)
{
    for (int32_t count : {0, 2, 4, -1, 16})
        EXPECT_EQ(CCoinEffect::Create(Make(0, 2, 0, false, true), 1, 1, count), nullptr) << count;
    std::unique_ptr<CCoinEffect> one(CCoinEffect::Create(Make(0, 2, 0, false, true), 0xFFFE, 5, 1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->results, 0u); // bits beyond the coin ignored
    EXPECT_EQ(one->called, 1);
    std::unique_ptr<CCoinEffect> three(CCoinEffect::Create(Make(0, 2, 0, false, true), 0xFFFA, 0, 3));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->results, 2u);
    EXPECT_EQ(three->End(), 896);
}

TEST_F(TossAndFusionTest, CoinTargetsAndLandingFrames)
{
    EXPECT_EQ(CoinGeometry::Target(0, 1).x, 525);
    EXPECT_EQ(CoinGeometry::Target(0, 3).x, 425);
    EXPECT_EQ(CoinGeometry::Target(1, 3).x, 525);
    EXPECT_EQ(CoinGeometry::Target(2, 3).x, 625);
    EXPECT_EQ(CoinGeometry::Target(2, 3).y, 300);
    for (int32_t n : {14, 8, 10, 20}) {
        // A result of 1 turns five times onto frame 6, a 0 four and a half onto 6 + N / 2.
        EXPECT_EQ(CoinGeometry::GroundFrame(300, 1, n), 6 % n);
        EXPECT_EQ(CoinGeometry::GroundFrame(300, 0, n), (6 + n / 2) % n);
        EXPECT_EQ(CoinGeometry::GroundFrame(-8, 0, n), 6 % n); // before it flies
        for (int32_t r : {0, 1}) {
            EXPECT_EQ(CoinGeometry::AirFrame(256, r, n), CoinGeometry::GroundFrame(300, r, n)) << n << " " << r;
            int passes = 0; // times the spin passes frame 6 in the air
            for (int32_t d = 1; d <= 256; ++d)
                passes += CoinGeometry::AirFrame(d, r, n) == 6 % n && CoinGeometry::AirFrame(d - 1, r, n) != 6 % n;
            EXPECT_EQ(passes, r ? 5 : 4) << n;
        }
    }
}

TEST_F(TossAndFusionTest, ThreeCoinsStartSixteenFramesApart)
{
    AddDuelEffect(CCoinEffect::Create(Make(0, 2, 0, false, true), 0, 0, 3));
    for (int i = 0; i < 120; ++i)
        Frame(DuelEffectMask::kField);
    EXPECT_EQ(sounds_.played, (std::vector<TestSupport::DuelSoundRecorder::Played>{
                                  {16, DuelSound::kCoin}, {32, DuelSound::kCoin}, {48, DuelSound::kCoin}}));
}

TEST_F(TossAndFusionTest, OnlyCoinsShowingTheCallShine)
{
    // At t 640 of three coins the shine band crosses the coins' centres (E = -256). Gold "1"
    // coins show the glyph's dark brown there, silver "0" coins their silver.
    constexpr uint32_t kOneGlyph = 0x604000, kSilver = 0xB0B0C0;
    struct Case {
        uint32_t results;
        int32_t called;
    };
    for (const Case& c : {Case{5, 1}, Case{5, 0}, Case{2, 1}, Case{0, 0}}) {
        std::unique_ptr<CCoinEffect> coins(CCoinEffect::Create(Make(0, 2, 0, false, true), c.results, c.called, 3));
        RunTo(*coins, 640);
        for (int32_t i = 0; i < 3; ++i) {
            const ScreenPoint at = CoinGeometry::Target(i, 3);
            const uint32_t plain = coins->Result(i) ? kOneGlyph : kSilver;
            const uint32_t seen = PixelAt(at.x, at.y);
            EXPECT_EQ(coins->Shines(i), coins->Result(i) == c.called);
            if (coins->Shines(i))
                EXPECT_GT(seen & 0xFF, plain & 0xFF) << i << std::hex << " " << seen; // the band's white added
            else
                EXPECT_EQ(seen, plain) << i;
        }
    }
}

// A shining coin's sparkles spread evenly across it: as far to its left as to its right.
TEST_F(TossAndFusionTest, TheSparklesOfAShiningCoinSpreadEvenlyAcrossIt)
{
    constexpr uint32_t kSparkle = 0xFFFFA0; // the test data's sparkle colour
    std::unique_ptr<CCoinEffect> coin(CCoinEffect::Create(Make(0, 2, 0, false, true), 1, 1, 1));
    ASSERT_TRUE(coin->Shines(0));
    const ScreenPoint at = CoinGeometry::Target(0, 1);
    int32_t left = at.x, right = at.x - 1, frames = 0;
    while (coin->phase < coin->End() - 8) {
        RunTo(*coin, coin->phase + 8);
        bool any = false;
        for (int32_t y = at.y - 80; y < at.y + 80; ++y)
            for (int32_t x = at.x - 80; x < at.x + 80; ++x)
                if (PixelAt(x, y) == kSparkle) {
                    any = true;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        frames += any ? 1 : 0;
    }
    ASSERT_GT(frames, 0) << "no sparkle was drawn";
    // The coin's centre falls between pixels at.x - 1 and at.x.
    EXPECT_EQ(at.x - left, right + 1 - at.x) << "sparkles from " << left << " to " << right;
    EXPECT_LT(right - left, 60) << "within about a coin and a half";
}

// The die's landings play the die's own sound, the coins the coin's.
TEST_F(TossAndFusionTest, TheDieAndTheCoinsPlaySoundsOfTheirOwn)
{
    const auto files = [&] {
        std::vector<std::string> names;
        for (SoundHandle h : sounds_.Handles())
            names.push_back(SoundBank::InternalSoundTable[h & 0xFFF].name);
        sounds_.played.clear();
        return names;
    };
    std::unique_ptr<CDiceEffect> die(CDiceEffect::Create(Make(0, 2, 0, false, true), 3));
    sounds_.played.clear();
    RunTo(*die, 448);
    EXPECT_EQ(files(), (std::vector<std::string>{"dice.wav", "dice.wav"}));
    std::unique_ptr<CCoinEffect> coin(CCoinEffect::Create(Make(0, 2, 0, false, true), 1, 1, 1));
    sounds_.played.clear();
    RunTo(*coin, coin->End());
    EXPECT_EQ(files(), (std::vector<std::string>{"coin.wav"}));
}

TEST_F(TossAndFusionTest, StripsWithoutAFrameCountDrawNothingOfThem)
{
    options_.dieFrames = 0;
    options_.coinFrames = 0;
    TestSupport::DuelDataWriter(dir_.Path(), options_).WriteDiceAndCoins();
    std::unique_ptr<CDiceEffect> die(CDiceEffect::Create(Make(0, 2, 0, false, true), 4));
    std::unique_ptr<CCoinEffect> coins(CCoinEffect::Create(Make(0, 2, 0, false, true), 7, 1, 3));
    bool drewTumbling = false, drewCoin = false;
    while (die->phase < 440) {
        RunTo(*die, die->phase + 8);
        for (int y = 0; y < 600 && !drewTumbling; y += 4)
            for (int x = 0; x < 800 && !drewTumbling; x += 4)
                drewTumbling = PixelAt(x, y) != 0;
    }
    RunTo(*die, 520);
    EXPECT_FALSE(drewTumbling);
    EXPECT_EQ(PixelAt(525, 300), 0xFFFFFFu); // the faces have no strip: still shown
    while (coins->phase < coins->End() - 8) {
        RunTo(*coins, coins->phase + 8);
        for (int32_t i = 0; i < 3; ++i)
            drewCoin = drewCoin || PixelAt(CoinGeometry::Target(i, 3).x, CoinGeometry::Target(i, 3).y + 10) == 0xE0B030;
    }
    EXPECT_FALSE(drewCoin);
}

} // namespace
