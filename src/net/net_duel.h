#pragma once
#include <cstdint>

// A LAN duel: both machines run the same rules over the same decks and seed and keep in step
// through duel messages (net_duel_message.h). This side installs the LAN link into the rules,
// which then send through it and take one message from the peer per engine frame; it runs the
// start exchange of decks and seed, and answers whether the peer has gone and whether this side
// waits for it.

namespace NetDuel {

// Installs the LAN link into the rules (NetDuel::Send and NetDuel::Receive reach the peer
// from then on); Uninstall takes it out again.
void Install();
void Uninstall();

// Counts the code among the awaited answers and sends it to the peer through the LAN link;
// the link's result (1), or 0 when the payload is too long to send.
int SendMessage(uint16_t code, const uint8_t* payload, int length);
// Adjusts the awaited-answer count for a counted code: +1 on sending, -1 on receipt.
void CountPending(uint16_t code, int direction);
// The awaited-answer count, -8..7.
int PendingAnswers();

// The start exchange's messages: this side's deck (main and extra lists) and, from the host,
// the duel seed.
void SendDecks();
void SendSeed();

// Takes at most one message from the peer and applies it; 1 normally, 0 once the peer is gone
// (the link lost, an abort, or a message this side cannot understand, which is answered with an
// abort). Once the duel-over exchange is complete, closes the link and returns 1.
int ReceiveFromPeer();

void SetPeerLeft();
// 1 once the peer left, aborted or the link failed.
int PeerLeft();
// True while this side waits for the peer: never while a duel command is presented; otherwise
// on the peer's turn of a LAN duel or while more requests and answers went out than came in.
bool IsWaiting();
// Clears the LAN state of the duel (flags, counts, the peer's command and the links the peer
// asked this side to run) and the peer-left bit, before a new connection.
void Reset();
// One step of the start exchange per frame: 0 while it runs, 1 when it is complete or the
// peer is gone.
int PumpStart();

} // namespace NetDuel
