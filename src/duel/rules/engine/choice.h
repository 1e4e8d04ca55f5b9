#pragma once
#include <cstdint>

struct ChoiceRequest;

// Player choices: a rule or a card effect posts a request for a chooser side and waits; the
// engine tick runs Choice::Run first of all its waits until the kind's handler has written the
// answer. The handler asks the human through the message box, popups and the pointer, the
// computer through its pickers (ai_link.h), or, in a LAN duel, leaves the choice to the peer
// and waits for its answer. The request lives in the duel's ChoiceRequest.

enum ChoiceKind : int {
    kChoiceDiscard = 1,     // chosen hand cards (the end-phase hand limit, effects)
    kChoiceDiscardCost = 2, // chosen hand cards as a cost
    kChoiceRandomDiscard = 3,
    kChoiceRandomBanish = 4,
    kChoiceOpponentHand = 5, // a card of the opponent's hand
    kChoiceOwnHand = 6,      // an own hand card valid for the requesting card
    kChoiceViewDeck = 7,     // the other side's deck
    kChoiceMonster = 8,      // a monster, optionally sent to the graveyard
    kChoiceIcon = 9,         // a value from the icon dialog
    kChoiceAttributes = 10,
    kChoiceCardWord = 11, // one of the card words of the request
    kChoiceCandidate = 12,
    kChoiceYesNo = 13,
    kChoiceBattle = 14,
};

namespace Choice {

// ChoiceRequest control word.
inline constexpr uint16_t kOnPeer = 1u << 0;
inline constexpr uint16_t kPending = 1u << 1;
inline constexpr uint16_t kChooser = 1u << 2;
inline constexpr int kKindShift = 3;
inline constexpr uint16_t kKindMask = 0x3F << kKindShift;
inline constexpr int kStepShift = 9;
inline constexpr uint16_t kStepOne = 1u << kStepShift;
inline constexpr uint16_t kStepMask = 0x7Fu << kStepShift;

// Fields of a control word.
constexpr int ChooserOf(uint16_t control) { return (control & kChooser) ? 1 : 0; }
constexpr int KindOf(uint16_t control) { return (control & kKindMask) >> kKindShift; }
constexpr int StepOf(uint16_t control) { return (control & kStepMask) >> kStepShift; }

// Flags word of the discard kinds.
inline constexpr uint16_t kDiscardMonstersOnly = 1u << 0;
inline constexpr uint16_t kDiscardExtraFlag = 1u << 1;
inline constexpr uint16_t kDiscardNoSpell = 1u << 2; // card 1180 face up on the field
inline constexpr uint16_t kDiscardSpellsOnly = 1u << 3;
inline constexpr uint16_t kDiscardChecked = 1u << 4; // discarded through the checked discard

// A discard dialog (popup 8) that a script opens without a choice of the rules still reads
// its flags and count from the request: the popup value carries them, bit 8 joining the flags
// word and the low byte becoming the remaining count.
inline constexpr uint16_t kPopupValueFlag = 1u << 8;
void TakeDiscardPopupValue(ChoiceRequest& c, uint16_t value);

// Answer word of a choice that could not be made (no card the request accepts).
inline constexpr uint16_t kNoAnswer = 0xFFFF;

// LAN messages: a request for the peer's player (kind, then the 16 bytes from the value word
// on) and the peer's answer (the 16 answer bytes); NetDuelState flags bit of an arrived answer.
inline constexpr uint16_t kNetChoiceRequest = 0xF0A1;
inline constexpr uint16_t kNetChoiceAnswer = 0xF0A2;
inline constexpr int kNetRequestBytes = 18;
inline constexpr int kNetAnswerBytes = 16;
inline constexpr uint32_t kNetAnswerArrived = 1u << 14;

void Request(int side, int kind, uint16_t value, uint16_t flags);
void RequestWords(int side, int kind, const uint16_t* words, int n);
void SendRequest();
// One step of the pending choice: 0 when none is pending, else 1 (also in the frame in which
// it finishes).
int Run();

void RequestKind1(int side, int count, int monstersOnly, int extraFlag);
void RequestKind2(int side, int count, int monstersOnly, int spellsOnly);
void RequestKind3(int side, int discardFlag, int n);
void RequestKind4(int side, int n);
void RequestKind5(int side);
void RequestKind6(int side, uint16_t cardIndex);
void RequestKind7(int side);
void RequestKind8(int side, uint16_t excludedPlace, int n);
void RequestKind9(int side, uint16_t cardIndex);
void RequestKind10(int side, int count, int mask);
void RequestKind11(int side, uint16_t value, const uint16_t* words, int n);
void RequestKind12(int side, uint16_t cardIndex, uint16_t tag);
void RequestKind13(int side, uint16_t cardId);
void RequestKind13WithFlags(int side, uint16_t cardId, uint16_t cardIndex);
void RequestBattleChoice(uint16_t value);

// The discard dialog's step (popup 8): 0 while a command is presented or queued or a discard
// is still to be picked; 1 when the chooser's hand is empty or the count is used up.
int DiscardStep();
int RemainingCount();
// One discard of the human's pick; 1 when the count goes down (a card was discarded, or no
// hand card fits the flags), else 0.
int PickDiscard(uint16_t flags);

// Whether the side's hand card fits a discard with these flags, the first that does (-1), and
// how many do.
int DiscardFits(int side, int handIndex, uint16_t flags);
int FirstDiscardable(int side, uint16_t flags);
int CountDiscardable(int side, uint16_t flags);

// The LAN receiver's entries for the two choice messages; 0, or 2 for a short payload.
int ReceiveRequest(const uint8_t* payload, int length);
int ReceiveAnswer(const uint8_t* payload, int length);

} // namespace Choice

namespace Pointer {
// The help line of a pick on the board while the pointer is over a zone or a hand card.
void ShowZonePrompt();
} // namespace Pointer
