#pragma once
#include <cstdint>

#include "duel/rules/links/duel_screen_link.h"
#include "gfx/surface.h"
#include "screens/duel/duel_effect.h"

// A letter of the spirit board: the card lights up at its zone and the letter's glyph writes
// itself over it. On the full board letter n starts 18 frames after letter n - 1, flies to its
// place in the row across the middle of the screen, and all five end together.
class CQuelthLetterEffect : public CDuelEffect {
public:
    static constexpr int kLetters = 5;
    static constexpr int32_t kStep = 4;
    static constexpr int32_t kBoardDelay = 72; // phase units between two letters of the board

    // number: the letter (taken modulo 5); location: the letter card's zone; board: one of the
    // five letters of the win rather than one placed.
    CQuelthLetterEffect(int32_t number, uint16_t location, bool board);

    // Busy until the phase passes the end mark's fade-out, one frame after the last drawn.
    bool IsEnabled() const override { return phase <= EndMark() + 64; }
    void Draw(CCanvas* canvas) override;

    // The phase at which the letter starts fading out.
    int32_t EndMark() const { return board ? 640 - kBoardDelay * n : 320; }
    // The letter's centre at phase t: its zone, or on the board its flight to (200 + 100 n, 300)
    // between t 64 and 256 with a small wobble.
    ScreenPoint Centre(int32_t t) const;

    int32_t n;
    uint8_t board;
    CSurface work;

private:
    // f(t): full strength until the end mark, then fading to nothing in 64 units.
    int32_t Fade(int32_t t) const { return t > EndMark() ? 256 - 4 * (t - EndMark()) : 256; }
    // The light's top edge; the glyph and the ring are placed from it.
    int32_t DrawLight(CSurface* dst, ScreenPoint c, int32_t t);
    void ComposeGlyph(int32_t t, const Rect& glyph);
    void DrawGlyph(CSurface* dst, ScreenPoint c, int32_t top, int32_t t);
    void DrawRing(CSurface* dst, ScreenPoint c, int32_t top, int32_t t);
};

// The dimmed field behind the spirit board's letters in the full-screen pass. It never holds
// the presentation up and ends only with the duel screen.
class CQuelthBackdrop : public CDuelEffect {
public:
    CQuelthBackdrop();

    bool IsEnabled() const override { return false; }
    void Draw(CCanvas* canvas) override;
};
