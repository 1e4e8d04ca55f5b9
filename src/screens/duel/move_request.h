#pragma once
#include <cstdint>

// The one card move the presentation has asked the duel screen for. The rules step it once
// per frame before the next command and wait while it is pending; it changes only sprites,
// never the duel state.
struct FieldRequest {
    enum Kind : int {
        kTurn = 1,     // a card turns in place (position change)
        kFlip = 2,     // a card flips in place
        kTravel = 3,   // a card travels from its old place to its new one
        kRelocate = 4, // a card appears at its new place without travel
        kShow = 5,     // a card is shown at a place
        kSwap = 6,     // the sprites of two places exchange places
    };

    uint16_t control = 0; // bit 0 pending, bits 1-7 kind, bits 8-15 step
    uint32_t value = 0;   // the moving card, or the packed action of kinds 1 and 2
    uint16_t from = 0;
    uint16_t to = 0;

    bool Pending() const { return (control & 1) != 0; }
    int KindOf() const { return (control >> 1) & 0x7F; }
    int Step() const { return control >> 8; }
    void SetStep(int step) { control = static_cast<uint16_t>((control & 0xFF) | (step & 0xFF) << 8); }
    void End() { control = static_cast<uint16_t>(control & ~1u); }

    // The packed action of kinds 1 and 2.
    static uint32_t Action(int side, int zone, bool defence, bool faceUp)
    {
        return static_cast<uint32_t>(side & 1) | static_cast<uint32_t>(zone & 0xFF) << 8 | (defence ? 1u << 16 : 0) |
               (faceUp ? 1u << 24 : 0);
    }
    static int ActionSide(uint32_t v) { return v & 1; }
    static int ActionZone(uint32_t v) { return (v >> 8) & 0xFF; }
    static bool ActionDefence(uint32_t v) { return (v >> 16 & 1) != 0; }
    static bool ActionFaceUp(uint32_t v) { return (v >> 24 & 1) != 0; }
};

// The steps of the travel (kind 3): the graveyard slide-in, then the move and the arrival.
enum class TravelStep : int {
    Start = 0,
    SlideIn = 1, // 1..15, one per frame
    Move = 16,
    Arrive = 17,
};

// The steps of the other kinds: the change made, then the wait for the board to be still.
enum class PlaceStep : int {
    Start = 0,
    Settle = 1,
};

namespace FieldRequestLatch {
FieldRequest& Current();
} // namespace FieldRequestLatch

// Each setter replaces the whole record, even one still pending.
void RequestFieldAction(int kind, uint32_t value);
void RequestCardMoveKind3(uint32_t card, uint16_t from, uint16_t to);
void RequestCardMoveKind4(uint32_t card, uint16_t from, uint16_t to);
void RequestCardMoveKind5(uint32_t card, uint16_t place);
void RequestCardMoveKind6(uint16_t from, uint16_t to);
// One step of the pending request: 0 when none is pending (or its kind is unknown), else 1.
int StepCardMoveRequest();
