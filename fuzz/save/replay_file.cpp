// Any bytes as a replay file: header, both decks and the command list, then a walk over the
// commands as playback does it.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000)
        return 0;
    CDuelRecord& record = FuzzSave::Record();
    FuzzSave::Input input(data, size);
    if (record.ReadReplay(input.Name()) == 0) {
        uint32_t sum = 0;
        for (record.Rewind(); !record.AtEnd(); record.NextCommand())
            sum += record.CurrentCommand().code;
        static volatile uint32_t sink;
        sink = sum;
    }
    return 0;
}
