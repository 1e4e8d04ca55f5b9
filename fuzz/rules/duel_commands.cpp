// Plays a stream of duel commands (8 bytes each: code, a, b, c, little-endian) on a small
// board through the headless presentation, as a damaged replay or a hostile LAN peer would
// deliver them. The first byte chooses the board's side and the record version.
#include <cstdint>
#include <cstdlib>

#include "duel/rules/duel_log.h"
#include "duel/rules/headless_screen.h"
#include "fuzz_board.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!FuzzBoard::LoadDatabase() || size == 0)
        return 0;
    FuzzBoard::FuzzSaveLink save;
    save.version = data[0] & 2 ? 1000 : 1300;
    SaveLink::Set(&save);
    DuelState& d = Duel();
    FuzzBoard::LayOutBoard(d, data[0] & 1);
    for (size_t at = 1; at + 8 <= size; at += 8) {
        auto word = [&](int k) { return static_cast<uint16_t>(data[at + 2 * k] | data[at + 2 * k + 1] << 8); };
        DuelLog::PushRaw(word(0), word(1), word(2), word(3));
        int frames = 0;
        while (DuelPlayback::Step() != 0)
            if (++frames > 300000)
                std::abort(); // a command that never finishes stalls the duel
    }
    SaveLink::Set(nullptr);
    return 0;
}
