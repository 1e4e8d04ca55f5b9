// Any bytes as a published memory block: loading (VPK1 unscrambling included) and every
// reader of the loaded contents, then scrambling.
#include "fs/file_stream.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFF)
        return 0;
    std::vector<uint8_t> block(data, data + size);
    String name = MemoryFile::Publish(block.data(), static_cast<uint32_t>(block.size()));
    CFileStream s;
    for (int pass = 0; pass < 2; ++pass) {
        if (s.Load(name) != 0)
            break;
        char line[16];
        for (int r = 0; r == 0 || r == 2;)
            r = s.ReadLine(line, sizeof line);
        s.Rewind();
        String text;
        while (s.ReadLine(text) == 0) {
        }
        s.Rewind();
        char small[4], large[300];
        while (s.ReadQuoted(small, sizeof small) != 1) {
        }
        s.Rewind();
        while (s.ReadQuoted(large, sizeof large) != 1) {
        }
        s.Rewind();
        uint8_t bytes[5];
        while (s.Read(bytes, sizeof bytes) == 0) {
        }
        s.Scramble();
        s.Scramble();
    }
    MemoryFile::Withdraw(block.data());
    return 0;
}
