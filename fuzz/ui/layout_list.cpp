// Any bytes as a layout file (a published memory block), the first byte choosing the code
// page names are read in; then every entry acquired, aged and released on a list whose
// resources only record, and the layout loaded again over the loaded entries.
#include <vector>

#include "../../tests/support/recording_resource_list.h"
#include "fs/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x100000)
        return 0;
    PathSetCodePage(data[0] & 1 ? 932 : 0);
    std::vector<uint8_t> block(data + 1, data + size);
    const String name = MemoryFile::Publish(block.data(), static_cast<uint32_t>(block.size()));
    TestSupport::RecordingResourceList list;
    list.failingName = "x";
    for (int pass = 0; pass < 2; ++pass) {
        if (list.Load(name) != 0)
            break;
        const int32_t count = list.GetCount();
        for (int32_t i = -1; i <= count; ++i) {
            list.Acquire(i, i % 3 == 0 ? -1 : i);
            list.Tick();
        }
        list.ReleaseRangeIdle(-1, count / 2, 2);
        list.ReleaseRangeUpTo(count / 2, count + 1, count / 3);
        for (int32_t i = -1; i <= count; ++i)
            list.Acquire(i, -1);
        list.Release(0);
        list.ReleaseAllIdle(count);
    }
    list.ReleaseAllUpTo(0x7fffffff);
    MemoryFile::Withdraw(block.data());
    PathSetCodePage(0);
    return 0;
}
