// Any bytes as marked-up text (the first byte choosing the Western or the Japanese scanner),
// scanned to the end: every result but the end must move the cursor, and the cursor never
// passes the terminating zero.
#include <cstdint>
#include <cstring>
#include <string>

#include "ui/text/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x10000)
        return 0;
    const bool doubleByte = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* end = text.c_str() + std::strlen(text.c_str()); // the scanner stops at the first zero
    CTextLayout layout;
    layout.SetAnchor(text.c_str());
    for (size_t steps = 0; steps <= size + 1; ++steps) {
        const char* before = layout.cursor;
        int32_t ch = 0;
        const int code = Markup::Scan(layout, doubleByte, ch);
        if (layout.cursor > end || code < 0 || code > 3)
            __builtin_trap();
        if (code == Markup::kScanEnd && layout.cursor == end)
            return 0;
        if (layout.cursor == before)
            __builtin_trap();
    }
    __builtin_trap(); // more results than bytes
}
