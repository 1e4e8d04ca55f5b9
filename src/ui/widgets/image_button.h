#pragma once
#include <cstdint>

#include "app/game_mouse.h"
#include "app/task.h"
#include "core/owner_holder.h"
#include "fs/path.h"
#include "ui/picture_list.h"
#include "ui/widgets/widget_input.h"
#include "ui/widgets/widget_placement.h"

class CActionMap;

// A clickable picture: entry 0 of its list is drawn while the pointer is over it (and is the
// hit-test picture), entry 1 while it is also pressed, entry 2 while the pointer is elsewhere
// (only with drawIdle). A click is a release over the button after a press over it, or Enter
// while the pointer rests on it. Only the picture's opaque pixels take presses.
class CImageButton : public CTask, public CWidgetPlacement {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr uint8_t kDrawKeyed = 0;
    static constexpr uint8_t kDrawPlain = 1;

    CImageButton();
    ~CImageButton() override;

    // The click of this update: 1 when a click completed, else 0.
    int UpdateButton();
    void Update() override { UpdateButton(); }
    void Draw(CCanvas* target) override;
    // The mouse (as a reference, never owned) and the action map Enter is read from.
    void SetInput(const WidgetInput& input);
    // Whether (cx, cy) lies strictly inside picture 0 at the position; sets hovered. An entry
    // without a picture, or an empty one, is never hovered.
    bool IsInside(int32_t cx, int32_t cy);

    CFolderPictureList pictures;
    uint8_t hovered = 0;
    uint8_t pressing = 0;
    uint8_t clicked = 0;
    uint8_t released = 0;
    uint8_t acceptLeft = 1;
    uint8_t acceptRight = 0;
    uint8_t drawIdle = 0;
    uint8_t active = 1;
    uint8_t result = 0;
    uint8_t drawMode = kDrawKeyed;

private:
    CActionMap* actions_ = nullptr;
};

// The width and height of a picture that may be missing (0 x 0 then).
void PictureSizeOf(CSurface* picture, int32_t& w, int32_t& h);

namespace ImageButton {

// Loads "data/J/" + name into the button's pictures, places the button at the offset its first
// entry's level packs (x * 1000 + y) and gives it the input. The list load's result (0 loaded).
int Load(CImageButton& button, const String& name, const WidgetInput& input);
// The offset packed in the level of the button's first entry.
void LayoutOffset(const CImageButton& button, int32_t& ox, int32_t& oy);
// The middle of the button's picture 0 where it stands, where focus puts the pointer.
void Centre(CImageButton& button, int32_t& x, int32_t& y);

} // namespace ImageButton
