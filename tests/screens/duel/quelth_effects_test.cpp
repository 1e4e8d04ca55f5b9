#include "screens/duel/quelth_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/frame_counter.h"
#include "app/task.h"
#include "core/cos_table.h"
#include "duel_screen_fixture.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "screens/duel/card_location.h"
#include "support/duel_sound_recorder.h"
#include "support/layout_writer.h"

namespace {

using CardLocation::Make;

class QuelthTest : public DuelScreenTest {
protected:
    QuelthTest()
    {
        DuelEffects::Install(&effects_);
        transition_.stage = &stage_;
    }
    ~QuelthTest() override { DuelEffects::Install(nullptr); }

    void Frame(TaskMask pass)
    {
        ++FrameCounter;
        TaskRegistry::UpdateAll(pass);
        TaskRegistry::DrawAll(&screen_, pass);
    }
    bool AnyLit()
    {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (PixelAt(x, y) != 0)
                    return true;
        return false;
    }

    CTaskHolderList effects_;
    TestSupport::SurfaceCanvasScope canvases_; // the stage's layers
    CDuelTransition transition_;
    CSceneStage stage_;
    TestSupport::DuelSoundRecorder sounds_;
};

TEST_F(QuelthTest, ASingleLetterIsBusyUntil384AndDrawnThroughIt)
{
    const DuelEffectTable::Row* row = DuelEffectTable::Find("CQuelthLetterEffect");
    ASSERT_NE(row, nullptr);
    for (TaskMask pass : {DuelEffectMask::kField, DuelEffectMask::kFullScreen}) {
        SCOPED_TRACE(pass);
        sounds_.played.clear();
        auto* letter = new CQuelthLetterEffect(2, Make(0, 7, 0, false, true), false);
        AddDuelEffect(letter);
        EXPECT_EQ(letter->mask, row->mask);
        EXPECT_EQ(letter->priority, row->priority);
        EXPECT_EQ(letter->phase, row->start);
        EXPECT_EQ(sounds_.Handles(), std::vector<SoundHandle>{DuelSound::kQuelth});
        int drawn = 0;
        int32_t lastBusy = -1000;
        while (effects_.Size() > 0 && drawn < 1000) {
            Frame(pass);
            ++drawn;
            if (IsAnyDuelEffectAlive())
                lastBusy = letter->phase;
            CTaskHolderList::PurgeAll();
        }
        EXPECT_EQ(lastBusy, 384);
        EXPECT_EQ(drawn, (384 - row->start) / row->step);
        EXPECT_EQ(sounds_.played.size(), 1u);
    }
}

TEST_F(QuelthTest, AHandLetterStandsAboveItsCardAndTheNumberIsTakenModuloFive)
{
    CQuelthLetterEffect hand(7, Make(1, 11, 3, false, true), false);
    EXPECT_EQ(hand.priority, 513 + 48);
    EXPECT_EQ(hand.n, 2);
    CQuelthLetterEffect negative(-1, Make(0, 5, 0), true);
    EXPECT_EQ(negative.n, 4);
    EXPECT_EQ(negative.phase, -4 - 72 * 4);
    EXPECT_EQ(sounds_.Handles(), (std::vector<SoundHandle>{DuelSound::kQuelth, DuelSound::kQuelthAll}));
}

// Command 6: the backdrop first, then a letter per board card; they start 18 frames apart and
// all end in the same frame, while the backdrop stays without holding anything up.
TEST_F(QuelthTest, TheFiveBoardLettersEndTogetherOverABackdropThatStays)
{
    const DuelEffectTable::Row* row = DuelEffectTable::Find("CQuelthBackdrop");
    ASSERT_NE(row, nullptr);
    auto* backdrop = new CQuelthBackdrop;
    AddDuelEffect(backdrop);
    EXPECT_TRUE(transition_.requestedDirection);
    EXPECT_EQ(backdrop->mask, row->mask);
    EXPECT_EQ(backdrop->priority, row->priority);
    CQuelthLetterEffect* letters[5];
    for (int n = 0; n < 5; ++n) {
        letters[n] = new CQuelthLetterEffect(n, Make(0, 5 + (4 - n), 0, false, true), true);
        AddDuelEffect(letters[n]);
        EXPECT_EQ(letters[n]->phase, -4 - 72 * n);
    }
    EXPECT_EQ(sounds_.Handles(), std::vector<SoundHandle>(5, DuelSound::kQuelthAll));

    int32_t lastBusy[5] = {-1000, -1000, -1000, -1000, -1000};
    int lastFrame[5] = {};
    int frame = 0;
    while (effects_.Size() > 1 && frame < 1000) {
        Frame(DuelEffectMask::kFullScreen);
        ++frame;
        for (int n = 0; n < 5; ++n) {
            if (!letters[n])
                continue;
            if (letters[n]->IsEnabled())
                lastBusy[n] = letters[n]->phase;
            if (!letters[n]->enabled) {
                lastFrame[n] = frame;
                letters[n] = nullptr; // the purge below deletes it
            }
        }
        CTaskHolderList::PurgeAll();
    }
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(lastBusy[n], 704 - 72 * n) << n;
        EXPECT_EQ(lastFrame[n], lastFrame[0]) << n;
    }
    EXPECT_EQ(lastFrame[0], (704 + 4) / 4);
    ASSERT_EQ(effects_.Size(), 1u);
    EXPECT_EQ(effects_[0].Get(), backdrop);
    EXPECT_FALSE(IsAnyDuelEffectAlive());
    for (int i = 0; i < 50; ++i)
        Frame(DuelEffectMask::kFullScreen);
    CTaskHolderList::PurgeAll();
    EXPECT_EQ(effects_.Size(), 1u);
}

TEST_F(QuelthTest, BoardLettersEndOnTheMiddleRowWhateverTheirZones)
{
    const uint16_t zones[] = {Make(0, 5, 0), Make(0, 9, 0), Make(1, 6, 0), Make(1, 2, 0, true), Make(0, 11, 1)};
    for (uint16_t zone : zones)
        for (int n = 0; n < 5; ++n) {
            SCOPED_TRACE(testing::Message() << "zone " << zone << " letter " << n);
            CQuelthLetterEffect letter(n, zone, true);
            const ScreenPoint from = DuelZone::PointWithOffset(CardLocation::Side(zone), CardLocation::Pile(zone),
                                                               CardLocation::Index(zone));
            for (int32_t t = 0; t <= 64; t += 4) {
                const ScreenPoint c = letter.Centre(t);
                EXPECT_EQ(c.x, from.x);
                EXPECT_EQ(c.y, from.y + (Sin512(8 * t) >> 13));
            }
            for (int32_t t = 256; t <= letter.EndMark() + 64; t += 4) {
                const ScreenPoint c = letter.Centre(t);
                EXPECT_EQ(c.x, 200 + 100 * n);
                EXPECT_EQ(c.y - (Sin512(8 * t) >> 13), 300);
            }
            CQuelthLetterEffect single(n, zone, false);
            EXPECT_EQ(single.Centre(200).x, from.x);
            EXPECT_EQ(single.Centre(200).y, from.y);
        }
}

// Frame counts of 0 in the levels would divide: the letter draws nothing for those pictures
// and keeps its time.
TEST_F(QuelthTest, ZeroFrameCountsDrawNothingAndKeepTheTime)
{
    TestSupport::LayoutFileWriter list;
    for (const char* name : {"quelth_light.bmp", "quelth_ring.bmp", "quelth_fill.bmp", "quelth_glyphs.bmp"})
        list.Entry(name, 24); // frames 0, offset 24
    list.Entry("quelth_texture.bmp");
    list.Write(dir_.Path() + "/data/J/duel/effect/quelth.txt");
    auto* letter = new CQuelthLetterEffect(1, Make(0, 6, 0, false, true), false);
    AddDuelEffect(letter);
    int32_t w = -1, h = -1;
    letter->work.GetSize(w, h);
    EXPECT_EQ(w, 0);
    int drawn = 0;
    bool lit = false;
    while (effects_.Size() > 0 && drawn < 1000) {
        ClearScreen();
        Frame(DuelEffectMask::kField);
        ++drawn;
        if (drawn % 8 == 0)
            lit = lit || AnyLit();
        CTaskHolderList::PurgeAll();
    }
    EXPECT_FALSE(lit);
    EXPECT_EQ(drawn, 97);
}

// A glyph strip with fewer frames than the letter's number has no glyph for it: the light and
// the ring are drawn, the glyph is not.
TEST_F(QuelthTest, ALetterPastTheGlyphStripDrawsNoGlyph)
{
    for (int frames : {5, 3}) {
        SCOPED_TRACE(frames);
        TestSupport::LayoutFileWriter list;
        list.Entry("quelth_light.bmp", 4008).Entry("quelth_ring.bmp", 5004).Entry("quelth_fill.bmp", 4000);
        list.Entry("quelth_glyphs.bmp", frames * 1000 + 44).Entry("quelth_texture.bmp");
        list.Write(dir_.Path() + "/data/J/duel/effect/quelth.txt");
        // Glyph 4 (the digit 5) would take the fifth frame.
        CQuelthLetterEffect letter(4, Make(0, 6, 0, false, true), false);
        while (letter.phase < 240) {
            ClearScreen();
            letter.Draw(&screen_);
        }
        const ScreenPoint c = letter.Centre(letter.phase);
        // The glyph's texture bands are saturated colours the light and the ring never use.
        int texture = 0;
        for (int y = c.y - 60; y < c.y + 60; ++y)
            for (int x = c.x - 20; x < c.x + 20; ++x) {
                const uint32_t p = PixelAt(x, y);
                texture += p == 0xFF4040 || p == 0xFFC040 || p == 0x40FF80 || p == 0x4080FF;
            }
        EXPECT_EQ(texture > 0, frames == 5);
    }
}

} // namespace
