#pragma once
#include <cstdint>
#include <vector>

#include "app/task.h"
#include "core/owner_holder.h"
#include "gfx/geometry.h"
#include "ui/picture_list.h"
#include "ui/widgets/image_button.h"
#include "ui/widgets/widget_input.h"

class CGameMouse;

// The base of the popup dialogs: frame pictures (entry i is page i's frame), image buttons in
// focus order, dragging by the frame, keyboard focus that glides the pointer onto a button,
// and a zoom-and-fade when it opens and closes.
class CDialog : public CTask {
public:
    static constexpr TaskMask kMask = 1;

    // States of a dialog.
    enum State : int32_t {
        kMade = 0,
        kOpening = 1,
        kOpen = 2,
        kClosingChosen = 3,
        kClosed = 4,
        kClosingCancelled = 5,
    };
    // The counter runs from 0 by this step; above kAnimEnd the state moves on.
    static constexpr int32_t kCounterStep = 12;
    static constexpr int32_t kAnimEnd = 127;
    // Presses closer than this many updates make a double click; a moved pointer breaks one.
    static constexpr int32_t kDoubleClickUpdates = 12;

    // The home position is the pointer's now: the pointer goes back there when it closes.
    explicit CDialog(const WidgetInput& input);
    ~CDialog() override;

    virtual bool IsAnimating() const;
    // The base step (see UpdateDialog).
    void Update() override { UpdateDialog(); }
    void Draw(CCanvas* target) override {}
    virtual void OnOpened() {}
    virtual void OnClosed() {}
    // Strictly inside the current page's frame at the screen position.
    virtual bool IsCursorOnTitle();
    // Lets a derived dialog draw its contents into the frame before DrawFrame copies it.
    virtual void PrepareFrame(CSurface* frame) {}

    // Dragging, the animation counter and its state changes, the double click. Derived
    // dialogs call it at the end of their own update. Whether the left button was pressed.
    bool UpdateDialog();

    CGameMouse* GetInput() const { return input_.mouse; }
    const WidgetInput& Input() const { return input_; }
    // While dragged, the pointer plus the drag offset; otherwise (x, y).
    void GetScreenPos(int32_t& outX, int32_t& outY) const;
    // The screen position plus half the size of frame picture 0.
    void GetFrameCentre(int32_t& outX, int32_t& outY);
    // Appends a reference: the dialog does not own its buttons through this list.
    void AddButton(CImageButton* button);
    // With two buttons or more: the pointer glides to the centre of the button after (before)
    // the first hovered one, wrapping, or to the first button when none is hovered.
    void FocusNextButton();
    void FocusPrevButton();
    // The zoom of states 1, 3 and 5 for the current page's frame: the offset of the drawn
    // frame from the screen position, the source rectangle, the drawn size and the opacity.
    // False in the other states, where only the source rectangle is set.
    bool GetAnimFrame(Point& offset, Rect& source, Size& size, int32_t& opacity);
    // PrepareFrame, the key from the frame's top-left pixel, then the frame zoomed and faded
    // while animating or copied plainly while open.
    void DrawFrame(CCanvas* target, CSurface* frame);

    CFolderPictureList frames;
    int32_t x = 0, y = 0;
    int32_t dragDx = 0, dragDy = 0;
    int32_t homeX = 0, homeY = 0;
    uint8_t dragging = 0;
    int32_t page = 0;
    int32_t counter = 128;
    int32_t state = kMade;
    uint8_t firstFrame = 1;
    int32_t pressCounter = 1000;
    int32_t lastCursorX = 0, lastCursorY = 0;
    uint8_t doubleClick = 0;
    std::vector<COwnerHolder<CImageButton>> buttons;

protected:
    // The cancel action or a right click in this frame.
    bool CancelPressed() const;
    // Starts closing as cancelled, unless the dialog is being dragged or animates; the pointer
    // glides home.
    void CloseCancelled();
    // The pointer, (0, 0) without a mouse.
    void ReadCursor(int32_t& cx, int32_t& cy) const;
    // A glide of the pointer, when there is a cursor layer.
    void GlideCursorTo(int32_t tx, int32_t ty) const;
    // The frame picture of the current page (null when the page has none).
    CSurface* PageFrame() { return frames.GetPicture(page); }

private:
    // The glide to the centre of button i's picture 0.
    void FocusButton(std::size_t index);
    // The first hovered button, or buttons.size().
    std::size_t FirstHovered() const;

    WidgetInput input_;
};
