// Any bytes as a deck file for the player (marks rebuilt) and for the opponent (forbidden
// cards dropped), and as a trunk file's deck part.
#include "fuzz_support.h"
#include "save/deck_list.h"
#include "save/save_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000)
        return 0;
    CDuelRecord& record = FuzzSave::Record();
    FuzzSave::Input input(data, size);
    SetSaveDefaults();
    GlobalSaveBlock().CopyLimitOption = size & 1;
    for (int i = 0; i < 1115; ++i)
        GlobalSaveBlock().CardOwn[i] = static_cast<uint16_t>(i % 4);
    record.ReadFile(kDeckFileOwn, input.Name());
    record.ReadFile(kDeckFileOpponent, input.Name());
    return 0;
}
