#include "duel/rules/log/duel_log.h"

#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/rules_handlers.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"

namespace {

// A CardIndex in bits 0-11 becomes the card's CardId; bits 12-15 stay.
uint16_t IndexWordToId(uint16_t word)
{
    return static_cast<uint16_t>((word & 0xF000) | (CardIdFromIndex(word & 0xFFF) & 0xFFF));
}

int Enqueue(DuelState& d, const DuelLogEntry& e)
{
    DuelCommandQueue& q = d.commandQueue;
    if (q.count >= kCommandQueueCapacity)
        return 2;
    q.entries[q.count++] = e;
    return 0;
}

// Takes the oldest queued entry as the current command.
void PopCurrent(DuelState& d)
{
    DuelCommandQueue& q = d.commandQueue;
    d.currentCommand = q.entries[0];
    --q.count;
    for (int i = 0; i < q.count; ++i)
        q.entries[i] = q.entries[i + 1];
    q.entries[q.count] = DuelLogEntry{};
}

void SendCurrent(const DuelState& d)
{
    const DuelLogEntry& e = d.currentCommand;
    const uint16_t words[4] = {e.code, e.a, e.b, e.c};
    uint8_t bytes[8];
    for (int i = 0; i < 4; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(words[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
    NetDuel::Send(kNetCommand, bytes, 8);
}

// Phase 2 of local playback: the command is finished and waits for its release.
int Release(DuelState& d)
{
    if (!(d.net.flags & kNetAcknowledged))
        return 1;
    SetPlaybackPhase(d, 0);
    if (d.commandQueue.count != 0)
        return 1;
    if (IsReplayPlayback(d) && !DuelProgress::Busy(d)) {
        DuelReplay::FeedCommands(0);
        return 1;
    }
    return 0;
}

// Phase 1: one handler call; 1 while the command is still presented.
int Present(DuelState& d)
{
    DuelPlayback::Dispatch();
    if (DuelProgress::Busy(d))
        return 1;
    SetPlaybackPhase(d, 2);
    return Release(d);
}

} // namespace

namespace DuelLog {

int Push(uint16_t code, uint16_t a, uint16_t b, uint16_t c)
{
    DuelState& d = Duel();
    if (IsReplayPlayback(d))
        return 1;
    int n = CommandNumber(code);
    if (n == CmdShuffleDeck) {
        a = static_cast<uint16_t>(Random::Rand());
        b = 0;
    }
    switch (DuelCommands::Info(n).idWord) {
    case CommandIdWord::WordA: a = IndexWordToId(a); break;
    case CommandIdWord::WordB: b = IndexWordToId(b); break;
    case CommandIdWord::NoWord: break;
    }
    const DuelLogEntry e{code, a, b, c};
    // A command the live duel cannot queue is not recorded either: a replay of the record
    // must rebuild the duel that was played.
    if (Enqueue(d, e) != 0) {
        ++d.refusedCommands;
        return 2;
    }
    DuelRecordLink::Get().AppendCommand(e);
    return 0;
}

int PushFor(int number, int side, int a, int b, int c)
{
    return Push(CommandCode(number, side), static_cast<uint16_t>(a), static_cast<uint16_t>(b),
                static_cast<uint16_t>(c));
}

int PushRaw(uint16_t code, uint16_t a, uint16_t b, uint16_t c) { return Enqueue(Duel(), {code, a, b, c}); }

void PushRemote(uint16_t code, uint16_t a, uint16_t b, uint16_t c)
{
    DuelState& d = Duel();
    d.net.remotePhase = 0;
    d.net.remote = {code, a, b, c};
    d.net.flags |= kNetRemoteWaits;
    DuelRecordLink::Get().AppendCommand(d.net.remote);
}

} // namespace DuelLog

namespace DuelReplay {

void FeedCommands(int all)
{
    DuelState& d = Duel();
    IDuelRecord& record = DuelRecordLink::Get();
    while (!record.AtEnd()) {
        DuelLogEntry e = record.CurrentCommand();
        DuelLog::PushRaw(e.code, e.a, e.b, e.c);
        record.NextCommand();
        if (!all)
            return;
    }
    d.mode |= kModeRecordEnded;
}

} // namespace DuelReplay

namespace DuelPlayback {

int Step()
{
    DuelState& d = Duel();
    if (IsLanDuel(d) && (d.net.flags & kNetRemoteWaits))
        return StepRemote();
    switch (PlaybackPhase(d)) {
    case 0:
        if (d.commandQueue.count == 0)
            return 0;
        PopCurrent(d);
        d.net.flags |= kNetAcknowledged;
        d.presentationProgress |= DuelProgress::kBusy;
        if (IsLanDuel(d)) {
            SendCurrent(d);
            d.net.flags &= ~kNetAcknowledged;
        }
        SetPlaybackPhase(d, 1);
        d.presentationProgress &= ~0x3FFFu;
        return Present(d);
    case 1: return Present(d);
    case 2: return Release(d);
    default: return 0;
    }
}

int StepRemote()
{
    DuelState& d = Duel();
    switch (d.net.remotePhase) {
    case 0:
        d.currentCommand = d.net.remote;
        d.presentationProgress = (d.presentationProgress & ~0x7Fu) | DuelProgress::kBusy;
        d.net.remotePhase = 1;
        [[fallthrough]];
    case 1:
        Dispatch();
        if (DuelProgress::Busy(d))
            return 1;
        d.net.remotePhase = 2;
        [[fallthrough]];
    case 2:
        NetDuel::SendWords(kNetCommandDone, 0, 0, 0);
        d.net.flags &= ~kNetRemoteWaits;
        return 1;
    default: return 1;
    }
}

void Dispatch()
{
    DuelState& d = Duel();
    int n = CommandNumber(d.currentCommand.code);
    // Keyboard navigation marks the frame; a command played ends it, live and in a replay alike.
    d.pointerActivity &= static_cast<uint16_t>(~1u);
    switch (DuelCommands::Info(n).owner) {
    case CommandOwner::Rules: RulesHandlers::Run(n); break;
    case CommandOwner::Presentation: DuelScreen::Get().Present(n, DuelCommands::PresentationArgument(n)); break;
    case CommandOwner::None: DuelProgress::Finish(d); break;
    }
}

} // namespace DuelPlayback
