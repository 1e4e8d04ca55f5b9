// Computer-against-computer duels, headless, over a fixed table of seeds and deck pairs,
// beside replays of the same duel records through the headless presentation in the same run:
// "duels_per_second" per core, and "replay_ratio", how many replays take as long as one duel.
// Then single decisions on a busy board, each restored from a snapshot before the call,
// beside the plain copy that restores it: "copy_ratio" is how many copies take as long as
// restore and decision together, and "allocations" counts the heap allocations per call,
// which should stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "duel/cpu/cpu.h"
#include "duel/cpu/turn.h"
#include "duel/effects/effects.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/state/duel_state.h"
#include "support/cvc_duels.h"
#include "support/duel_playback_stubs.h"
#include "support/synthetic_cards.h"

namespace {
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace TestSupport;
using Clock = std::chrono::steady_clock;

struct DuelCase {
    int seed;
    CvcDeck first;
    CvcDeck second;
};
constexpr DuelCase kCases[] = {
    {11, CvcDeck::Starter, CvcDeck::Starter},   {12, CvcDeck::Openers, CvcDeck::Responses},
    {13, CvcDeck::Monsters, CvcDeck::Starter},  {14, CvcDeck::Responses, CvcDeck::Monsters},
    {15, CvcDeck::Openers, CvcDeck::Monsters},  {16, CvcDeck::Starter, CvcDeck::Openers},
    {17, CvcDeck::Monsters, CvcDeck::Monsters}, {18, CvcDeck::Responses, CvcDeck::Starter},
};

CvcSetup SetupOf(const DuelCase& c)
{
    CvcSetup s;
    s.seed = c.seed;
    s.firstPlayer = c.seed & 1;
    s.decks[0] = c.first;
    s.decks[1] = c.second;
    return s;
}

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
    return RunCvcDuel(w.cards, w.save, SetupOf(kCases[i % std::size(kCases)])).record;
}

// The record of case i played back as a replay, as the replay tests do.
void ReplayDuel(size_t i, const std::vector<DuelLogEntry>& record)
{
    World& w = TheWorld();
    const int kind = w.save.setupKind;
    w.save.setupKind = 4;
    HeadlessDuelRunner runner;
    runner.Record().commands = record;
    benchmark::DoNotOptimize(runner.RunDuel(CvcRunnerSetup(SetupOf(kCases[i % std::size(kCases)]))).frames);
    w.save.setupKind = kind;
}

void BM_ComputerDuels(benchmark::State& state)
{
    std::vector<std::vector<DuelLogEntry>> records;
    for (size_t i = 0; i < std::size(kCases); ++i)
        records.push_back(PlayDuel(i));
    size_t n = 0;
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayDuel(n++).size());
    const double duelSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto replayStart = Clock::now();
    for (size_t i = 0; i < n; ++i)
        ReplayDuel(i, records[i % records.size()]);
    const double replaySeconds = std::chrono::duration<double>(Clock::now() - replayStart).count();
    state.counters["duels_per_second"] = static_cast<double>(n) / duelSeconds;
    state.counters["replay_ratio"] = duelSeconds / replaySeconds;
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

double CopiesPerSecond()
{
    auto copy = std::make_unique<DuelState>();
    const auto start = Clock::now();
    long rounds = 0;
    do {
        *copy = Duel();
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
        ++rounds;
    } while (Clock::now() - start < std::chrono::milliseconds(200));
    return static_cast<double>(rounds) / std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Decision>
void MeasureDecision(benchmark::State& state, Decision decision)
{
    BusyBoard& b = Busy();
    DuelState& d = Duel();
    const long before = g_allocations.load();
    const auto start = Clock::now();
    for (auto _ : state) {
        d = *b.snapshot;
        benchmark::DoNotOptimize(decision(b));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["allocations"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["copy_ratio"] = CopiesPerSecond() / (static_cast<double>(state.iterations()) / seconds);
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
