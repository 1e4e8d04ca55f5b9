// Any bytes as the system save file and as a trunk's save part: decoding, the checksum and
// the refresh of a loaded block.
#include "fuzz_support.h"
#include "save/save_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000)
        return 0;
    CDuelRecord& record = FuzzSave::Record();
    FuzzSave::Input input(data, size);
    CSaveData& save = record.SaveData();
    if (save.LoadFrom(input.Name()) == 0) {
        VerifySaveChecksum();
        RefreshAfterLoad();
        WriteSaveChecksum();
    }
    save.LoadForeign(input.Name());
    return 0;
}
