#pragma once
#include <cstdint>

#include "core/owner_holder.h"
#include "fs/path.h"
#include "game/scene.h"
#include "screens/duel/duel_scene.h"
#include "screens/file_dialog.h"
#include "screens/warning_dialog.h"
#include "ui/picture_list.h"
#include "ui/widgets/scroll_bar.h"

// What the title menu starts outside itself: duels, deck checks, the other collection, the
// display mode and the program's end. The game's own services stand behind the default; tests
// put a recording one in.
class ITitleMenuLinks {
public:
    virtual ~ITitleMenuLinks() = default;
    virtual int PrepareDuel(int kind, const String& path) = 0;
    virtual String OpponentDeckPath() = 0;
    virtual int LoadDeckChecked(const String& path) = 0;
    virtual int LoadTrunkFrom(const String& folder) = 0;
    virtual bool HasCardsOnlyFromEarlierEditions() = 0;
    virtual void SetDisplayMode(int32_t depth) = 0;
    // 0 windowed, 16, 24 or 32.
    virtual int32_t CurrentDepth() = 0;
    virtual void OpenVoiceBank() = 0;
    virtual void Quit() = 0;
};

namespace TitleMenuLinks {
// The game's services.
ITitleMenuLinks& Game();
} // namespace TitleMenuLinks

// The volume slider of the options page: a horizontal bar over 0..15 whose knob is option
// picture 10, moved along the track from option entry 10 by option entry 12's step per value;
// its arrows sit either side of the track.
class CTitleMenuScrollBar : public CScrollBar {
public:
    static constexpr int32_t kKnob = 10;
    static constexpr int32_t kTrackEnd = 11;
    static constexpr int32_t kStep = 12;

    explicit CTitleMenuScrollBar(const WidgetInput& input) : CScrollBar(input) {}
    void Setup(CFolderPictureList& options, int32_t position);
    int Draw(CCanvas* target) override;
    bool LeftArrowPressed() const { return shown && pressedPart == kPartFirstArrow; }
    bool RightArrowPressed() const { return shown && pressedPart == kPartSecondArrow; }

    CFolderPictureList* pictures = nullptr;
    int32_t stepWidth = 0;
};

// Scene 2: the animated title, then the four pages of the title menu (main, duel, LAN and
// options), from which every other screen is reached; a demonstration duel when nobody touches
// anything for a while.
class CTitleMenuScene : public CScene {
public:
    enum State : int32_t {
        kIntro = 1,
        kMainPage = 2,
        kDuelPage = 3,
        kLanPage = 4,
        kFadeMainDuel = 5,
        kFadeDuelLan = 6,
        kFadeOptions = 7,
        kOptionsPage = 8,
        kChosen = 9,
    };
    // What the hovered field holds while a dialog of the chosen item is open.
    enum WaitCode : int32_t {
        kWaitReplayDialog = 108,
        kWaitFolderDialog = 111,
        kWaitReplayWarning = 208,
        kWaitTrunkWarning = 211,
    };
    static constexpr int32_t kCounterStep = 4;
    static constexpr uint32_t kTitleMusic = 0x20000001;
    static constexpr uint32_t kReplayVersionText = 4142;
    static constexpr uint32_t kReplayFailedText = 4141;
    static constexpr uint32_t kTrunkFailedText = 4137;
    static constexpr uint32_t kDemoIdleFrames = 450;
    static constexpr int32_t kDemoCounter = 1799;
    static constexpr int32_t kDemoDrop = 1200;
    static constexpr int32_t kSliderMax = 15;
    static constexpr int32_t kTransitionStep = 16;
    static constexpr int32_t kTransitionEnd = 256;

    explicit CTitleMenuScene(const DuelSceneShell& shell = DuelSceneShell::FromGameRoot(),
                             ITitleMenuLinks& links = TitleMenuLinks::Game());
    ~CTitleMenuScene() override;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    bool HasLeft() const { return left_ != 0; }
    int32_t LeaveEffect() const { return leaveEffect_; }
    CFileDialog* FileDialog() const { return fileDialog.Get(); }
    CWarningDialog* Warning() const { return warning.Get(); }
    // The item the scene would act on, from the pointer or the keyboard (-1 none).
    int32_t Hovered() const { return hovered; }
    // Every item's centre on its page, for the pointer and the keyboard.
    bool ItemCentre(int32_t item, int32_t& cx, int32_t& cy);

    int32_t state = kIntro;
    int32_t target = 0;
    int32_t counter = -4;
    int32_t focusCounter = 0;
    int32_t hovered = -1;
    CFolderPictureList titlePictures;
    CFolderPictureList optionPictures;
    CTitleMenuScrollBar slider;
    int32_t sliderPosition = 0;
    uint8_t sliderEnabled = 1;
    int32_t sliderMinimum = 0;
    int32_t sliderMaximum = kSliderMax;
    COwnerHolder<CFileDialog> fileDialog;
    COwnerHolder<CWarningDialog> warning;

private:
    void SetState(int32_t next);
    bool Decided() const;
    bool Back() const;
    WidgetInput Widgets() const;
    // The item under the pointer on the page of a state, or -1.
    int32_t HitTest(int32_t pageState);
    bool ItemRect(int32_t item, Rect& rect);
    bool OptionItemExists(int32_t item);
    void TrackPointer(int32_t pageState);
    void MoveFocus(int32_t pageState);
    void FocusItem(int32_t item);

    void StepIntro(CCanvas* surface);
    void StepMainPage(CCanvas* surface);
    void StepDuelPage(CCanvas* surface);
    void StepLanPage(CCanvas* surface);
    void StepCrossFade(CCanvas* surface);
    void StepOptionsFade(CCanvas* surface);
    void StepOptionsPage(CCanvas* surface);
    void StepChosen(CCanvas* surface);
    void RunItem(int32_t item);
    void WaitForDialogs();
    void AcknowledgeLevel();
    void LeaveOptions();
    void ApplyOption(int32_t item);
    void StartDuelAgainstComputer(int kind);

    // Drawing.
    void DrawPicture(CCanvas* surface, CFolderPictureList& list, int32_t index, int32_t opacity,
                     const Rect* source = nullptr, int32_t dy = 0);
    void DrawTitle(CCanvas* surface);
    void DrawPage(CCanvas* surface, int32_t pageState, int32_t opacity, bool highlight);
    void DrawLevelMarks(CCanvas* surface, bool animate);
    void DrawOptions(CCanvas* surface, int32_t opacity);

    // Asks for the next scene; the frame is finished first, then copied for the transition.
    void Leave(int32_t effect, int32_t scene);
    void FinishLeaving(CCanvas* surface);

    DuelSceneShell shell_;
    ITitleMenuLinks& links_;
    int32_t chosen_ = -1;
    int32_t lastPointerX_ = -1, lastPointerY_ = -1;
    uint8_t leaving_ = 0;
    int32_t leaveEffect_ = 0;
    int32_t leaveScene_ = -1;
    uint8_t left_ = 0;
};
