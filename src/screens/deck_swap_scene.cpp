#include "screens/deck_swap_scene.h"

#include "save/duel_setup.h"
#include "screens/duel/duel_effect.h"

CDeckSwapScene::CDeckSwapScene(const DuelSceneShell& shell) : CDeckSceneBase(shell) {}

void CDeckSwapScene::Enter()
{
    EnterCommon(1);
    ImageButton::Load(back, "deck_c/btn_back.txt", Input());
    editor.LoadLists(1, true);
    DuelSoundLink::PlayMusic(kMusic, kMusicFade);
}

bool CDeckSwapScene::ButtonCentre(int32_t, int32_t& x, int32_t& y)
{
    ImageButton::Centre(back, x, y);
    return true;
}

void CDeckSwapScene::Frame(CCanvas* surface)
{
    if (left_)
        return;
    HoverDetail();
    const bool dialogOpen = dialogs.Count() != 0;
    if (!dialogOpen)
        editor.Update();
    back.active = dialogOpen ? 0 : 1;
    TaskRegistry::UpdateAll(1);
    dialogs.RemoveClosed();
    Draw(surface);
    if (back.clicked) {
        back.clicked = 0;
        // A click that reached the button while a notice was open is the notice's.
        if (!dialogOpen)
            Back(surface);
    }
}

void CDeckSwapScene::Draw(CCanvas* surface)
{
    if (!surface)
        return;
    DrawWallpaper(surface, kWallpaperWidth);
    if (kRightFrame < wallpaper.GetCount())
        if (CSurface* frame = wallpaper.GetPicture(kRightFrame)) {
            int32_t w = 0, h = 0;
            frame->GetSize(w, h);
            surface->DrawAuto(frame, kScreenWidth - w, 0, nullptr, nullptr, nullptr);
        }
    TaskRegistry::DrawAll(surface, 1);
}

void CDeckSwapScene::Back(CCanvas* surface)
{
    if (RefuseInvalidDeck(CDialogManager::kNoticeSwapDeckError))
        return;
    editor.CommitDeck();
    Leave(surface, kSceneJanken);
    PrepareDuel(kSetupNextGame, nullptr);
}
