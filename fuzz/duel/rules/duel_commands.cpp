// Plays a stream of duel commands (8 bytes each: code, a, b, c, little-endian) on a small
// board through the headless presentation, as a damaged replay or a hostile LAN peer would
// deliver them. The first byte chooses the board's side and the record version.
#include <cstdint>
#include <cstdlib>

#include "core/byte_order.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/headless_screen.h"
#include "fuzz_board.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBoard::FuzzSaveLink save;
    if (!FuzzBoard::PrepareBoard(data, size, save))
        return 0;
    for (size_t at = 1; at + 8 <= size; at += 8) {
        auto word = [&](int k) { return ByteOrder::LoadLe16(data + at + 2 * k); };
        DuelLog::PushRaw(word(0), word(1), word(2), word(3));
        FuzzBoard::PlayQueued();
    }
    SaveLink::Set(nullptr);
    return 0;
}
