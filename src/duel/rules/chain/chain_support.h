#pragma once
#include "duel/rules/chain/chain.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/duel_state.h"

// Who runs the machines of a LAN duel, shared by the chain and its receiver.
namespace ChainSupport {

inline bool LanDuel() { return IsLanDuel(Duel()); }
// The peer runs this turn's chain; this side forwards its pushes and activations.
inline bool PeerRunsTheTurn() { return LanDuel() && TurnPlayer() != LocalSide(); }
// The side controlling a link: its side XOR the controller flag.
inline int Controller(const ChainLink& link) { return (link.word[1] ^ link.word[1] >> 14) & 1; }

} // namespace ChainSupport

// The steps of the chain's builder, stored in bits 1-7 of chainBuildState. Each link of the
// chain, bottom first, is shown, prepared and given its targets; a link a handler refuses is
// dropped. Then both sides may answer the top link (first the one who did not activate it).
enum ChainBuildStep : int {
    kBuildStart = 0,
    kBuildShowLink = 1,
    kBuildStartPreparation = 2,
    kBuildRunPreparation = 3,
    kBuildStartSelection = 4,
    kBuildRunSelection = 5,
    kBuildKeepOrDrop = 6,
    kBuildStateChecks = 7,
    kBuildShowMarkers = 8,
    kBuildWaitMarkers = 9,
    kBuildAskOpponent = 11,
    kBuildOpponentAnswers = 12,
    kBuildAskController = 13,
    kBuildControllerAnswers = 14,
    kBuildComplete = 15,
};

// The steps of the chain's resolver, stored in bits 1-7 of chainResolveState: one link per
// round from the top, then the used cards leave.
enum ChainResolveStep : int {
    kResolveStart = 0,
    kResolveShowMarker = 1,
    kResolveWaitMarker = 2,
    kResolveNegation = 4,
    kResolveStartHandler = 5,
    kResolveRunHandler = 6,
    kResolveAfterHandler = 7,
    kResolveLeaveChain = 100,
    kResolveNextLink = 101,
    kResolveFinish = 103,
};

// The steps of asking a side whether to answer a link, stored in responseState bits 0-4.
enum ChainAskStep : int {
    kAskStart = 0,
    kAskPrompt = 1,
    kAskAnswer = 2,
    kAskPick = 10,
    kAskPerform = 11,
    kAskPeer = 20,
    kAskWaitPeer = 21,
};

// The builder's and the resolver's state words: bit 0 active, bits 1-7 the step; the
// builder's high byte is the index of the link being built.
namespace ChainWords {

inline constexpr uint16_t kActive = 1;
inline bool Active(uint16_t state) { return (state & kActive) != 0; }
inline int StepOf(uint16_t state) { return state >> 1 & 0x7F; }

inline bool Building() { return Active(Duel().chainBuildState); }
inline int BuildStep() { return StepOf(Duel().chainBuildState); }
inline int BuildIndex() { return Duel().chainBuildState >> 8; }
inline void SetBuild(int step, int index)
{
    Duel().chainBuildState = static_cast<uint16_t>(kActive | (step & 0x7F) << 1 | (index & 0xFF) << 8);
}
inline void SetBuildStep(int step) { SetBuild(step, BuildIndex()); }

inline bool Resolving() { return Active(Duel().chainResolveState); }
inline int ResolveStep() { return StepOf(Duel().chainResolveState); }
inline void SetResolveStep(int step) { Duel().chainResolveState = static_cast<uint16_t>(kActive | (step & 0x7F) << 1); }

// The ask step in the low bits of the response state word.
inline int AskStep() { return Duel().responseState & kResponseStepMask; }
inline void SetAskStep(int step)
{
    uint16_t& r = Duel().responseState;
    r = static_cast<uint16_t>((r & ~kResponseStepMask) | step);
}

// The card handlers' work words, as the chain hands them over between links: a handler starts
// at its first step, and the resolve handler with its step byte at 0x80 and its counter at 0.
inline void ClearPreparationStep() { Duel().prepareWork &= 0x00FF; }
inline void ClearSelectionStep() { Duel().selectWork &= 0xFF00; }
inline void ClearSelectionSubStep() { Duel().selectWork &= 0x00FF; }
inline void StartResolveWork() { Duel().resolveWork = 0x0080; }
inline void SetResolveWorkStep(uint16_t r)
{
    Duel().resolveWork = static_cast<uint16_t>((Duel().resolveWork & 0xFF00) | (r & 0xFF));
}

} // namespace ChainWords
