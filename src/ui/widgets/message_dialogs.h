#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/widgets/dialog.h"

// The menus' cues: a choice, a cancel, and a refusal (also of a change that could not be saved).
inline constexpr uint32_t kDecideCue = 0x10000001;
inline constexpr uint32_t kCancelCue = 0x10000002;
inline constexpr uint32_t kRefusedCue = 0x10000003;

// The layout files of one mode of a simple dialog: the frame and up to two buttons (null
// after the last).
struct MessageDialogFiles {
    const char* dialog;
    const char* buttons[2];
};

// What the question and the notice dialog share: a frame from a layout file centred on a point,
// buttons placed by their layout files' first levels, a choice by click or Enter on a button, a
// cancel by the cancel key or the right button, and the arrow keys moving the focus.
class CMessageDialog : public CDialog {
public:
    static constexpr int32_t kPriority = 3003;
    static constexpr int32_t kButtonPriority = 3004;

    ~CMessageDialog() override;

    void Update() override;
    void Draw(CCanvas* target) override;
    // Page 1 (nothing drawn) and the task switched off: the manager deletes the dialog.
    void OnClosed() override;

    // Makes the mode's buttons anew at the dialog position, switched off as tasks (the dialog
    // runs them), and glides the pointer to the first.
    void SetupButtons();
    CImageButton* Button(std::size_t index) const { return index < owned_.size() ? owned_[index].get() : nullptr; }

    // The index of the chosen button, -1 until one is chosen.
    int32_t answer = -1;
    int32_t mode = 0;

protected:
    // Files null for a mode outside the table: no pictures, no buttons. With greenKey the frame
    // is drawn with pure green as its key, otherwise with its own.
    CMessageDialog(const WidgetInput& input, int32_t mode, const MessageDialogFiles* files, bool greenKey, int32_t cx,
                   int32_t cy);

private:
    const MessageDialogFiles* files_;
    uint8_t greenKey_;
    std::vector<std::unique_ptr<CImageButton>> owned_;
};

// Two buttons: modes 0 (overwrite a deck file) and 1 (save the replay).
class CQuestionDialog : public CMessageDialog {
public:
    static constexpr int32_t kModeCount = 2;
    static const MessageDialogFiles kModes[kModeCount];

    CQuestionDialog(int32_t mode, const WidgetInput& input, int32_t cx, int32_t cy);
};

// One button: modes 0 to 6 (export done, deck errors, banned cards, a card past its copies).
class CNoticeDialog : public CMessageDialog {
public:
    static constexpr int32_t kModeCount = 7;
    static const MessageDialogFiles kModes[kModeCount];

    CNoticeDialog(const WidgetInput& input, int32_t mode, int32_t cx, int32_t cy);
};
