#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The duel messages two machines exchange to keep a LAN duel in step: a 16-bit code, then up
// to 254 payload bytes, little-endian, carried as the payload of one LAN packet. The payload's
// 16-bit words are w1, w2, ... in order.

inline constexpr size_t kNetMessageCapacity = 256;
inline constexpr int kNetPayloadCapacity = 254;

// Codes of the start exchange and the duel's end; the rules name the codes they send themselves.
inline constexpr uint16_t kNetAbort = 0xEF00;   // the peer stops the duel
inline constexpr uint16_t kNetNothing = 0xF000; // preset before a read: nothing arrived
inline constexpr uint16_t kNetDuelOver = 0xF002;
inline constexpr uint16_t kNetDuelOverAnswer = 0xF003;
inline constexpr uint16_t kNetDecks = 0xF004;
inline constexpr uint16_t kNetSeed = 0xF005;

struct NetDuelMessage {
    uint16_t code = kNetNothing;
    uint16_t length = 0; // payload bytes, 0..254
    std::array<uint8_t, kNetPayloadCapacity> payload{};

    // Payload word n (1 is w1); 0 for a word past the payload's end.
    uint16_t Word(int n) const;
};

using NetMessageBytes = std::array<uint8_t, kNetMessageCapacity>;

// Writes the code and the payload into out, zeroed first; the bytes to send (length + 2), or 0
// for a length outside 0..254, which is never sent.
size_t EncodeNetDuelMessage(uint16_t code, const uint8_t* payload, int length, NetMessageBytes& out);
// Reads one received message; false when it is shorter than its code or longer than a message.
bool DecodeNetDuelMessage(const uint8_t* bytes, size_t size, NetDuelMessage& out);

// The requests and answers of the awaited-answer count: a request and its answer are both
// counted, so the count is back where it was after each completed pair.
bool IsCountedCode(uint16_t code);

// The NetDuelState flags word as the LAN play uses it beside the rules' own bits: the start
// exchange's step (bits 0-2), the peer's decks and seed arrived (bits 3 and 4), and the
// awaited-answer count, a signed 4-bit number in bits 21-24 that wraps.
namespace NetDuelFlags {
inline constexpr uint32_t kStartStepMask = 7;
inline constexpr uint32_t kDecksArrived = 1u << 3;
inline constexpr uint32_t kSeedArrived = 1u << 4;
inline constexpr int kPendingShift = 21;
inline constexpr uint32_t kPendingMask = 0xFu << kPendingShift;

inline int StartStep(uint32_t flags) { return static_cast<int>(flags & kStartStepMask); }
inline uint32_t WithStartStep(uint32_t flags, int step)
{
    return (flags & ~kStartStepMask) | (static_cast<uint32_t>(step) & kStartStepMask);
}
// -8..7.
inline int Pending(uint32_t flags)
{
    const int n = static_cast<int>((flags & kPendingMask) >> kPendingShift);
    return n >= 8 ? n - 16 : n;
}
inline uint32_t WithPending(uint32_t flags, int n)
{
    return (flags & ~kPendingMask) | (static_cast<uint32_t>(n) & 0xFu) << kPendingShift;
}
} // namespace NetDuelFlags

// The result of the duel on this side from the one the peer reports (1 win, 2 lose, 3 draw):
// a win there is a loss here; 3 or more, and an undecided 0, count as a draw.
int MirroredResult(int peerResult);
