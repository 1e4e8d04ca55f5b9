#include "save_fixture.h"

#include <memory>

#include "duel/rules/links/duel_links.h"
#include "duel/rules/log/duel_log.h"

namespace {

using RulesLinksTest = SaveTest;

// The rules' command log appends to the saves' record and replay playback walks that same
// record: what a live duel pushed is what a replay feeds back.
TEST_F(RulesLinksTest, TheCommandLogRecordsIntoTheSavesRecord)
{
    ASSERT_EQ(&DuelRecordLink::Get(), static_cast<IDuelRecord*>(&record_));
    // Index 15 has id 2014 (0x7DE): the record keeps the converted word.
    ASSERT_EQ(DuelLog::Push(101, 0x100F, 7, 9), 0);
    DuelLog::PushRemote(0x8002, 1, 2, 3);
    const std::vector<DuelLogEntry> recorded = {{101, 0x17DE, 7, 9}, {0x8002, 1, 2, 3}};
    EXPECT_EQ(record_.Commands(), recorded);

    Duel().ClearRecords();
    Duel().mode = kModeReplay;
    record_.NextCommand();
    record_.Rewind();
    DuelReplay::FeedCommands(1);
    ASSERT_EQ(Duel().commandQueue.count, 2);
    EXPECT_EQ(Duel().commandQueue.entries[0], recorded[0]);
    EXPECT_EQ(Duel().commandQueue.entries[1], recorded[1]);
    EXPECT_NE(Duel().mode & kModeRecordEnded, 0);
    EXPECT_EQ(record_.Commands().size(), 2u); // playback appends nothing
}

// A record built later takes both links over, in front of the fixture's record, and stays in
// front when a record between them ends first; its end publishes the fixture's record again,
// with the saves still behind the rules, as a test or tool that runs the generator inside the
// game's process needs.
TEST_F(RulesLinksTest, TheLinksReturnToTheOuterRecord)
{
    DuelSetup().recordVersion = 1000; // the built-in save link answers 1300
    auto older = std::make_unique<CDuelRecord>();
    auto newer = std::make_unique<CDuelRecord>();
    older.reset();
    EXPECT_EQ(GetDuelRecord(), newer.get());
    EXPECT_EQ(&DuelRecordLink::Get(), static_cast<IDuelRecord*>(newer.get()));
    EXPECT_EQ(GetRecordVersion(), 1000);
    newer.reset();
    EXPECT_EQ(GetDuelRecord(), &record_);
    EXPECT_EQ(&DuelRecordLink::Get(), static_cast<IDuelRecord*>(&record_));
    EXPECT_EQ(GetRecordVersion(), 1000);
}

// The end of the only record gives the rules back their built-in defaults.
TEST(RulesLinksAlone, TheLastRecordsEndRestoresTheDefaults)
{
    const DuelSetupValues saved = DuelSetup();
    DuelSetup().recordVersion = 1000;
    auto record = std::make_unique<CDuelRecord>();
    ASSERT_EQ(GetRecordVersion(), 1000);
    const IDuelRecord* ended = record.get();
    record.reset();
    EXPECT_EQ(GetDuelRecord(), nullptr);
    EXPECT_NE(&DuelRecordLink::Get(), ended);
    EXPECT_EQ(GetRecordVersion(), 1300);
    DuelSetup() = saved;
}

// The set-up kind, the LAN question and the results the duel engine reports all reach the
// duel set-up through the save link.
TEST_F(RulesLinksTest, TheSetUpAndTheResultsAreTheSavesOwn)
{
    IDuelSaveLink& link = SaveLink::Get();
    for (int kind = kSetupSingle; kind <= kSetupCpuVsCpu; ++kind) {
        DuelSetupKind() = kind;
        EXPECT_EQ(link.DuelSetupKind(), kind);
        EXPECT_EQ(link.IsLanDuel(), kind == kSetupLan ? 1 : 0) << kind;
    }
    DuelSetupKind() = kSetupMatch;
    link.RecordDuelResultFwd(2);
    EXPECT_EQ(CurrentMatch().gameResults[0], 2);
    EXPECT_EQ(GetLastDuelResult(), 0); // the match goes on
    DuelSetupKind() = kSetupSingle;
    link.RecordDuelResultFwd(1);
    EXPECT_EQ(GetLastDuelResult(), 1);
}

} // namespace
