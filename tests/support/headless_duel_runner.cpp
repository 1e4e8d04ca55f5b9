#include "support/headless_duel_runner.h"

#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_log.h"

namespace TestSupport {

void HeadlessDuelRunner::Feed(const std::vector<DuelLogEntry>& commands)
{
    for (const DuelLogEntry& e : commands)
        DuelLog::PushRaw(e.code, e.a, e.b, e.c);
}

void HeadlessDuelRunner::Push(const std::vector<DuelLogEntry>& commands)
{
    for (const DuelLogEntry& e : commands)
        DuelLog::Push(e.code, e.a, e.b, e.c);
}

int HeadlessDuelRunner::RunToIdle(int maxFrames)
{
    for (int frame = 1; frame <= maxFrames; ++frame)
        if (DuelPlayback::Step() == 0)
            return frame;
    return -1;
}

int HeadlessDuelRunner::Play(const std::vector<DuelLogEntry>& commands, int maxFrames)
{
    int total = 0;
    for (const DuelLogEntry& e : commands) {
        Feed({e});
        const int frames = RunToIdle(maxFrames);
        if (frames < 0)
            return -1;
        total += frames;
    }
    return total;
}

HeadlessDuelRunner::Outcome HeadlessDuelRunner::RunDuel(const Setup& setup, const std::function<void()>& beforeFrame,
                                                        int maxFrames, int stallFrames)
{
    Outcome out = HeadlessDuel::Run(
        setup, [this] { return record_.commands.size(); }, beforeFrame, maxFrames, stallFrames);
    out.record = record_.commands;
    return out;
}

::testing::AssertionResult ReplaysTheSame(const HeadlessDuelRunner::Outcome& played,
                                          const HeadlessDuelRunner::Setup& setup, SaveLinkStub& save, int maxFrames,
                                          bool withGenerator)
{
    const int kind = save.setupKind;
    save.setupKind = 4;
    HeadlessDuelRunner runner;
    runner.Record().commands = played.record;
    const HeadlessDuelRunner::Outcome replayed = runner.RunDuel(setup, {}, maxFrames);
    save.setupKind = kind;
    if (!replayed.stallDump.empty())
        return ::testing::AssertionFailure() << "the replay stalled:\n" << replayed.stallDump;
    if (!replayed.finished)
        return ::testing::AssertionFailure() << "the replay did not end in " << maxFrames << " frames";
    if (replayed.turnDigests.size() != played.turnDigests.size())
        return ::testing::AssertionFailure() << replayed.turnDigests.size() << " turn changes in the replay, "
                                             << played.turnDigests.size() << " in the duel";
    for (size_t i = 0; i <= played.turnDigests.size(); ++i) {
        const bool end = i == played.turnDigests.size();
        const std::string want = ReplayedPart(end ? played.finalDigest : played.turnDigests[i], withGenerator);
        const std::string got = ReplayedPart(end ? replayed.finalDigest : replayed.turnDigests[i], withGenerator);
        if (got != want) {
            ::testing::AssertionResult r = ::testing::AssertionFailure();
            if (end)
                r << "at the end";
            else
                r << "at turn change " << i;
            return r << "\nduel:\n" << want << "\nreplay:\n" << got;
        }
    }
    return ::testing::AssertionSuccess();
}

PassingPolicy::PassingPolicy(CHeadlessDuelScreen& screen) : screen_(screen)
{
    DuelInput::Set(this);
    screen_.SetAnswerSource(this);
}

PassingPolicy::~PassingPolicy()
{
    DuelInput::Set(nullptr);
    screen_.SetAnswerSource(nullptr);
}

} // namespace TestSupport
