#include "screens/tutorial_menu_scene.h"

#include <algorithm>
#include <limits>

#include "app/action_map.h"
#include "app/frame_counter.h"
#include "app/game_mouse.h"
#include "duel/rules/state/card_db.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/surface.h"
#include "save/duel_setup.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/image_button.h"

namespace {

constexpr int32_t kEveryLevel = std::numeric_limits<int32_t>::max();
constexpr TaskMask kMenuPass = 1;

} // namespace

CTutorialMenuScene::CTutorialMenuScene(const DuelSceneShell& shell)
    : shell_(shell), popup_(kMenuPass, kPopupPriority, {shell.mouse, shell.input, shell.cursor})
{
}

CTutorialMenuScene::~CTutorialMenuScene() { pictures_.ReleaseAllUpTo(kEveryLevel); }

String CTutorialMenuScene::LessonPath(int32_t lesson)
{
    if (lesson < 0 || lesson >= kMaxLessons)
        return {};
    return String("data/J/file/tutorial") + static_cast<char>('1' + lesson) + ".vdr";
}

void CTutorialMenuScene::Enter()
{
    if (shell_.input)
        shell_.input->DisableForFrame();
    if (shell_.mouse)
        shell_.mouse->Reset();
    CResourceList::LoadFromData(pictures_, "tutorial/menu.txt");
    // The backdrop, then the items and their highlights in two runs of one length.
    const int32_t items = std::max(0, pictures_.GetCount() - 1) / 2;
    lessons_ = std::max(0, items - 1);
    bustup_.Show(0);
    FrameCounter = 0;
}

ScreenPoint CTutorialMenuScene::ItemPlace(int32_t item) const
{
    const int32_t level = std::max(0, pictures_.GetLevel(1 + item));
    return {level / 1000, level % 1000};
}

int32_t CTutorialMenuScene::ItemAt(int32_t px, int32_t py)
{
    for (int32_t item = 0; item < ItemCount(); ++item) {
        int32_t w = 0, h = 0;
        PictureSizeOf(pictures_.GetPicture(1 + ItemCount() + item), w, h);
        const ScreenPoint at = ItemPlace(item);
        if (px >= at.x && px < at.x + w && py >= at.y && py < at.y + h)
            return item;
    }
    return -1;
}

void CTutorialMenuScene::SetHovered(int32_t item)
{
    if (item == hovered_)
        return;
    hovered_ = item;
    const char* text = item >= 0 && item < kDescribedItems ? DialogText(kFirstDescription + item) : nullptr;
    // Another item's description must not stay up for this one.
    if (!text || !*text)
        return popup_.Hide();
    const bool top = item >= 2;
    popup_.Show(kPopupX, top ? kPopupTopY : kPopupBottomY, text, top ? kPopupArrow : CTutorialPopup::kNoArrow, false);
}

// An item under the pointer becomes the hovered one; a pointer over none leaves the hover
// where the keys put it.
void CTutorialMenuScene::HoverByPointer()
{
    if (!shell_.mouse)
        return;
    int32_t px = -1, py = -1;
    shell_.mouse->GetPosition(px, py);
    if (const int32_t item = ItemAt(px, py); item >= 0)
        SetHovered(item);
}

void CTutorialMenuScene::HoverByKeys()
{
    CActionMap* keys = shell_.input;
    if (!keys)
        return;
    int32_t move = 0;
    if (keys->IsTriggered(kActionUp) || keys->IsTriggered(kActionLeft))
        move = -1;
    else if (keys->IsTriggered(kActionDown) || keys->IsTriggered(kActionRight))
        move = 1;
    if (move == 0)
        return;
    const int32_t item = std::clamp(hovered_ + move, 0, lessons_);
    SetHovered(item);
    const ScreenPoint at = ItemPlace(item);
    if (shell_.cursor)
        shell_.cursor->MoveCursorTo(at.x + kWarpX, at.y + kWarpY);
}

bool CTutorialMenuScene::Decided()
{
    if (shell_.input && shell_.input->IsTriggered(kActionEnter))
        return true;
    if (!shell_.mouse || !shell_.mouse->IsLeftPressed())
        return false;
    int32_t px = -1, py = -1;
    shell_.mouse->GetPosition(px, py);
    return ItemAt(px, py) == hovered_;
}

void CTutorialMenuScene::Leave(CCanvas* surface)
{
    int32_t effect = kBackTransition;
    int32_t next = kSceneTitleMenu;
    if (hovered_ < lessons_) {
        // A lesson that no digit names, or whose file cannot be read, is not started: the duel
        // would play whatever record was left from before.
        const String path = LessonPath(hovered_);
        if (path.empty() || PrepareDuel(kSetupTutorial, path.c_str()) != 0)
            return;
        effect = kLessonTransition;
        next = kSceneDuel;
    }
    if (shell_.stage) {
        if (CCanvas* layer = shell_.stage->LayerSurface(1); layer && surface)
            layer->Blt(surface, 0, 0, nullptr, nullptr, nullptr);
        shell_.stage->RequestTransition(effect, kTransitionStep, 0, kTransitionEnd);
    }
    if (manager)
        manager->PostChange(next);
    left_ = true;
}

void CTutorialMenuScene::DrawMenu(CCanvas* surface)
{
    if (!surface)
        return;
    if (CSurface* backdrop = pictures_.GetPicture(0))
        surface->DrawAuto(backdrop, 0, 0, nullptr, nullptr, nullptr);
    for (int32_t item = 0; item < ItemCount(); ++item)
        if (CSurface* picture = pictures_.GetPicture(1 + item)) {
            const ScreenPoint at = ItemPlace(item);
            surface->DrawAuto(picture, at.x, at.y, nullptr, nullptr, nullptr);
        }
    if (hovered_ >= 0)
        if (CSurface* lit = pictures_.GetPicture(1 + ItemCount() + hovered_)) {
            const ScreenPoint at = ItemPlace(hovered_);
            surface->DrawAuto(lit, at.x, at.y, nullptr, nullptr, nullptr);
        }
}

void CTutorialMenuScene::Frame(CCanvas* surface)
{
    popup_.Step();
    bustup_.Step();
    if (!left_) {
        if (FrameCounter >= static_cast<uint32_t>(kHoverDelayFrames))
            HoverByPointer();
        HoverByKeys();
    }
    TaskRegistry::UpdateAll(kMenuPass);
    DrawMenu(surface);
    TaskRegistry::DrawAll(surface, kMenuPass);
    if (!left_ && hovered_ >= 0 && !popup_.IsWaiting() && Decided())
        Leave(surface);
}
