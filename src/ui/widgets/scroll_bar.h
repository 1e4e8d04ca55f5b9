#pragma once
#include <cstdint>

#include "ui/picture_list.h"
#include "ui/widgets/control.h"

class CSurface;

// A scroll bar over an integer range: two arrows, a track with a thumb, paging by clicks on
// the track, thumb dragging and press-and-hold repeat. Its subclasses draw it.
class CScrollBar : public CControl {
public:
    // The parts of a bar, along it from its start.
    enum Part : int32_t {
        kPartNone = 0,
        kPartFirstArrow = -1,
        kPartTrackBefore = -2,
        kPartThumb = 3,
        kPartTrackAfter = 2,
        kPartSecondArrow = 1,
    };
    // A held part acts on its press, then again every frame once the count reaches this.
    static constexpr int32_t kRepeatDelay = 16;

    explicit CScrollBar(const WidgetInput& input);

    int Draw(CCanvas* target) override = 0;
    // The value while shown, else 0.
    virtual int32_t GetValue() const { return shown ? value : 0; }
    // Sets the part under the pointer (0 off the bar) and answers the thumb offset.
    virtual int32_t HitTest();
    // Once a frame, before the owner reads the value; nothing while hidden.
    virtual void Update();

    // The distance of the thumb's start from the end of the first arrow. A range that is
    // empty, or a track no longer than the thumb, keeps the thumb at the start.
    int32_t ThumbOffset() const;

    int32_t hoverPart = kPartNone;
    int32_t pressedPart = kPartNone;
    int32_t heldPart = kPartFirstArrow;
    int32_t dragThumbOffset = 0;
    int32_t grab = -1;
    int32_t repeatCounter = 0;
    uint8_t shown = 0;
    int32_t thickness = 16;
    int32_t arrowLength = 16;
    int32_t thumbLength = 16;
    int32_t trackLength = 128;
    uint8_t horizontal = 0;
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 112;
    int32_t page = 0;

private:
    // The pointer across and along the bar, relative to its start.
    void ReadAcrossAlong(int32_t& across, int32_t& along) const;
    // One step of the part the press is held on.
    void Act(int32_t part);
};

// A scroll bar with a picture list of its own, released with it.
class CPictureScrollBar : public CScrollBar {
public:
    explicit CPictureScrollBar(const WidgetInput& input) : CScrollBar(input) {}
    ~CPictureScrollBar() override;

    // What the deck editor's bars draw over the track their panels already show, while
    // shown: picture 2 for a pressed first arrow, picture 3 for a pressed second arrow, and the
    // thumb (picture 0) in its place.
    int DrawParts(CCanvas* target);

    CFolderPictureList pictures;
};

// The bar of the duel card text panel, drawn from 16-pixel cells of one picture: the first
// column the hidden bar, the second the arrows and thumb, the third the pressed arrows.
class CDetailScrollBar : public CScrollBar {
public:
    explicit CDetailScrollBar(const WidgetInput& input) : CScrollBar(input) {}

    // Takes the picture (not owned) and the panel's geometry: 16-pixel arrows and thumb, the
    // track the picture's height less both arrows, page 19, vertical at (186, 364).
    void Setup(CSurface* newPicture);
    int Draw(CCanvas* target) override;

    CSurface* picture = nullptr;
};
