#include "ui/base/text_scan.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An optional sign and decimal digits. The value is gathered in unsigned 32-bit arithmetic so
// that a run of digits too long for an int wraps instead of overflowing.
bool ReadSignedDigits(const char*& cursor, int32_t& out)
{
    bool negative = false;
    if (*cursor == '+' || *cursor == '-') {
        negative = *cursor == '-';
        ++cursor;
    }
    uint32_t value = 0;
    bool any = false;
    while (*cursor >= '0' && *cursor <= '9') {
        value = value * 10u + static_cast<uint32_t>(*cursor - '0');
        any = true;
        ++cursor;
    }
    if (negative)
        value = 0u - value;
    out = static_cast<int32_t>(value);
    return any;
}

} // namespace

namespace TextScan {

int SkipSpaces(const char*& cursor)
{
    while (IsBlank(*cursor))
        ++cursor;
    return *cursor == '\0' ? 1 : 0;
}

String ReadToken(const char*& cursor)
{
    const char* start = cursor;
    while (*cursor != '\0' && !IsBlank(*cursor)) {
        // A lead byte just before the terminating zero has lost its trail byte: the token
        // ends with the string.
        if (PathIsLeadByte(static_cast<uint8_t>(*cursor)) && cursor[1] != '\0')
            ++cursor;
        ++cursor;
    }
    return String(start, cursor);
}

int ParseInt(const char*& cursor, int32_t& out)
{
    out = 0;
    if (SkipSpaces(cursor))
        return -1;
    return ReadSignedDigits(cursor, out) ? 0 : 1;
}

int ParseQuotedInt(const char*& cursor, int32_t& out)
{
    out = 0;
    if (SkipSpaces(cursor))
        return -1;
    if (*cursor != '"')
        return 3;
    ++cursor;
    const bool any = ReadSignedDigits(cursor, out);
    if (*cursor != '"')
        return 3;
    ++cursor;
    return any ? 0 : 1;
}

int ParseQuotedColour(const char*& cursor, uint32_t& out)
{
    out = 0;
    if (SkipSpaces(cursor))
        return -1;
    if (cursor[0] != '"' || cursor[1] != '#')
        return 3;
    cursor += 2;
    // Shifting an unsigned value keeps the last digits: the low 24 bits are the last six.
    uint32_t value = 0;
    bool any = false;
    for (int digit; (digit = HexDigit(*cursor)) >= 0; ++cursor) {
        value = value << 4 | static_cast<uint32_t>(digit);
        any = true;
    }
    if (*cursor != '"')
        return 3;
    ++cursor;
    out = (value & 0xff00u) | ((value >> 16) & 0xffu) | ((value << 16) & 0xff0000u);
    return any ? 0 : 1;
}

bool MatchKeyword(const char*& cursor, const char* keyword)
{
    const char* at = cursor;
    SkipSpaces(at);
    for (; *keyword != '\0'; ++keyword, ++at) {
        if (*at == '\0' || Lower(*at) != Lower(*keyword))
            return false;
    }
    cursor = at;
    return true;
}

void FormatDecimal(int64_t value, String& out)
{
    // The magnitude in unsigned arithmetic, so the most negative value has one too.
    uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    out.clear();
    if (value < 0)
        out += '-';
    while (n > 0)
        out += digits[--n];
}

void FormatDecimalWidth(int64_t value, String& out, int width)
{
    FormatDecimal(value, out);
    const std::size_t want = width > 0 ? static_cast<std::size_t>(width) : 0u;
    if (out.size() > want)
        out.erase(0, out.size() - want);
    else
        out.insert(0, want - out.size(), '0');
}

} // namespace TextScan
