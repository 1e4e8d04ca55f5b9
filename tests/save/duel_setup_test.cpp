#include "save_fixture.h"

#include "duel/rules/state/random.h"

namespace {

using TestSupport::DeckFileBytes;

class DuelSetupTest : public SaveTest {
protected:
    void SetUp() override { OwnAll(3); }

    // A legal 40-card "deck.vdc" and an opponent deck.
    void PutDecks()
    {
        std::vector<uint16_t> main;
        for (int i = 0; i < 40; ++i)
            main.push_back(static_cast<uint16_t>(100 + i / 2));
        Put("deck.vdc", DeckFileBytes({main, {}, {}}));
        Put("cpu.vdc", DeckFileBytes({{300, 301, 302}, {14}, {}}));
    }
};

TEST_F(DuelSetupTest, MatchResults)
{
    struct Case {
        const char* games; // W, L, D per game
        int lastAfterEach[3];
    } cases[] = {
        {"WW", {0, 1}},     {"LL", {0, 2}}, {"WLD", {0, 0, 3}}, {"WLW", {0, 0, 1}},
        {"LDL", {0, 0, 2}}, {"LD", {0, 0}}, {"DDD", {0, 0, 3}}, {"DWW", {0, 0, 1}},
    };
    for (const Case& c : cases) {
        DuelSetupKind() = kSetupMatch;
        CurrentMatch() = {{0, 0, 0}, 1};
        SetLastDuelResult(0);
        for (std::size_t g = 0; c.games[g]; ++g) {
            if (g > 0)
                PrepareDuel(kSetupNextGame, nullptr);
            const int r = c.games[g] == 'W' ? 1 : c.games[g] == 'L' ? 2 : 3;
            RecordDuelResultFwd(r);
            EXPECT_EQ(CurrentMatch().gameResults[g], r) << c.games;
            EXPECT_EQ(CurrentMatch().gameNumber, g + 1) << c.games;
            EXPECT_EQ(GetLastDuelResult(), c.lastAfterEach[g]) << c.games << " game " << g + 1;
        }
    }
}

TEST_F(DuelSetupTest, OnlyCountedKindsKeepResults)
{
    for (int kind = 0; kind < 8; ++kind) {
        DuelSetupKind() = kind;
        CurrentMatch() = {{0, 0, 0}, 1};
        SetLastDuelResult(0);
        RecordDuelResult(2);
        const bool counted = kind == 0 || kind == 1 || kind == 3;
        EXPECT_EQ(IsResultCountedKind(), counted ? 1 : 0);
        EXPECT_EQ(CurrentMatch().gameResults[0], counted ? 2 : 0) << kind;
        EXPECT_EQ(GetLastDuelResult(), kind == 0 || kind == 3 ? 2 : 0) << kind;
    }
}

// However often the next game is asked for, the results stay within their three bytes.
TEST_F(DuelSetupTest, TheGameNumberNeverPassesThree)
{
    DuelSetupKind() = kSetupMatch;
    CurrentMatch() = {{0, 0, 0}, 1};
    for (int i = 0; i < 5; ++i) {
        PrepareDuel(kSetupNextGame, nullptr);
        RecordDuelResult(3);
    }
    EXPECT_EQ(CurrentMatch().gameNumber, 3);
    EXPECT_EQ(CurrentMatch().gameResults[2], 3);
    CurrentMatch().gameNumber = 200; // even when someone else wrote it
    RecordDuelResult(1);
    EXPECT_EQ(CurrentMatch().gameResults[2], 1);
}

TEST_F(DuelSetupTest, KindAccessors)
{
    const struct {
        int kind, match, lan, k5or7, k6;
    } cases[] = {{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {3, 0, 1, 0, 0}, {4, 0, 0, 0, 0},
                 {5, 0, 0, 1, 0}, {6, 0, 0, 0, 1}, {7, 0, 0, 1, 0}};
    for (const auto& c : cases) {
        DuelSetupKind() = c.kind;
        EXPECT_EQ(IsMatchDuel(), c.match) << c.kind;
        EXPECT_EQ(IsLanDuel(), c.lan) << c.kind;
        EXPECT_EQ(IsDuelKind5Or7(), c.k5or7) << c.kind;
        EXPECT_EQ(IsDuelKind6(), c.k6) << c.kind;
    }
}

TEST_F(DuelSetupTest, OpponentDeckPathByLevelSeriesAndGenerator)
{
    struct Case {
        uint8_t level, series;
        std::vector<std::string> choices; // indexed by the draw modulo their number
    } cases[] = {
        {0, 0, {"CPU_000", "CPU_001", "CPU_002", "CPU_003", "CPU_004"}},
        {2, 0, {"CPU_003", "CPU_004", "CPU_010", "CPU_011", "CPU_012"}},
        {3, 0, {"CPU_010", "CPU_011", "CPU_012", "CPU_013", "CPU_014"}},
        {4, 0, {"CPU_013", "CPU_014", "CPU_015", "CPU_020", "CPU_021"}},
        {5, 0, {"CPU_020", "CPU_021", "CPU_022", "CPU_023", "CPU_024"}},
        {6, 0, {"CPU_023", "CPU_024", "CPU_025", "CPU_026", "CPU_027"}},
        {7, 0, {"CPU_025", "CPU_026", "CPU_027", "CPU_028", "CPU_029"}},
        {100, 0, {"CPU_025", "CPU_026", "CPU_027", "CPU_028", "CPU_029"}},
        {255, 0, {"CPU_000", "CPU_001", "CPU_002", "CPU_003", "CPU_004"}}, // -1: the easiest, not the hardest
        {1, 1, {"FUL_MOSS", "FUL_REED", "FUL_FERN"}},                      // 1 + 2 = 3
        {255, 1, {"FUL_MOSS", "FUL_REED", "FUL_FERN"}},                    // -1 + 2, clamped to 3
        {0, 1, {"FUL_MOSS", "FUL_REED", "FUL_FERN"}},                      // 2, clamped to 3
        {8, 1, {"FUL_ONYX", "FUL_ZEAL", "FUL_QUAY", "FUL_JADE", "FUL_APEX", "FUL_MAST"}}, // 10 -> 9
        {2, 1, {"FUL_TIDE", "FUL_GALE", "FUL_DUNE", "FUL_SLAT", "FUL_BRIM", "FUL_KELP", "FUL_WAKE"}},
        {3, 1, {"FUL_HAZE", "FUL_CRAG", "FUL_SILT", "FUL_FROE", "FUL_MIRE", "FUL_LOAM"}},
        {4, 1, {"FUL_VEIL", "FUL_TORC", "FUL_RIME", "FUL_GLEN", "FUL_SKEW", "FUL_HELM", "FUL_SLEW"}},
        {3, 2, {"FUL_SPUR", "FUL_FORD", "FUL_WISP", "FUL_BALE", "FUL_GYRE", "FUL_LODE"}}, // 3 + 4 = 7
        {6, 1, {"FUL_KILN", "FUL_WRAX", "FUL_VANE", "FUL_NOOK", "FUL_TARN", "FUL_SPAR"}},
    };
    for (const Case& c : cases) {
        GlobalSaveBlock().RivalLevel = c.level;
        GlobalSaveBlock().EarlierEditionsOption = c.series;
        for (uint32_t seed : {1u, 2u, 3u, 4357u}) {
            CRandom random, reference;
            random.Seed(seed);
            reference.Seed(seed);
            for (int draw = 0; draw < 4; ++draw) {
                const std::string expected = "data/J/file/" + c.choices[reference.Next() % c.choices.size()] + ".vdc";
                EXPECT_EQ(ChooseOpponentDeckPath(random), expected) << int(c.level) << "/" << int(c.series);
            }
        }
    }
}

TEST_F(DuelSetupTest, DuelMusicByLifePoints)
{
    std::vector<std::pair<uint32_t, int>> played;
    SaveHooks::SetSoundPlay([&](uint32_t cue, int arg) { played.emplace_back(cue, arg); });
    struct Case {
        int localSide, localLife, otherLife, kind;
        uint32_t cue;
    } cases[] = {
        // The sound bank knows the cues by number, so the rows give the numbers.
        {0, 8000, 11000, 0, 0x20000008}, // opponent far ahead
        {0, 8000, 10999, 0, 0x20000004}, // single duel
        {1, 8000, 10999, 1, 0x20000005}, // match
        {1, 3000, 0, 3, 0x20000007},     // player far ahead
        {1, 2999, 0, 3, 0x20000006},     // LAN duel
        {0, 100, 5000, 3, 0x20000008},   {0, 8000, 8000, 7, 0x20000004},
    };
    for (const Case& c : cases) {
        played.clear();
        DuelSetupKind() = c.kind;
        Duel().mode = static_cast<uint16_t>(0x100 | c.localSide);
        Duel().players[c.localSide].lifePoints = static_cast<uint16_t>(c.localLife);
        Duel().players[c.localSide ^ 1].lifePoints = static_cast<uint16_t>(c.otherLife);
        PlayDuelMusicByLife();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].first, c.cue) << c.localLife << " " << c.otherLife;
        EXPECT_EQ(played[0].second, 15);
    }
}

TEST_F(DuelSetupTest, SingleDuelsAndMatchesReadBothDecks)
{
    PutDecks();
    for (int kind : {kSetupSingle, kSetupMatch}) {
        record_.AppendCommand({1, 2, 3, 4});
        CurrentMatch() = {{1, 2, 0}, 3};
        DuelSetup() = {1000, 0, 1, 0};
        EXPECT_EQ(PrepareDuel(kind, Path("cpu.vdc").c_str()), 0);
        EXPECT_EQ(DuelSetupKind(), kind);
        EXPECT_EQ(DuelSetup().recordVersion, 1300);
        EXPECT_EQ(DuelSetup().localSide, 1);
        EXPECT_EQ(DuelSetup().firstPlayer, 1); // set by the screen that picks it, not here
        EXPECT_EQ(DuelSetup().duelSeed, kClock);
        EXPECT_EQ(DeckSlot(0).mainCount, 40);
        EXPECT_EQ(Entries(DeckSlot(1).main, DeckSlot(1).mainCount), (std::vector<uint16_t>{300, 301, 302}));
        EXPECT_TRUE(record_.Commands().empty());
        EXPECT_EQ(CurrentMatch().gameNumber, 1);
        EXPECT_EQ(CurrentMatch().gameResults[0] + CurrentMatch().gameResults[1], 0);
    }
}

TEST_F(DuelSetupTest, FailedDeckReadsAreReportedInTheirOrder)
{
    // A bad "deck.vdc" stops preparation at once ...
    Put("deck.vdc", DeckFileBytes({{100}, {}, {}}));
    Put("cpu.vdc", DeckFileBytes({{300}, {}, {}}));
    DuelSetup().duelSeed = 5;
    EXPECT_EQ(PrepareDuel(kSetupSingle, Path("cpu.vdc").c_str()), kDeckBreaksRules);
    EXPECT_EQ(DuelSetup().duelSeed, 5u);
    EXPECT_EQ(DeckSlot(1).mainCount, 0);
    // ... a missing opponent deck only after the set-up is complete.
    PutDecks();
    EXPECT_EQ(PrepareDuel(kSetupSingle, Path("none.vdc").c_str()), 1);
    EXPECT_EQ(DuelSetup().duelSeed, kClock);
    EXPECT_EQ(DuelSetup().localSide, 1);
}

TEST_F(DuelSetupTest, NextGameKeepsDecksAndFirstPlayer)
{
    PutDecks();
    ASSERT_EQ(PrepareDuel(kSetupMatch, Path("cpu.vdc").c_str()), 0);
    const DeckList own = DeckSlot(0), other = DeckSlot(1);
    DuelSetup().firstPlayer = 0;
    record_.AppendCommand({1, 2, 3, 4});
    SaveHooks::SetCalendarClock([] { return 99u; });
    EXPECT_EQ(PrepareDuel(kSetupNextGame, nullptr), 0);
    EXPECT_EQ(DuelSetupKind(), kSetupMatch);
    EXPECT_EQ(CurrentMatch().gameNumber, 2);
    EXPECT_TRUE(SameDeck(DeckSlot(0), own));
    EXPECT_TRUE(SameDeck(DeckSlot(1), other));
    EXPECT_EQ(DuelSetup().firstPlayer, 0);
    EXPECT_EQ(DuelSetup().duelSeed, 99u);
    EXPECT_TRUE(record_.Commands().empty());
}

TEST_F(DuelSetupTest, LanDuelsTakeTheSideFromTheHostRole)
{
    PutDecks();
    for (int host : {0, 1}) {
        SaveHooks::SetLanIsHost([host] { return host; });
        EXPECT_EQ(PrepareDuel(kSetupLan, nullptr), 0);
        EXPECT_EQ(DuelSetup().localSide, host);
        EXPECT_EQ(GetDuelSeed(), kClock);
        SetDuelSeed(4242); // the guest takes the host's seed later
        EXPECT_EQ(GetDuelSeed(), 4242u);
    }
    // With a trunk's collection in use "deck.vdc" is neither read nor checked.
    Put("trunk/trunk.vdt", TestSupport::TrunkFileBytes(TestSupport::SaveImage().Seal(), nullptr));
    ASSERT_EQ(record_.LoadTrunk(Path("trunk")), 0);
    Put("deck.vdc", "broken");
    EXPECT_EQ(PrepareDuel(kSetupLan, nullptr), 0);
    EXPECT_EQ(Get("deck.vdc"), "broken");
}

TEST_F(DuelSetupTest, ReplayKindsLoadTheWholeDuel)
{
    TestSupport::ReplaySpec spec;
    spec.localSide = 1;
    spec.firstPlayer = 1;
    spec.seed = 777;
    spec.side0 = {{300}, {}, {}};
    spec.side1 = {{100, 101}, {}, {}};
    spec.commandWords = {5, 6, 7, 8};
    Put("lesson.vdr", TestSupport::ReplayFileBytes(spec));
    for (int kind : {kSetupReplay, kSetupReplay5, kSetupTutorial}) {
        DeckSlot(0) = DeckSlot(1) = DeckList{};
        EXPECT_EQ(PrepareDuel(kind, Path("lesson.vdr").c_str()), 0);
        EXPECT_EQ(DuelSetupKind(), kind);
        EXPECT_EQ(GetDuelSeed(), 777u);
        EXPECT_EQ(Entries(DeckSlot(0).main, DeckSlot(0).mainCount), (std::vector<uint16_t>{100, 101}));
        EXPECT_EQ(record_.Commands(), (std::vector<DuelLogEntry>{{5, 6, 7, 8}}));
    }
    spec.version = 1301;
    Put("new.vdr", TestSupport::ReplayFileBytes(spec));
    EXPECT_EQ(PrepareDuel(kSetupReplay, Path("new.vdr").c_str()), kReplayNewerVersion);
    EXPECT_EQ(GetRecordVersion(), 1301);
}

TEST_F(DuelSetupTest, DemonstrationsPickDecksSidesAndFirstPlayer)
{
    Put("data/J/file/CPU_000.vdc", DeckFileBytes({{400, 401}, {}, {}}));
    for (int n : {1, 2, 3, 4})
        Put("data/J/file/CPU_00" + std::to_string(n) + ".vdc", DeckFileBytes({{400, 401}, {}, {}}));
    Put("cpu.vdc", DeckFileBytes({{300}, {}, {}}));
    SharedRandom().Seed(5);
    Random::Srand(31);
    Lcg reference{31};
    // Scaled draws below 2 at this record version.
    auto below2 = [&] { return std::min(reference.Next() * 2 / Lcg::kMax, 1); };
    const int expectedSide = below2();
    const int expectedFirst = below2();
    DuelSetup().firstPlayer = 9;
    EXPECT_EQ(PrepareDuel(kSetupCpuVsCpu, Path("cpu.vdc").c_str()), 0);
    EXPECT_EQ(Entries(DeckSlot(0).main, DeckSlot(0).mainCount), (std::vector<uint16_t>{400, 401}));
    EXPECT_EQ(Entries(DeckSlot(1).main, DeckSlot(1).mainCount), (std::vector<uint16_t>{300}));
    EXPECT_EQ(DuelSetup().localSide, expectedSide);
    EXPECT_EQ(DuelSetup().firstPlayer, expectedFirst);
    EXPECT_EQ(PrepareDuel(kSetupCpuVsCpu, Path("none.vdc").c_str()), 1);
    EXPECT_EQ(PrepareDuel(8, nullptr), 0); // unknown kinds do nothing more
    EXPECT_EQ(DuelSetupKind(), 8);
}

} // namespace
