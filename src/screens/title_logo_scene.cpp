#include "screens/title_logo_scene.h"

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "gfx/poly/screen_wipes.h"
#include "gfx/surface.h"
#include "sound/sound_bank.h"
#include "ui/base/resource_list.h"

namespace {

constexpr int32_t kMusicFadeFrames = 16;

// A fade step every other frame: fifteen steps to 255.
constexpr int32_t FadeLevel(int32_t counter) { return counter / 8 * 255 / 15; }

} // namespace

void CTitleLogoScene::Enter()
{
    ClearInputForFrame();
    counter_ = -kCounterStep;
    logo_ = 0;
    CResourceList::LoadFromData(pictures_, "title/title.txt");
    SoundBank::FadeOutMusic(kMusicFadeFrames);
}

int32_t CTitleLogoScene::Level() const
{
    if (counter_ <= kFadeInEnd)
        return FadeLevel(counter_ < 0 ? 0 : counter_);
    if (counter_ < kHoldEnd)
        return 256;
    return FadeLevel(kLogoEnd - counter_);
}

bool CTitleLogoScene::SkipAsked() const
{
    CGameMouse* mouse = Mouse();
    CInputManager* input = Input();
    return (mouse && mouse->IsLeftPressed()) || (input && input->IsTriggered(kActionEnter));
}

void CTitleLogoScene::Frame(CCanvas* canvas)
{
    if (left_)
        return;
    counter_ += kCounterStep;
    if (counter_ >= kLogoEnd) {
        pictures_.Release(logo_);
        counter_ = 0;
        ++logo_;
    }
    // The first logo is everyone's to see whole.
    if (logo_ > 0 && logo_ < kLogoCount && counter_ > kFadeInEnd && counter_ < kHoldEnd && SkipAsked())
        counter_ = kSkipTo;
    auto* surface = dynamic_cast<CSurface*>(canvas);
    if (surface) {
        surface->SetFillColor(0);
        surface->Fill(nullptr);
        if (logo_ < kLogoCount)
            // The disc grows from nothing (zoom 256, radius 0) to the whole screen (zoom 0).
            DrawEllipseReveal(surface, pictures_.GetPicture(logo_), 400, 300, 0, 256 - Level());
    }
    if (logo_ < kLogoCount)
        return;
    left_ = true;
    StartTransition(canvas, kTransitionEffect);
    RequestChange(kSceneTitleMenu);
}
