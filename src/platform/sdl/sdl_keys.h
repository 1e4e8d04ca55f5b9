#pragma once
#include <SDL.h>
#include <cstdint>

// The keys of a 105-key ISO keyboard by SDL scancode, with the game's code of each.
namespace Platform {

struct SdlKey {
    SDL_Scancode scancode;
    uint8_t gameCode;
};

// The whole table, for the tests; GameCodeOf reads it.
const SdlKey* SdlKeyTable(int& count);
// 0 for a scancode the game does not know.
uint8_t GameCodeOf(SDL_Scancode scancode);

// The layout language of the keyboard layout SDL reports, from the keys a few scancodes send.
uint32_t SdlLayoutLanguage();

} // namespace Platform
