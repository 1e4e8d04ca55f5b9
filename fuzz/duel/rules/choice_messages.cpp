// Answers player-choice requests as a hostile LAN peer would send them, on a small board with
// hands, and runs each choice for a number of frames with a pointer the input also gives.
// The first byte chooses the local side (bit 0), the record version (bit 1) and the computer
// sides (bits 2-3). Then records of 22 bytes: the 18 bytes of a request message (or, with
// bit 7 of the last byte, the first 16 as an answer message), then the hovered side, pile code
// and index, and the input (bit 0 confirm, bit 1 cancel).
#include <cstdint>
#include <cstdlib>

#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_log.h"
#include "fuzz_board.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBoard::FuzzSaveLink save;
    DuelState* board = FuzzBoard::PrepareBoard(data, size, save);
    if (!board)
        return 0;
    DuelState& d = *board;
    d.mode = static_cast<uint16_t>((data[0] & 1) | (data[0] >> 1 & 6));
    FuzzBoard::DealHands(d, 5);
    DuelScreen::ClearPending();
    for (size_t at = 1; at + 22 <= size; at += 22) {
        const uint8_t* record = data + at;
        const uint8_t input = record[21];
        if (input & 0x80)
            Choice::ReceiveAnswer(record, 16);
        else
            Choice::ReceiveRequest(record, 18);
        for (int frame = 0; frame < 64; ++frame) {
            FuzzBoard::PlayQueued();
            if (DuelScreen::CreatePendingPopup())
                continue;
            d.hover = {record[18] & 1, record[19], record[20]};
            d.hoverFromSprite = 1;
            d.pointerInputFlags = (input & 1 ? 0x201u : 0) | (input & 2 ? 0x100u : 0);
            if (Choice::Run() == 0 || !(d.choice.control & Choice::kPending))
                break;
            Choice::DiscardStep();
        }
        FuzzBoard::PlayQueued();
    }
    SaveLink::Set(nullptr);
    return 0;
}
