// Hands pending summons over as a hostile LAN peer would, on a small LAN duel with hands, and
// runs each accepted move for a number of frames.
// The first byte chooses the local side (bit 0), the record version (bit 1) and the turn
// player (bit 2). Then records of 21 bytes: the 20-byte hand-over message, and a byte whose
// bit 0 sends the peer's done report after it and whose bits 1-5 cut the message short by
// that many bytes.
#include <cstdint>
#include <cstdlib>

#include "duel/rules/log/duel_log.h"
#include "duel/rules/summon/pending_move.h"
#include "fuzz_board.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBoard::FuzzSaveLink save;
    DuelState* board = FuzzBoard::PrepareBoard(data, size, save);
    if (!board)
        return 0;
    DuelState& d = *board;
    d.mode = static_cast<uint16_t>(data[0] & 1);
    d.turnState = static_cast<uint16_t>(kTurnLan | (data[0] >> 2 & 1));
    FuzzBoard::DealHands(d, 5);
    for (size_t at = 1; at + 21 <= size; at += 21) {
        const uint8_t control = data[at + 20];
        DuelEvent::ReceiveHandOver(data + at, 20 - (control >> 1 & 31));
        if (control & 1)
            DuelEvent::ReceiveMoveDone();
        for (int frame = 0; frame < 64; ++frame) {
            const int busy = DuelEvent::Run();
            d.commandQueue.count = 0; // nothing plays the logged commands back here
            if (!busy)
                break;
        }
    }
    SaveLink::Set(nullptr);
    return 0;
}
