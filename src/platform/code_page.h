#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Conversions between the code pages the game's texts are stored in and Unicode. The game
// keeps its texts in the language's code page (932 for Japanese, 1252 for the others); the
// font and the window system speak UTF-8.
namespace Platform {

constexpr int kCodePageWestern = 1252;
constexpr int kCodePageJapanese = 932;

// Converts text in a code page to UTF-8. A byte sequence the code page does not define turns
// into U+FFFD and the conversion goes on. False only for an unknown code page.
bool CodePageToUtf8(std::string_view text, int codePage, std::string& out);
// Converts UTF-8 to a code page. False (out holding what converted before) when the input is
// not UTF-8 or holds a character the code page cannot encode, or for an unknown code page.
bool Utf8ToCodePage(std::string_view utf8, int codePage, std::string& out);
// Writes one character in a code page: the number of bytes written (1 or 2), 0 when the code
// page cannot encode it or capacity is too small.
int EncodeCodePoint(uint32_t codePoint, int codePage, char* out, int capacity);

// True for the first byte of a double-byte character (code page 932 only).
bool IsLeadByte(uint8_t byte, int codePage);
// Converts one line of text to UTF-16 for drawing, writing at most capacity characters:
// the number written. A byte 1252 leaves undefined becomes U+FFFD; in 932 an undefined or
// cut-short sequence ends the line there. 0 for an unknown code page. The converters are
// opened once per code page and thread.
int CodePageToUtf16(std::string_view text, int codePage, char16_t* out, int capacity);

} // namespace Platform
