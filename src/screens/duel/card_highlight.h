#pragma once
#include <cstdint>
#include <vector>

#include "app/task.h"
#include "gfx/surface.h"
#include "ui/picture_list.h"

struct DuelState;
class CCardSprite;

// One mark of the highlight overlay: a field slot (zones 0-10) of a side and the mask shape
// it is cut out with.
struct HighlightMark {
    int side;
    int slot;
    int shape;
    bool operator==(const HighlightMark&) const = default;
};

namespace HighlightShape {
inline constexpr int kNone = 0;
// An effect link from a card outside the monster zones (modifier kinds 1, 4 and 5).
inline constexpr int kOutsideLink = 1;
inline constexpr int kLink = 2;
inline constexpr int kFieldCard = 3;
inline constexpr int kSpecialLink = 4;
inline constexpr int kAttributeLink = 5;
inline constexpr int kCount = 5;
} // namespace HighlightShape

namespace CardHighlight {
// The marks of every card linked to the card at a display location (CardLocation; -1 when
// nothing is hovered), in drawing order. Only cards on the field have links; a slot can be
// marked more than once. Reads the duel only.
std::vector<HighlightMark> Marks(DuelState& duel, int hoveredLocation);
} // namespace CardHighlight

// The duel screen's marks over the cards linked to the hovered one: each mark is a scrolling
// texture cut out by its shape and pulsing in and out every 32 frames. It lives for the whole
// duel and never holds the presentation up.
class CCardHighlightOverlay : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kPriority = 257;
    static constexpr int32_t kPhaseStep = 8;
    static constexpr int32_t kTexture = 0;

    CCardHighlightOverlay();

    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t Phase() const { return t_; }
    // The pulse's opacity at the current phase: 0 up to 224 and back.
    int32_t Opacity() const;
    // How many times a mark shape was composed into the work surface.
    uint64_t ComposeCount() const { return composeCount_; }

    // Draws the marks of a list as the overlay does (exposed for the golden images and the
    // bench, which give their own list).
    void DrawMarks(CSurface* dst, const std::vector<HighlightMark>& marks);

private:
    void Compose(int shape);

    int32_t t_ = 0;
    CFolderPictureList pictures_;
    CSurface work_;
    const CCardSprite* lastPointed_ = nullptr;
    int32_t cachedShape_ = HighlightShape::kNone;
    uint64_t composeCount_ = 0;
};
