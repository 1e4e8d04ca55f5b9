#pragma once
#include <cstdint>

#include "fs/path.h"
#include "game/scene.h"
#include "screens/duel/duel_scene.h"
#include "screens/tutorial_overlay.h"
#include "ui/picture_list.h"

// The tutorial menu (scene 9): the lessons as items over a backdrop, with the guide's portrait
// and a description of the item under the pointer. Choosing a lesson prepares its recorded
// duel and goes to the duel screen; the item after the last lesson goes back to the title menu.
//
// "tutorial/menu.txt": entry 0 the backdrop, then one entry per item (the lessons, then the way
// back), then the items' highlighted pictures in the same order; each item entry's level packs
// its place as x * 1000 + y, and a highlight stands where its item stands.
class CTutorialMenuScene : public CScene {
public:
    static constexpr int32_t kHoverDelayFrames = 16;
    static constexpr uint32_t kFirstDescription = 4190;
    static constexpr int32_t kDescribedItems = 4;
    // Items 2 and 3 are described at the top with an arrow down to them, the others at the
    // bottom.
    static constexpr int32_t kPopupX = 260;
    static constexpr int32_t kPopupTopY = 100;
    static constexpr int32_t kPopupBottomY = 500;
    static constexpr int32_t kPopupArrow = 5;
    static constexpr int32_t kPopupPriority = CTutorialOverlay::kPopupPriority;
    // Where the keyboard puts the pointer on an item: this far into it.
    static constexpr int32_t kWarpX = 64;
    static constexpr int32_t kWarpY = 32;
    static constexpr int32_t kLessonTransition = 19;
    static constexpr int32_t kBackTransition = 75;
    static constexpr int32_t kTransitionStep = 16;
    static constexpr int32_t kTransitionEnd = 256;
    // A lesson file is named by one digit, '1' to '9'.
    static constexpr int32_t kMaxLessons = 9;

    explicit CTutorialMenuScene(const DuelSceneShell& shell = DuelSceneShell::FromGameRoot());
    ~CTutorialMenuScene() override;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    // "data/J/file/tutorial" + ('1' + lesson) + ".vdr"; "" for a lesson no digit names.
    static String LessonPath(int32_t lesson);

    int32_t Hovered() const { return hovered_; }
    int32_t LessonCount() const { return lessons_; }
    // The lessons and the way back.
    int32_t ItemCount() const { return lessons_ + 1; }
    ScreenPoint ItemPlace(int32_t item) const;
    bool HasLeft() const { return left_; }
    CTutorialPopup& Description() { return popup_; }
    CTutorialBustup& Portrait() { return bustup_; }

private:
    // The item whose highlight lies under the point, or -1.
    int32_t ItemAt(int32_t px, int32_t py);
    void HoverByPointer();
    void HoverByKeys();
    void SetHovered(int32_t item);
    bool Decided();
    void Leave(CCanvas* surface);
    void DrawMenu(CCanvas* surface);

    DuelSceneShell shell_;
    CFolderPictureList pictures_;
    int32_t hovered_ = -1;
    int32_t lessons_ = 0;
    CTutorialPopup popup_;
    CTutorialBustup bustup_;
    bool left_ = false;
};
