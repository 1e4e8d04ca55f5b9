#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "support/card_effects_stub.h"
#include "support/duel_checks.h"
#include "support/headless_duel_runner.h"
#include "support/hook_record.h"

inline bool operator==(const DuelLogEntry& x, const DuelLogEntry& y)
{
    return x.code == y.code && x.a == y.a && x.b == y.b && x.c == y.c;
}

inline void PrintTo(const DuelLogEntry& e, std::ostream* os)
{
    *os << "{" << (e.code & 0xFFF) << (e.code & 0x8000 ? "/p1" : "") << ", 0x" << std::hex << e.a << ", 0x" << e.b
        << ", 0x" << e.c << std::dec << "}";
}

namespace HookRecord {
inline void PrintTo(const Call& c, std::ostream* os)
{
    *os << "{hook " << static_cast<int>(c.hook) << ", 0x" << std::hex << c.a << ", 0x" << c.b << ", 0x" << c.c
        << std::dec << ", after " << c.queued << "}";
}
} // namespace HookRecord

using CommandList = std::vector<DuelLogEntry>;
using HookRecord::Call;
using HookRecord::Hook;

// A command as a golden list names it: number, side (player bit), words.
inline DuelLogEntry Cmd(int n, int side, int a = 0, int b = 0, int c = 0)
{
    return {CommandCode(n, side), static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c)};
}

// A hook call as a golden list names it, with the number of commands logged before it.
inline Call HookCall(Hook hook, int queued, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0)
{
    return {hook, a, b, c, queued};
}

// A trigger in the duel's real queue, named by the reference, uid and argument it was
// pushed with.
struct QueuedTrigger {
    uint32_t ref;
    uint32_t uid;
    uint32_t argument;
    bool operator==(const QueuedTrigger&) const = default;
};

inline void PrintTo(const QueuedTrigger& t, std::ostream* os)
{
    *os << "{ref 0x" << std::hex << t.ref << ", uid 0x" << t.uid << ", 0x" << t.argument << std::dec << "}";
}

// A response option in the duel's real option list.
struct Opt {
    uint32_t kind;
    uint32_t value;
    bool operator==(const Opt&) const = default;
};

inline void PrintTo(const Opt& o, std::ostream* os)
{
    *os << "{option " << o.kind << ", 0x" << std::hex << o.value << std::dec << "}";
}

struct ActScene;

// A scene for the logged actions: cards named by id on a board laid out by hand, an action,
// the commands it must log (written from the rules, not captured), then the same commands
// played back through the headless presentation, with the invariant and conservation
// checkers after it.
class ActTest : public CardRulesTest {
public:
    using CardRulesTest::board_;
    using CardRulesTest::cards_;
    using CardRulesTest::duel;
    using CardRulesTest::Reset;

    // The board as it stands becomes both duel decks, and the hook record starts empty. An
    // outer batch opens so that every option the action raises stays in the list.
    void Freeze()
    {
        TestSupport::DecksFromBoard(duel(), save_.decks[0], save_.decks[1]);
        HookRecord::Clear();
        duel().responseOptionHeader = 0;
        Response::BeginBatch();
    }

    // The options in the duel's list, oldest first.
    std::vector<Opt> Options() const
    {
        std::vector<Opt> out;
        for (int i = 0; i < Response::PendingCount(); ++i)
            out.push_back({static_cast<uint32_t>(Response::PendingKind(i)), Response::PendingValue(i)});
        return out;
    }
    // The side the newest option asks first.
    static int AskedFirst() { return Duel().responseState >> 12 & 1; }
    // The batch depth: 1 (the outer batch of Freeze) once the action's own batches closed.
    static int BatchDepth() { return Duel().responseOptionHeader & 0xFF; }

    CommandList Logged() const
    {
        const DuelCommandQueue& q = Duel().commandQueue;
        return CommandList(q.entries, q.entries + q.count);
    }

    std::vector<Call> Calls(Hook hook) const
    {
        std::vector<Call> out;
        for (const Call& c : HookRecord::Calls())
            if (c.hook == hook)
                out.push_back(c);
        return out;
    }

    // The triggers in the duel's queue, oldest first.
    std::vector<QueuedTrigger> Queued() const
    {
        std::vector<QueuedTrigger> out;
        const DuelState& d = Duel();
        for (int i = 0; i < d.triggerCount; ++i) {
            const ChainLink& l = d.triggerQueue[i];
            const uint32_t w1 = l.word[1];
            const uint32_t ref = l.word[0] | (w1 >> 1 & 0x1F) << 16 | (w1 >> 12 & 1) << 21 | (w1 >> 13 & 1) << 22 |
                                 (w1 >> 14 & 1) << 24 | (w1 >> 6 & 0x3F) << 25 | (w1 & 1) << 31;
            out.push_back({ref, l.Uid(), l.Argument()});
        }
        return out;
    }

    // Plays every queued command to its end, then checks the duel.
    void PlayBack()
    {
        ASSERT_GE(runner_.RunToIdle(), 0) << "playback stalled";
        EXPECT_EQ(duel().commandQueue.count, 0);
        EXPECT_EQ(duel().refusedCommands, 0) << "a logged command was refused at playback";
        EXPECT_EQ(duel().leavingZoneMask, 0u) << "a leaving mark outlived its move";
        EXPECT_TRUE(TestSupport::DuelInvariantsHold(duel(), save_.version));
        EXPECT_TRUE(TestSupport::CardsConserved(duel(), save_.decks[0], save_.decks[1]));
    }

    // Freeze, act, compare the log with the golden list, play back and check.
    void Expect(const std::function<void()>& act, const CommandList& golden)
    {
        Freeze();
        act();
        EXPECT_EQ(Logged(), golden);
        PlayBack();
    }

    // Lays out a scene's board on a cleared duel, then checks the golden list and playback.
    void Run(const ActScene& scene);

    // The last entry of a pile (the graveyard's top, the deck's bottom, the newest hand card).
    CardEntry Last(int side, int pile)
    {
        PileRef p = duel().Pile(side, pile);
        return *p.count ? p.entries[*p.count - 1] : 0;
    }
    int Count(int side, int pile) { return *duel().Pile(side, pile).count; }

    uint16_t Id(uint16_t index) const { return CardIdFromIndex(index); }
    static int Uid(CardEntry e) { return CardUidOf(e); }
    static uint16_t Key(int side, int zone) { return ZoneKey(side, zone); }

    TestSupport::HeadlessDuelRunner runner_;
    // Every card may react unless a test says otherwise, so that the triggers of an action
    // reach the queue.
    TestSupport::CardEffectsStub effects_;
    CardEntry m_ = 0, n_ = 0; // cards a scene remembers for its golden list and check
};

// A table row: lay out the board, act, the golden commands, and what the board shows after
// playback.
struct ActScene {
    const char* what;
    std::function<void(ActTest&)> setup;
    std::function<void(ActTest&)> act;
    std::function<CommandList(ActTest&)> golden;
    std::function<void(ActTest&)> check;
};

inline void ActTest::Run(const ActScene& scene)
{
    SCOPED_TRACE(scene.what);
    Reset();
    scene.setup(*this);
    Freeze();
    scene.act(*this);
    EXPECT_EQ(Logged(), scene.golden(*this));
    PlayBack();
    scene.check(*this);
}
