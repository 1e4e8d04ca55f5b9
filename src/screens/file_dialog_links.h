#pragma once
#include <memory>
#include <optional>

#include "screens/duel/duel_scene_links.h"
#include "ui/widgets/widget_input.h"

// The file dialog and the warning box behind the duel result scene's menu dialogs. Each open
// dialog is a task of its own; the handle owns it and answers from its state.
class CMenuDialogs final : public IDuelMenuDialogs {
public:
    // The game's mouse, actions and cursor, looked up when a dialog opens.
    CMenuDialogs() = default;
    // Fixed input (tests).
    explicit CMenuDialogs(const WidgetInput& input) : input_(input) {}

    std::unique_ptr<IDuelMenuDialog> OpenFileDialog(int32_t mode, const char* folder, const char* mask) override;
    std::unique_ptr<IDuelMenuDialog> OpenWarning(uint32_t messageId) override;

private:
    WidgetInput Input() const;

    std::optional<WidgetInput> input_;
};

namespace MenuDialogs {
// Puts the file dialog behind the duel result scene's links and the dialog manager's file kinds.
void Install();
} // namespace MenuDialogs
