#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "screens/duel/duel_dialog.h"

// The duel dialogs that answer with their own buttons or coins. Each takes the question's text
// (the rules' current prompt) and the input it reads.

// A message to acknowledge with the OK button; answers 1.
class CDuelMessageDialog : public CDuelDialog {
public:
    CDuelMessageDialog(const String& message, const WidgetInput& input);
    ~CDuelMessageDialog() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;
    bool CanClose() override { return !ok.IsFlashing(); }
    void OnPointer(CGameMouse& mouse) override;
    void OnOpened() override;

    CDuelDialogButton ok;

private:
    void PlaceButton();
};

// A yes/no question: 1 yes, 0 no or declined. Holding the right button as it is asked
// declines it before it is ever shown.
class CDuelYesNoDialog : public CDuelDialog {
public:
    CDuelYesNoDialog(const String& message, const WidgetInput& input);
    ~CDuelYesNoDialog() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;
    bool CanClose() override { return !yes.IsFlashing() && !no.IsFlashing(); }
    void OnPointer(CGameMouse& mouse) override;
    void OnOpened() override;

    CDuelDialogButton yes;
    CDuelDialogButton no;

private:
    void PlaceButtons();
};

// One of the options written as the last lines of the text, one bar over each; answers the
// option's index, or the cancel answer when it may be cancelled (cancelAnswer 0 or more).
class CDuelChoiceDialog : public CDuelDialog {
public:
    static constexpr int32_t kBarSpacing = 23;
    static constexpr int32_t kBarLift = 14;

    CDuelChoiceDialog(const String& message, int32_t options, int32_t cancel, const WidgetInput& input);
    ~CDuelChoiceDialog() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;
    bool CanClose() override;
    void OnPointer(CGameMouse& mouse) override;
    void OnOpened() override;

    // Where bar i stands relative to the dialog's centre.
    int32_t BarPlace(int32_t i);
    CDuelDialogButton* Bar(int32_t i) const
    {
        return i >= 0 && i < static_cast<int32_t>(bars.size()) ? bars[static_cast<size_t>(i)].get() : nullptr;
    }

    int32_t optionCount;
    int32_t cursor = 0;
    int32_t cancelAnswer;
    std::vector<std::unique_ptr<CDuelDialogButton>> bars;

private:
    void PlaceBars();
    void GlideToBar(int32_t i, bool focus);
};

// A coin call between two coins of the coin strip: 0 the left coin, 1 the right; the chosen
// coin blinks for 16 frames before the dialog closes.
class CDuelCoinDialog : public CDuelDialog {
public:
    static constexpr int32_t kExtraHeight = 50;
    static constexpr int32_t kCoinSpread = 50;
    static constexpr int32_t kCoinLift = 25;
    static constexpr int32_t kLeftFrame = 6;
    static constexpr int32_t kRightFrame = 13;
    static constexpr int32_t kBlinkFrames = 15;

    CDuelCoinDialog(const String& message, const WidgetInput& input);
    ~CDuelCoinDialog() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;
    bool CanClose() override { return framesSinceAnswer > kBlinkFrames; }
    void OnPointer(CGameMouse& mouse) override;
    void OnOpened() override;

    ScreenPoint CoinCentre(int32_t coin) const;

    CFolderPictureList coinPictures;
    int32_t hovered = -1;
    int32_t framesSinceAnswer = 0;

private:
    // The strip frame of a coin within the strip picture; empty when the strip lacks it.
    Rect CoinFrame(int32_t coin);
    bool CoinUnderPointer(int32_t coin);
};
