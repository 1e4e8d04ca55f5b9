// Any bytes as a trunk file: its save part replaces the collection, its deck part the deck.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000)
        return 0;
    CDuelRecord& record = FuzzSave::Record();
    FuzzSave::Input input(data, size);
    if (record.SaveData().LoadForeign(input.Name()) == 0)
        record.LoadTrunkDeck(input.Name());
    return 0;
}
