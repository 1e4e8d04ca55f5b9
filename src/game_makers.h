#pragma once
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "game/scene_manager.h"
#include "screens/duel/click_ripple.h"
#include "screens/file_dialog_links.h"
#include "screens/scene_factory.h"
#include "screens/tutorial_overlay.h"
#include "ui/cursor_layer.h"

// The makers the game root reaches upward through (the screens, the click mark, the duel
// screen's overlays and the menus' dialogs), the card effects and the computer opponent the
// rules call through their links: what a program installs before it runs the game.
inline void InstallGameMakers()
{
    CSceneFactory::SetCreateHook(&Screens::CreateScene);
    ClickRipple::SetFactory(&CClickRipple::Make);
    InstallDuelOverlays();
    Effects::Install();
    Cpu::Install();
    MenuDialogs::Install();
}

inline void UninstallGameMakers()
{
    Cpu::Uninstall();
    Effects::Uninstall();
}
