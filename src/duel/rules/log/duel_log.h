#pragma once
#include <cstdint>

#include "duel/rules/state/duel_state.h"

// Every change of a duel is a duel command: pushed into the command queue (and the duel
// record), then played back one at a time by the handler the command catalogue gives it.

namespace DuelLog {

// Queues one command from the rules and appends it to the duel record; inert during replay
// playback. Card words of the commands that carry one are turned from CardIndex into CardId,
// and command 96 gets its shuffle seed here. Returns 0, 1 during replay playback, or 2 when
// the queue is full (then the record is left alone too, so the two never diverge).
int Push(uint16_t code, uint16_t a, uint16_t b, uint16_t c);
// Push for command number n of a side (the player bit set for side 1), words cut to 16 bits.
int PushFor(int number, int side, int a = 0, int b = 0, int c = 0);
// Queues an entry unchanged (recorded entries being fed back): 0, or 2 when the queue is full.
int PushRaw(uint16_t code, uint16_t a, uint16_t b, uint16_t c);
// Stores a command received from the LAN peer in the remote slot and records it.
void PushRemote(uint16_t code, uint16_t a, uint16_t b, uint16_t c);

} // namespace DuelLog

namespace DuelReplay {
// Feeds the record's next command (all of them with all set) into the queue; at the end of
// the record sets DuelMode bit 9.
void FeedCommands(int all);
} // namespace DuelReplay

namespace DuelPlayback {
// One frame of playback: 1 while busy (the engine must not step the rules), 0 when idle.
int Step();
// Plays the command in the remote slot; always 1.
int StepRemote();
// Calls the handler of the current command.
void Dispatch();
} // namespace DuelPlayback

// DuelMode bits that playback reads.
inline constexpr uint16_t kModeReplay = 1u << 7;
inline constexpr uint16_t kModeReplayPaused = 1u << 8;
inline constexpr uint16_t kModeRecordEnded = 1u << 9;
// DuelTurnState bit of a LAN duel.
inline constexpr uint16_t kTurnLan = 1u << 4;
// DuelTurnState bit: the LAN peer left, aborted the duel, or the link failed.
inline constexpr uint16_t kTurnPeerLeft = 1u << 5;

inline bool IsReplayPlayback(const DuelState& d) { return (d.mode & kModeReplay) && !(d.mode & kModeReplayPaused); }
inline bool IsLanDuel(const DuelState& d) { return (d.turnState & kTurnLan) != 0; }
inline int PlaybackPhase(const DuelState& d) { return d.actionWord >> 8; }
inline void SetPlaybackPhase(DuelState& d, int phase)
{
    d.actionWord = static_cast<uint16_t>((d.actionWord & 0xFF) | (phase & 0xFF) << 8);
}

// The handler contract on DuelPresentationProgress: bits 0-6 the handler's step, bits 7-13 its
// frame counter, bit 14 busy while the current command is presented.
namespace DuelProgress {

inline constexpr uint32_t kBusy = 1u << 14;

inline int Step(const DuelState& d) { return static_cast<int>(d.presentationProgress & 0x7F); }
inline int Frames(const DuelState& d) { return static_cast<int>(d.presentationProgress >> 7 & 0x7F); }
inline bool Busy(const DuelState& d) { return (d.presentationProgress & kBusy) != 0; }
// Next step, within the seven step bits; the frame counter restarts.
inline void Advance(DuelState& d)
{
    uint32_t old = d.presentationProgress;
    d.presentationProgress = (old ^ (((old + 1) ^ old) & 0x7F)) & ~0x3F80u;
}
// One frame more on the frame counter, within its seven bits.
inline void TickFrame(DuelState& d)
{
    uint32_t old = d.presentationProgress;
    d.presentationProgress = old ^ ((((old & ~0x7Fu) + 0x80) ^ old) & 0x3F80);
}
// Goes to step n, keeping the frame counter (handlers that count in it across steps).
inline void SetStep(DuelState& d, int n)
{
    d.presentationProgress = (d.presentationProgress & ~0x7Fu) | static_cast<uint32_t>(n & 0x7F);
}
inline void SetFrames(DuelState& d, int n)
{
    d.presentationProgress = (d.presentationProgress & ~0x3F80u) | static_cast<uint32_t>(n & 0x7F) << 7;
}
inline void Finish(DuelState& d) { d.presentationProgress &= ~kBusy; }

} // namespace DuelProgress
