#pragma once
#include <gtest/gtest.h>

#include "duel/duel_scene_fixture.h"
#include "platform/window_messages.h"
#include "screens/duel/duel_scene_links.h"
#include "screens/tutorial_overlay.h"
#include "support/surface_factory.h"
#include "support/synthetic_cards.h"
#include "support/tutorial_data_writer.h"

// The duel scene's fixture with the tutorial's data set beside the duel screen's, the game's
// overlays installed and a few dialog texts.
struct TutorialFixture : DuelSceneFixture {
    TestSupport::SyntheticCards cards;
    TestSupport::TutorialDataWriter data{dir.Path()};

    TutorialFixture()
    {
        data.WriteAll();
        InstallDuelOverlays();
        cards.Dialogs({{40, "Summon it"}, {41, "Now attack"}, {4190, "First"}, {4191, "Second"}, {4192, "Third"}});
    }
    ~TutorialFixture() override { DuelOverlays::Set(nullptr); }

    WidgetInput Widgets() { return {&mouse, &actions, &cursor}; }
    uint32_t Pixel(int32_t x, int32_t y) const { return TestSupport::SurfacePixelAt(screen, x, y) & 0xFFFFFF; }
    void Clear()
    {
        screen.SetFillColor(0);
        screen.Fill(nullptr);
    }
    // The input step with the left button pressed at the pointer, then the step given.
    template <class Step>
    void ClickStep(Step step)
    {
        windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(px, py));
        Input();
        step();
        windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(px, py));
        Input();
    }
    // The input step with a key pressed, then the step given.
    template <class Step>
    void KeyStep(uint8_t code, Step step)
    {
        Press(code);
        Input();
        step();
        Release(code);
        Input();
    }
};
