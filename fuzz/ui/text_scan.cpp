// Any bytes as a zero-terminated string (the first byte choosing the code page), run through
// every scanner from every starting position.
#include <string>

#include "ui/base/text_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x10000)
        return 0;
    PathSetCodePage(data[0] & 1 ? 932 : 0);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* end = text.c_str() + text.size();
    for (const char* start = text.c_str(); start <= end; ++start) {
        const char* cursor = start;
        int32_t value = 0;
        uint32_t colour = 0;
        TextScan::ReadToken(cursor);
        TextScan::ParseInt(cursor, value);
        cursor = start;
        TextScan::ParseQuotedInt(cursor, value);
        cursor = start;
        TextScan::ParseQuotedColour(cursor, colour);
        cursor = start;
        TextScan::MatchKeyword(cursor, "size=");
        TextScan::MatchKeyword(cursor, "");
        TextScan::SkipSpaces(cursor);
        String out;
        TextScan::FormatDecimalWidth(value, out, static_cast<int>(colour % 40) - 5);
        if (cursor < start || cursor > end)
            __builtin_trap();
    }
    PathSetCodePage(0);
    return 0;
}
