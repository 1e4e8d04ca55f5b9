#pragma once
#include <cstdint>
#include <string>

#include "ui/widgets/scroll_bar.h"

// The selection window's horizontal bar, drawn from a layout list of its own: track, thumb and
// the two arrows in three states. Style 1 (the extra-deck listing) draws the thumb as a dial
// swinging below the track; every other style draws the plain bar.
class CSelectionScrollBar : public CPictureScrollBar {
public:
    static constexpr int32_t kDialStyle = 1;
    static constexpr int32_t kPage = 5;

    // The list's entries.
    enum Picture : int32_t {
        kTrack = 0,
        kThumb = 1,
        kDecrement = 2, // + 2 hovered, + 4 hovered and pressed
        kIncrement = 3,
    };
    // The dial's thumb is hit this far below the bar's top.
    static constexpr int32_t kDialHitTop = 53;
    static constexpr int32_t kDialHitBottom = 84;
    static constexpr int32_t kDialSwingTop = 61;

    explicit CSelectionScrollBar(const WidgetInput& input);

    // Loads "duel/list/" + name and takes its geometry from the track's TTAAKKLLL level.
    void Load(const std::string& name, int32_t barStyle);
    // The whole length along the bar: both arrows and the track.
    int32_t Length() const { return trackLength + 2 * arrowLength; }
    // Places the bar centred on x with its centre line at y.
    void CentreOn(int32_t x, int32_t y);

    int32_t HitTest() override;
    int Draw(CCanvas* target) override;
    // Whether the pointer is on the dial's thumb (style 1 only).
    bool IsOnDialThumb() const;

    int32_t style = 0;

private:
    // The XXXYYY drawing offset in entry k's level.
    void Offset(int32_t k, int32_t& ox, int32_t& oy) const;
    // The arrow picture of a side (kDecrement or kIncrement) in its state.
    int32_t ArrowPicture(int32_t first, int32_t part) const;
    void DrawDialThumb(CCanvas* target, int32_t thumbOffset);
    int32_t half() const { return (trackLength - thumbLength) / 2; }
};
