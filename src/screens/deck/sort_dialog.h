#pragma once
#include <cstdint>
#include <memory>

#include "ui/widgets/dialog.h"

// The deck editor's popup in which the player picks the order of the three deck lists: name,
// ATK, DEF, type, attribute or level. The editor applies the choice once the dialog has closed.
class CSortDialog : public CDialog {
public:
    static constexpr int32_t kPriority = 3001;
    static constexpr int32_t kButtonPriority = 3002;
    static constexpr int32_t kButtons = 7; // the last one is never shown
    static constexpr int32_t kChoices = 6;
    static const char* const kButtonFiles[kButtons];

    CSortDialog(const WidgetInput& input, int32_t cx, int32_t cy);
    ~CSortDialog() override;

    // The dialog manager's maker of the sort dialog.
    static CDialog* Make(const WidgetInput& input, int32_t cx, int32_t cy);

    void Update() override;
    void Draw(CCanvas* target) override;
    void OnClosed() override;
    // Loads and places the six buttons at the dialog's corner; no choice yet.
    void LayoutPage();

    CImageButton* Button(int32_t index) const
    {
        return index >= 0 && index < kButtons ? buttons_[index].get() : nullptr;
    }

    int32_t choice = -1; // 0..5, -1 none

private:
    std::unique_ptr<CImageButton> buttons_[kButtons];
};
