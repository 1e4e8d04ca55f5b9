// Pictures decoded by the frames of a whole duel: a duel of two computers recorded headless and
// replayed by the duel scene, with a card no deck holds announced after the first turn, in the
// data's bitmap and vlm forms. Everything the duel shows is decoded as the scene is made or as
// a command names it; after the first frame no frame decodes a picture but the one that takes
// the announcement.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "gfx/surface_store.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/duel/duel_scene.h"
#include "support/base_folder_scope.h"
#include "support/cvc_duels.h"
#include "support/duel_data_writer.h"
#include "support/file_open_recorder.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using TestSupport::CvcCards;
using TestSupport::CvcSetup;
using TestSupport::DuelDataOptions;
using TestSupport::DuelDataWriter;
using TestSupport::SaveLinkStub;

// A frame that decoded pictures: its number, the command it presented and how many.
struct DecodingFrame {
    int frame;
    int command;
    uint64_t decodes;
};

std::string Describe(const std::vector<DecodingFrame>& frames)
{
    std::string out;
    for (const DecodingFrame& f : frames)
        out += "frame " + std::to_string(f.frame) + " command " + std::to_string(f.command) + ": " +
               std::to_string(f.decodes) + "\n";
    return out;
}

class DuelFrameDecodes : public ::testing::TestWithParam<bool> {
protected:
    DuelFrameDecodes()
    {
        BlendTables::EnsureBlendTables();
        Effects::Install();
        Cpu::Install();
        setup_ = TestSupport::CvcSetupOf(TestSupport::kCvcCases[0]);
        recorded_ = TestSupport::RunCvcDuel(cards_, save_, setup_);
        named_ = CardNoDeckHolds();
        // Faces for every card of the decks and the named one, small to keep the files few.
        DuelDataOptions options;
        options.vlm = GetParam();
        options.cardCount = named_ + 1;
        for (const DeckList& deck : save_.decks)
            for (int i = 0; i < deck.mainCount; ++i)
                options.cardCount = std::max<int32_t>(options.cardCount, (deck.main[i] & 0xFFF) + 1);
        DuelDataWriter(dir_.Path(), options).WriteAll();
        base_ = std::make_unique<TestSupport::BaseFolderScope>(dir_.Path());
        screen_.Recreate(800, 600, false);
    }
    ~DuelFrameDecodes() override
    {
        Cpu::Uninstall();
        Effects::Uninstall();
        DuelSetupKind() = 0;
    }

    // A plain monster of the database that neither deck holds.
    uint16_t CardNoDeckHolds() const
    {
        for (int n = 99; n >= 0; --n) {
            const uint16_t card = cards_.Plain(n);
            bool held = false;
            for (const DeckList& deck : save_.decks) {
                held = held || std::count(deck.main, deck.main + deck.mainCount, card) > 0;
                held = held || std::count(deck.extra, deck.extra + deck.extraCount, card) > 0;
            }
            if (!held)
                return card;
        }
        return 0;
    }

    // The record with the named card announced after the first turn change.
    std::vector<DuelLogEntry> RecordWithAnnouncement() const
    {
        std::vector<DuelLogEntry> record = recorded_.record;
        const auto turn = std::find_if(record.begin(), record.end(),
                                       [](const DuelLogEntry& e) { return (e.code & 0xFFF) == CmdTurnChange; });
        if (turn != record.end())
            record.insert(turn + 1, DuelLogEntry{CmdAnnounceCard, CardIdFromIndex(named_), 1, 0});
        return record;
    }

    // Replays the duel through the scene, calling `made` once the scene is made; the frames
    // after the first that decoded pictures.
    std::vector<DecodingFrame> Replay(int& announcedAt, const std::function<void()>& made = {})
    {
        save_.setupKind = kSetupReplay;
        DuelSetupKind() = kSetupReplay;
        DuelSetup() = {1300, 0, setup_.firstPlayer, static_cast<uint32_t>(setup_.seed)};
        TestSupport::DuelRecordStub record;
        record.commands = RecordWithAnnouncement();
        FrameCounter = 0;
        CSceneStage stage;
        CDuelScene scene(DuelSceneShell{&stage, nullptr, nullptr, nullptr});
        scene.Enter();
        if (made)
            made();
        std::vector<DecodingFrame> decoding;
        announcedAt = -1;
        for (int frame = 0; frame < 100000; ++frame) {
            const uint64_t before = SurfaceStore::Decodes();
            const bool taking = !DuelProgress::Busy(Duel());
            const int r = scene.FrameResult(&screen_);
            ++FrameCounter;
            const int command = Duel().currentCommand.code & 0xFFF;
            if (taking && command == CmdAnnounceCard && announcedAt < 0)
                announcedAt = frame;
            if (frame > 0 && SurfaceStore::Decodes() != before)
                decoding.push_back({frame, command, SurfaceStore::Decodes() - before});
            if (r != 0)
                break;
        }
        return decoding;
    }

    TestSupport::TempDir dir_;
    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    TestSupport::SurfaceCanvasScope layers_;
    std::unique_ptr<TestSupport::BaseFolderScope> base_;
    CvcCards cards_;
    SaveLinkStub save_;
    CvcSetup setup_;
    TestSupport::HeadlessDuelRunner::Outcome recorded_;
    uint16_t named_ = 0;
    CSurface screen_;
};

TEST_P(DuelFrameDecodes, NoFrameAfterTheFirstDecodesButTheOneTakingTheAnnouncement)
{
    ASSERT_NE(named_, 0);
    int announcedAt = -1;
    const std::vector<DecodingFrame> decoding = Replay(announcedAt);
    ASSERT_GT(announcedAt, 0) << "the announcement was presented";
    std::vector<DecodingFrame> others;
    for (const DecodingFrame& f : decoding)
        if (f.frame != announcedAt)
            others.push_back(f);
    EXPECT_TRUE(others.empty()) << Describe(others);
    ASSERT_FALSE(decoding.empty()) << "the named card's faces are decoded as its command is taken";
    EXPECT_EQ(decoding.front().frame, announcedAt);
}

// The files a duel reads or looks for in vain: each layout file is read once however often the
// effects that load it start, and a file that is not there is not looked for again in a frame
// once the scene's read-ahead looked for it. Archives are looked for beside every file that is
// not there, and are left out.
TEST_P(DuelFrameDecodes, NothingReadAsTheSceneIsMadeIsReadOrLookedForAgain)
{
    const TestSupport::FileOpenRecorder opens;
    std::size_t made = 0;
    int announcedAt = -1;
    Replay(announcedAt, [&] { made = opens.Records().size(); });
    const std::vector<TestSupport::FileOpenRecord> records = opens.Records();
    ASSERT_GT(made, 0u);
    const auto counted = [](const TestSupport::FileOpenRecord& r) {
        return !r.write && !r.path.ends_with(".dat") && (r.path.ends_with(".txt") || !r.opened);
    };
    std::map<std::string, int> ahead, inFrames;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (counted(records[i]))
            ++(i < made ? ahead : inFrames)[records[i].path];
    std::string again;
    for (const auto& [path, count] : inFrames)
        if (ahead.count(path) || (path.ends_with(".txt") && count > 1))
            again += path + ": " + std::to_string(count) + "\n";
    EXPECT_EQ(again, "");
    EXPECT_EQ(ahead["data/J/duel/effect/summon.txt"], 1) << "an effect the duel starts again and again";
    const std::string strip = std::string("duel/font/unused6.") + (GetParam() ? "vlm" : "bmp");
    EXPECT_GT(ahead["data/J/" + strip], 0) << "a number strip the data lack, read ahead";
}

INSTANTIATE_TEST_SUITE_P(DataForms, DuelFrameDecodes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Vlm") : std::string("Bitmap"); });

} // namespace
