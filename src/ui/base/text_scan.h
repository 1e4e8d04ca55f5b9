#pragma once
#include <cstdint>

#include "fs/path.h"

// Scanners over a cursor into a zero-terminated byte string, advanced past what they take.
// Layout lists and the attributes of marked-up text are read with them. Blanks are space,
// tab, CR and LF; double-byte characters follow the file system's code page.
namespace TextScan {

// Skips blanks; 1 when the end of the string is reached, else 0.
int SkipSpaces(const char*& cursor);
// The bytes up to the next blank or the end. A lead byte takes the byte after it, even a
// blank, unless the string ends there.
String ReadToken(const char*& cursor);
// Blanks, an optional sign and decimal digits: 0 with at least one digit, 1 without (out 0),
// -1 at the end of the string (out 0). Long digit runs wrap modulo 2^32.
int ParseInt(const char*& cursor, int32_t& out);
// ParseInt between double quotes: 3 when either quote is missing.
int ParseQuotedInt(const char*& cursor, int32_t& out);
// "#rrggbb" between double quotes into the COLORREF 0x00bbggrr (only the last six digits
// count): 0, 1 without digits (out 0), 3 when a quote or the '#' is missing, -1 at the end.
int ParseQuotedColour(const char*& cursor, uint32_t& out);
// Skips blanks, then takes keyword when the text continues with it in any letter case; on a
// miss the cursor stays where it was.
bool MatchKeyword(const char*& cursor, const char* keyword);
// The value in decimal, '-' before negative values.
void FormatDecimal(int64_t value, String& out);
// FormatDecimal cut or zero-padded on the left to exactly width characters.
void FormatDecimalWidth(int64_t value, String& out, int width);

} // namespace TextScan
