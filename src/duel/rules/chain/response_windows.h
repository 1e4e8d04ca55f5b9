#pragma once
#include <cstddef>
#include <cstdint>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/chain/response_options.h"

// Response options and the windows that ask each side whether it answers them.
//
// Every logged action that a card may answer records an option (an event kind and value) in
// the option list of the duel state. The chain machine opens a window for the pending options
// when it has nothing else to do; the window asks the side the last option names first, then
// the other side: the local human through a yes/no popup and the pointer, the computer
// through its response tables, the LAN peer through a message. The peer's own windows ask the
// local human through the remote window.

// ResponseWindowState (DuelState::responseState) bits of the window; bits 0-4 are the chain's.
inline constexpr int kWindowStepShift = 5;
inline constexpr uint16_t kWindowStepMask = 0x3Fu << kWindowStepShift;
inline constexpr uint16_t kWindowSideAsked = 1u << 11;
inline constexpr uint16_t kWindowSideFirst = 1u << 12;
// The window's step while it waits for the LAN peer's answer (the chain's question waits at
// the same number).
inline constexpr int kWindowStepWaitPeer = 21;

// Remote window state bits (DuelState::remoteWindowState).
inline constexpr uint16_t kRemoteStepMask = 0x7F;
inline constexpr uint16_t kRemoteHasLink = 1u << 7;

// Offered action bits of a place (bit k: action kind k).
inline constexpr uint16_t kOfferActivate = 8;
inline constexpr uint16_t kOfferViewPile = 0x1000;

// LAN messages of the option list and the windows.
inline constexpr uint16_t kNetAddOption = 0xF057;
inline constexpr uint16_t kNetBatch = 0xF058;
inline constexpr uint16_t kNetAskWindow = 0xF051;
inline constexpr uint16_t kNetRemoteAnswer = 0xF055;
inline constexpr uint16_t kNetPeerPassed = 0xF052;

// ResponseOptionKind values the windows treat specially.
enum ResponseOptionKind : int {
    kOptionPhase = 1,
    kOptionEndPhase = 3,
    kOptionNormalSummon = 5,
    kOptionFlipSummon = 6,
    kOptionSpecialSummon = 7,
    kOptionSet = 8,
    kOptionBattleNumbers = 13,
    kOptionBattleDamage = 14,
    kOptionEffectDamage = 16,
    kOptionLifeGain = 17,
    kOptionAttack = 18,
    kOptionAttackTarget = 19,
    kOptionBattleEvent20 = 20,
    kOptionDestroyedInBattle = 21,
    kOptionBattle22 = 22,
    kOptionAttached = 26,
    kOptionDrew = 27,
    kOptionLeftField = 28,
    kOptionMilled = 29,
    kOptionDiscardedByEffect = 30,
    kOptionDiscarded = 31,
};

namespace Response {

// Records an option: asked first is the side s. Returns the side bit.
int AddOption(int side, int kind, uint32_t value);
// The options of one action, answered in one window.
void BeginBatch();
void EndBatch();
// A locked list ignores options and batches until it is unlocked.
void LockList();
void UnlockList();

// The human's pick of a card to respond with (the pointer and the action choice): offeredAt
// gives the action bits of a hovered place, asked with context. Esc, or pointer input off,
// closes the choice; a click on nothing (0x102) gives up. 1 once a choice is confirmed (the
// action block holds it), -1 when given up, 0 while picking.
using OfferedAt = uint16_t (*)(ChainLink* context, int side, int kind, int index);
int PickResponseCard(OfferedAt offeredAt, ChainLink* context);
// Responds with the card of a zone: a set card is turned face up first (command 145) and is
// referenced as not face up. Into the queue under the first pending option it can answer
// (ontoChain 0), or onto the chain answering the context link (1).
void PushZoneResponse(int side, int zone, ChainLink* context, int ontoChain);

// A confirmed view-pile action: the pile's selection window opens and the pick goes on.
// false for any other action.
bool ViewPileAction();

// Sends the pending options to the LAN peer (0xF059: an 8-bit count, then per option an
// 8-bit kind and a u32 value, little-endian).
void SendPendingOptions();

// One step of the window; 1 when it is over (answered, both passed, or the duel ended).
int Step();
// The window's sub-step.
int WindowStep();

// Offered action bits (kOfferActivate, kOfferViewPile) of a hovered place in a window: hover
// kind 0 or 5 (zone row, index 0-4), 10 field, 11 hand, 12-15 piles.
uint16_t PlaceBits(ChainLink& link, int side, int kind, int index);
// 1 when an option of the kind invites the card of the side to respond.
int OptionInvites(int side, uint16_t cardIndex, int kind);
// 1 when the side has a card that could answer a pending option.
int SideHasReason(int side);
// The window's prompt, never more than capacity bytes including the terminating zero.
void PromptText(char* buffer, size_t capacity);

// Opens the window the LAN peer asks the local human to answer; peerLink is the chain link
// the request carries, or nullptr.
void OpenRemoteWindow(const ChainLink* peerLink);
// One step of that window; 1 when it is over.
int RemoteWindowStep();

// The LAN receiver's entries for the window messages, payload without the code; results as
// the chain's receivers give them (chain.h). 0xF057 and 0xF058: an option or a batch mark the
// peer forwarded, taken by the side keeping the list. 0xF051: the peer hands the local player
// an open window. 0xF052 or 0xF055: the peer passed.
int ReceiveAddOption(const uint8_t* payload, int length);
int ReceiveBatch(const uint8_t* payload, int length);
int ReceiveWindow(const uint8_t* payload, int length);
int ReceivePass(uint16_t code, const uint8_t* payload, int length);

} // namespace Response

// 1 for the cards that the duel-wide magic-kind suppression (DuelFlags bits 4 and 16) also
// reaches: monsters in spell/trap zones, face-up cards of CardMagicKind 3 there, and the
// face-up cards 650, 657 and 1258 not on the chain.
int CanCardUseZone(int side, int zone, uint16_t cardIndex);
