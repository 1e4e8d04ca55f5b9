#pragma once
#include <cstdint>

#include "duel/rules/state/duel_state.h"

// Pending card moves: every summon onto the field (normal summon and set, flip summon,
// special summon, summon by a card's own procedure) is one multi-step record in the duel. A
// setter fills it and starts it; the engine tick runs it one step at a time before anything
// else may act, logging the commands of the summon, offering the summon-response cards and
// finally raising the summon's response option.

// Move word fields.
inline constexpr uint32_t kMoveWordSide = 1u << 0;
inline constexpr int kMoveWordZoneShift = 1;
inline constexpr int kMoveWordSourceShift = 6;
inline constexpr uint32_t kMoveWordFaceUp = 1u << 14;
inline constexpr uint32_t kMoveWordDefence = 1u << 15;
inline constexpr uint32_t kMoveWordTributeFields = 0x7FFF0000u; // zones, present bits, sides
inline constexpr uint32_t kMoveWordTributePresent = 7u << 25;

// Move state bits and fields: bits 2-4 the kind, 5-11 the kind's sub-step.
inline constexpr uint16_t kMoveActive = 1u << 0;
inline constexpr uint16_t kMoveOnPeer = 1u << 1;
inline constexpr int kMoveStateKindShift = 2;
inline constexpr uint16_t kMoveStateKindMask = 7u << kMoveStateKindShift;
inline constexpr int kMoveStateStepShift = 5;
inline constexpr uint16_t kMoveStateStepMask = 0x7Fu << kMoveStateStepShift;
enum PendingMoveKind : int {
    kMoveNormalSummon = 1,
    kMoveFlipSummon = 3,
    kMoveSpecialSummon = 4,
    kMoveSpecialSummonChoosePosition = 5,
    kMoveProcedureSummon = 6,
};

// Move flags (command 146's summon kind bits).
inline constexpr uint16_t kMoveFlagsNormal = 2;
inline constexpr uint16_t kMoveFlags954Flip = 4;
inline constexpr uint16_t kMoveFlagsSpecial = 1u << 2;
inline constexpr uint16_t kMoveFlagsFromGraveyard = 1u << 5;
inline constexpr uint16_t kMoveFlagsProcedure = 5;

// LAN messages: the record handed to the peer, and the peer's report that it is done.
inline constexpr uint16_t kNetMoveHandOver = 0xF05A;
inline constexpr uint16_t kNetMoveDone = 0xF05B;
inline constexpr uint32_t kNetMoveDoneFlag = 1u << 6;

// Tribute fields of the move word: tribute i (0-2) zone, present bit and side.
constexpr int TributeZoneShift(int i) { return 16 + 3 * i; }
constexpr uint32_t TributePresentBit(int i) { return 1u << (25 + i); }
constexpr uint32_t TributeSideBit(int i) { return 1u << (28 + i); }
constexpr uint32_t TributeField(int i, int side, int zone)
{
    return static_cast<uint32_t>(zone & 7) << TributeZoneShift(i) | TributePresentBit(i) |
           ((side & 1) ? TributeSideBit(i) : 0u);
}

// Tribute i of a move word as the summon reads it.
struct MoveTribute {
    bool present;
    int side;
    int zone;
};
constexpr MoveTribute TributeOf(uint32_t word, int i)
{
    return {(word & TributePresentBit(i)) != 0, (word & TributeSideBit(i)) ? 1 : 0,
            static_cast<int>(word >> TributeZoneShift(i) & 7)};
}
// The word with tribute i written (present, side and zone).
constexpr uint32_t WithTribute(uint32_t word, int i, int side, int zone)
{
    return (word & ~(7u << TributeZoneShift(i) | TributeSideBit(i))) | TributeField(i, side, zone);
}
// The word with no tribute present (the zones and sides stay as they were).
constexpr uint32_t WithoutTributes(uint32_t word) { return word & ~kMoveWordTributePresent; }

namespace DuelEvent {

// Normal summon (faceUp 1) or set (0) of a hand card into a zone with the tribute fields of
// the move word; nothing when the zone is negative.
void BeginNormalSummon(int side, int handIndex, int zone, uint32_t tributes, int faceUp);
// Flip summon of the card in a zone.
void BeginFieldTarget(int side, int zone);
// Special summon of a card in a given position (bit 0: defence). pile is the source PileCode
// or -1, in which case index is the target zone itself. -1 without starting when there is no
// free monster zone for the card (or the named zone is not one).
int BeginSpecialSummon(int side, CardEntry entry, int faceUp, int position, uint16_t flags, int pile, int index);
// The same with the position chosen while the move runs.
int BeginSpecialSummonChoosePosition(int side, CardEntry entry, int faceUp, uint16_t flags, int pile, int index);
// Summon by the card's own procedure from the hand; nothing when the zone is negative.
void BeginProcedureSummon(int side, int handIndex, int zone, uint32_t tributes, int faceUp);
// Starts the record a setter filled.
void Begin();
// One step of the pending move: 1 while it is pending, 0 when none is.
int Run();
// Restarts a record received from the peer as a move carried out here for the peer.
void RestartRemote();
// The LAN receiver's entries: the hand-over message (0, or 2 for a short payload) and the
// peer's report that it carried the move out.
int ReceiveHandOver(const uint8_t* payload, int length);
void ReceiveMoveDone();

// The step routines of the kinds; 1 while busy.
int RunNormalSummon();
int RunFlipSummon();
int RunSpecialSummon();
int RunSpecialSummonChoosePosition();
int RunProcedureSummon();
// The summon-response offer (sub-steps 3-7) with event kind k.
int RunSummonResponse(int eventKind);

// The record's fields.
int Kind();
int SubStep();
int Side();
int Zone();

// The value the summon-response cards answer: the card word of the summoned monster as it
// stands in its zone.
uint32_t SummonedCardWord(int side, int zone);

// The summon-response cards, in the order they are offered.
inline constexpr uint16_t kResponseCards[2] = {1031, 1028};

} // namespace DuelEvent
