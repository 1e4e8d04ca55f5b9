#pragma once
#include <cstdint>

#include "app/task.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"

class CCardSprite;
class CPictureListBase;
class CSurface;

// A point packed into a layout level as x * 1000 + y, y a screen row 0..999. x may be
// negative (a part left of the centre), so the level is split with the row kept non-negative.
struct PackedPoint {
    int32_t x;
    int32_t y;
    static PackedPoint FromLevel(int32_t level);
};

// One spark of the five-piece win: each frame of the parent's spark strip (entry 1) once, one a
// frame, standing on its bottom centre.
class CPictureStripEffect : public CTask {
public:
    // The list is the parent's: the parent owns this strip and outlives it.
    CPictureStripEffect(CPictureListBase* parentPictures, int32_t x, int32_t y);

    void Draw(CCanvas* canvas) override;

    int32_t frame = 0;
    int32_t x;
    int32_t y;

private:
    CPictureListBase* pictures_;
};

// A piece of the five-piece set rising out of the hand and fading, in 32 frames. It follows a
// sprite the board owns; once the board lets it go the lift draws nothing.
class CCardLiftEffect : public CDuelEffect {
public:
    static constexpr int32_t kStep = 8;
    static constexpr int32_t kEnd = 256;

    explicit CCardLiftEffect(const CCardSprite* sprite);

    void Update() override;
    void Draw(CCanvas* canvas) override;

    // The followed sprite while the board still has it, else null.
    CCardSprite* Sprite() const;

private:
    SpriteRef sprite_;
};

// The instant win of the five-piece set: the pieces on a pentagon, their marks wiped away in
// sparks, the figure assembling, flashing and bursting open, closed to the centre line.
class COmbrixWinEffect : public CDuelEffect {
public:
    static constexpr int kPieces = 5;
    static constexpr uint16_t kPieceIds[kPieces] = {20, 18, 16, 17, 19};
    static constexpr int32_t kStep = 4;
    static constexpr int32_t kHoldEnd = 1060; // the hold clears when Draw sees this phase
    static constexpr int32_t kEnd = 1065;     // the last Draw is the first to see this phase or more

    COmbrixWinEffect();
    ~COmbrixWinEffect() override;

    bool IsEnabled() const override { return hold != 0; }
    void Update() override;
    void Draw(CCanvas* canvas) override;

    // Where piece k (0..4) stands: a pentagon of radius 200 about the screen centre, piece 0 on top.
    static ScreenPoint PiecePoint(int k);

    uint8_t hold = 1;
    CTaskHolderList strips;

    // What layer 1 holds: the composed pictures are drawn into it once each.
    enum class LayerStep : uint8_t { Capture, Figure, Burst };
    LayerStep layerStep = LayerStep::Capture;

private:
    void DrawMarks(CSurface* dst);
    void DrawWipe(CSurface* dst);
    void DrawPiece(CSurface* dst, int k);
    void DrawSwell(CSurface* dst);
    void DrawAssembly(CSurface* dst);
    void DrawFlash(CSurface* dst);
    void DrawBurst(CSurface* dst);
    void DrawClose(CSurface* dst);
    // Picture k with its centre on (cx, cy), keyed or by its alpha; size null: its own.
    void DrawCentred(CSurface* dst, int32_t k, int32_t cx, int32_t cy, const Size* size = nullptr,
                     Rect* clip = nullptr);
    // Picture k at x offset dx from 400 and row y, centred (the mirrored partner uses -dx).
    void DrawPart(CSurface* dst, int32_t k, int32_t dx, int32_t y);
    PackedPoint Place(int32_t k) const { return PackedPoint::FromLevel(Level(k)); }
    CSurface* PieceFace(int k);
};
