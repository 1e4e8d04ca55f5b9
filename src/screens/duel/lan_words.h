#pragma once
#include <cstdint>

class CCanvas;
class CTextStyle;
class CTextSurface;

// The words the LAN screens write on the screen itself (the hosts found, why hosting failed,
// that the other player left) share one style, so that they read alike wherever they stand.
namespace LanWords {

void SetStyle(CTextStyle& style);
// Draws rendered words centred on (cx, cy), kept within the surface however wide they are.
void DrawCentred(CCanvas* surface, CTextSurface& words, int32_t cx, int32_t cy);

} // namespace LanWords
