#pragma once
#include <cstdint>

// The five keyboard layouts the game knows (English, German, French, Spanish, Italian) as our
// own tables: which virtual key a key sends and which Latin-1 byte it types. A dead key types
// its accent character (94, 96, 180, 168 or 126); composing is the caller's business. Any
// other layout language reads as English.
namespace Platform {

// The virtual key a key (by game code) sends on a layout; 0 for a code no key sends.
uint32_t VirtualKeyOfCode(uint8_t gameCode, uint32_t language);
// The scan code (without the extended bit) of the first key that sends vk; 0 when none does.
uint32_t ScanCodeOfVirtualKey(uint32_t vk, uint32_t language);
// The byte the key sending vk types with the modifiers of keyState (by virtual key: Shift,
// Control, Menu held; Caps Lock toggled): 1 and the byte, or 0 when it types nothing. Control
// with Menu is AltGr; Control alone types the control codes of the letters.
int ToLatin1(uint32_t vk, const uint8_t keyState[256], uint32_t language, uint8_t& out);
// The same from the key's game code.
int CodeToLatin1(uint8_t gameCode, bool shift, bool altGr, bool capsLock, uint32_t language, uint8_t& out);

// The layout language SDL-side detection settles on from the keys four distinctive keys send
// (by scan code: 16 the US Q key, 21 the US Y key, 39 the US semicolon key): French sends 'a'
// on 16, German 'z' on 21, Spanish 241 and Italian 242 on 39; anything else is English.
uint32_t LayoutFromKeys(uint32_t keyOn16, uint32_t keyOn21, uint32_t keyOn39);

} // namespace Platform
