// Computer-against-computer duels, headless, over a fixed table of seeds and deck pairs,
// beside replays of the same duel records through the headless presentation in the same run:
// "duels_per_second" per core, and "replay_ratio", how many replays take as long as one duel.
// Once a run, the runner's duels beside the same duels run by the engine alone (the summary's
// "engine alone" line; the goal is a ratio of 1/1.2 or more).
// Then single decisions on a busy board, each restored from a snapshot before the call,
// beside the plain copy that restores it: "copy_ratio" is how many copies take as long as
// restore and decision together, and "allocations" counts the heap allocations per call,
// which should stay 0.
#include <benchmark/benchmark.h>

#include "../allocation_count.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "bench_summary.h"
#include "duel/cpu/cpu.h"
#include "duel/cpu/turn.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/state/duel_state.h"
#include "support/cvc_duels.h"
#include "support/duel_playback_stubs.h"
#include "support/synthetic_cards.h"

namespace {

using namespace TestSupport;
using Clock = std::chrono::steady_clock;

constexpr int kSetupComputers = 7; // the saves' set-up kind of a duel of two computers

// The installed effects and computer, the database and the saves' stand-in for every run.
struct World {
    SaveLinkStub save;
    CvcCards cards;
    World()
    {
        Effects::Install();
        Cpu::Install();
    }
    ~World()
    {
        Cpu::Uninstall();
        Effects::Uninstall();
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

// One duel of the table's case i; its record.
std::vector<DuelLogEntry> PlayDuel(size_t i)
{
    World& w = TheWorld();
    return RunCvcDuel(w.cards, w.save, CvcSetupOf(kCvcCases[i % std::size(kCvcCases)])).record;
}

// The same duel without the runner: the headless screen and the record, and one engine update a
// frame until the engine stops, with no caps, stall test or board digests; its command count.
size_t EngineAloneDuel(size_t i)
{
    World& w = TheWorld();
    const CvcSetup setup = CvcSetupOf(kCvcCases[i % std::size(kCvcCases)]);
    w.save.decks[0] = MakeCvcDeck(w.cards, setup.decks[0]);
    w.save.decks[1] = MakeCvcDeck(w.cards, setup.decks[1]);
    const int kind = w.save.setupKind;
    w.save.setupKind = kSetupComputers;
    HeadlessScreenScope screen;
    DuelRecordStub record;
    const HeadlessDuelRunner::Setup s = CvcRunnerSetup(setup);
    DuelEngine::Init(s.localSide, s.firstPlayer, s.seed);
    while (DuelEngine::Update() == 0) {
    }
    w.save.setupKind = kind;
    return record.commands.size();
}

// The record of case i played back as a replay, as the replay tests do.
void ReplayDuel(size_t i, const std::vector<DuelLogEntry>& record)
{
    World& w = TheWorld();
    const int kind = w.save.setupKind;
    w.save.setupKind = 4;
    HeadlessDuelRunner runner;
    runner.Record().commands = record;
    benchmark::DoNotOptimize(runner.RunDuel(CvcRunnerSetup(CvcSetupOf(kCvcCases[i % std::size(kCvcCases)]))).frames);
    w.save.setupKind = kind;
}

// FNV-1a over every command of the records: printed with the figures, so that two runs (before
// and after a change to the engine) show whether they timed the same duels.
uint64_t RecordsFingerprint(const std::vector<std::vector<DuelLogEntry>>& records)
{
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](uint16_t word) {
        for (int shift = 0; shift < 16; shift += 8) {
            h ^= word >> shift & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (const std::vector<DuelLogEntry>& record : records)
        for (const DuelLogEntry& e : record)
            for (uint16_t word : {e.code, e.a, e.b, e.c})
                mix(word);
    return h;
}

// The runner's duels against the same duels run by the engine alone, timed in turn three
// times: what the runner's caps, stall test and digests add. The engine alone must log the
// runner's records, or it timed other duels.
void CompareWithTheEngineAlone(const std::vector<std::vector<DuelLogEntry>>& records)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (EngineAloneDuel(i) != records[i].size())
            std::printf("the engine alone played another duel for case %zu\n", i);
    size_t runner = 0, alone = 0;
    const BenchSummary::PairTimes t =
        BenchSummary::TimePair([&] { benchmark::DoNotOptimize(PlayDuel(runner++).size()); },
                               [&] { benchmark::DoNotOptimize(EngineAloneDuel(alone++)); }, 0.2);
    BenchSummary::Add({"Computer duel (runner)", "whole duel", t.ours, "engine alone", t.anchor});
}

void BM_ComputerDuels(benchmark::State& state)
{
    std::vector<std::vector<DuelLogEntry>> records;
    size_t commands = 0;
    for (size_t i = 0; i < std::size(kCvcCases); ++i) {
        records.push_back(PlayDuel(i));
        commands += records.back().size();
    }
    static bool once = false; // the library runs this function more than once
    if (!std::exchange(once, true)) {
        std::printf("duel records: %zu duels, %zu commands, fingerprint %016llx\n", records.size(), commands,
                    static_cast<unsigned long long>(RecordsFingerprint(records)));
        CompareWithTheEngineAlone(records);
    }
    // Processor time: the machine is often shared, and wall-clock time would count other
    // programs' turns too.
    const auto since = [](std::clock_t start) { return double(std::clock() - start) / CLOCKS_PER_SEC; };
    size_t n = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayDuel(n++).size());
    const double duelSeconds = since(start);
    const std::clock_t replayStart = std::clock();
    for (size_t i = 0; i < n; ++i)
        ReplayDuel(i, records[i % records.size()]);
    const double replaySeconds = since(replayStart);
    state.counters["duels_per_second"] = static_cast<double>(n) / duelSeconds;
    state.counters["replay_ratio"] = duelSeconds / replaySeconds;
    BenchSummary::Add(
        {"Computer duel", "whole duel", duelSeconds / double(n), "its replay", replaySeconds / double(n)});
}

// A busy board in side 0's main phase: five monsters and two set cards a side, a hand of
// six, the walkers' cards among them; and the opponent's spell on the chain.
struct BusyBoard {
    std::unique_ptr<DuelState> snapshot = std::make_unique<DuelState>();
    ChainLink opponentLink{};

    BusyBoard()
    {
        World& w = TheWorld();
        DuelState& d = Duel();
        d.ClearRecords();
        d.mode = kModeComputerSidesBits;
        d.turnCounter = 6;
        d.turnState = 2 << 1;
        d.Player(0).lifePoints = d.Player(1).lifePoints = 8000;
        Board board(d);
        for (int z = 0; z < 5; ++z) {
            board.Monster(0, z, w.cards.Plain(10 + z), z != 4, z == 4);
            board.Monster(1, z, w.cards.Plain(30 + z), z % 2 == 0, z % 2 == 0);
            d.Slot(0, z).flags &= ~kZonePositionLocked;
            d.Slot(1, z).flags &= ~kZonePositionLocked;
        }
        for (uint16_t id : {1203, 1214})
            board.SpellTrap(0, 5 + id % 3, w.cards.IndexOf(id), false);
        for (uint16_t id : {1029, 1147})
            board.SpellTrap(1, 5 + id % 3, w.cards.IndexOf(id), false);
        for (uint16_t id : {345, 1010, 300, 1315, 1600, 1601})
            board.ToPile(0, kPileHand, w.cards.IndexOf(id));
        d.ai = AiState{};
        d.ai.stepIndex = 1;
        const CardEntry spell = board.SpellTrap(1, 9, w.cards.IndexOf(1008), true);
        opponentLink.word[0] = CardIndexOf(spell);
        opponentLink.word[1] = static_cast<uint16_t>(1 | 9 << 1);
        opponentLink.word[2] = static_cast<uint16_t>(CardUidOf(spell) << 5);
        *snapshot = d;
    }

    static constexpr uint16_t kModeComputerSidesBits = 3u << 1;
};

BusyBoard& Busy()
{
    static BusyBoard board;
    return board;
}

template <typename Decision>
void MeasureDecision(benchmark::State& state, Decision decision)
{
    BusyBoard& b = Busy();
    DuelState& d = Duel();
    const long before = BenchAllocations::count.load();
    const auto start = Clock::now();
    for (auto _ : state) {
        d = *b.snapshot;
        benchmark::DoNotOptimize(decision(b));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["allocations"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
    state.counters["copy_ratio"] =
        BenchAllocations::StateCopiesPerSecond() / (static_cast<double>(state.iterations()) / seconds);
}

void BM_MainPhaseStep(benchmark::State& state)
{
    MeasureDecision(state, [](BusyBoard&) { return Ai::MainPhaseStep(); });
}

void BM_AnswerChainLink(benchmark::State& state)
{
    MeasureDecision(state, [](BusyBoard& b) { return AiLink::AnswerChainLink(0, b.opponentLink); });
}

} // namespace

BENCHMARK(BM_ComputerDuels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainPhaseStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnswerChainLink)->Unit(benchmark::kMicrosecond);
