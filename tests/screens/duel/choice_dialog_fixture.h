#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../ui/widgets/widget_fixture.h"
#include "app/frame_counter.h"
#include "app/language.h"
#include "app/task.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_choice_dialogs.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_geometry.h"
#include "support/duel_data_writer.h"
#include "support/synthetic_cards.h"

// The dialogs as the rules open them (a prompt, a popup request, the duel screen building the
// dialog into the modal holder), driven through the real game mouse, action map and cursor
// layer, one scene frame per step.
class ChoiceDialogTest : public WidgetFixture {
protected:
    ChoiceDialogTest()
    {
        SetLanguageIndex(1);
        TestSupport::DuelDataWriter(dir.Path()).WriteAll();
        Duel().ClearRecords();
        Duel().mode = 0;
        FieldGeometry::State() = DuelFieldGeometry{};
        FrameCounter = 0;
        CardFaceLayouts::Acquire();
        DuelScreen::Set(&screen);
        DuelModal::SetInput(ctx);
        std::map<uint32_t, std::string> texts;
        for (uint32_t i = 1; i <= 20; ++i)
            texts[500 + i] = "Type " + std::to_string(i);
        for (uint32_t i = 1; i <= 6; ++i)
            texts[530 + i] = "Attribute " + std::to_string(i);
        cards.Dialogs(texts);
    }
    ~ChoiceDialogTest() override
    {
        DuelModal::Release();
        DuelModal::ClearInput();
        DuelScreen::Set(nullptr);
        DuelScreen::ClearPending();
        CardSpriteHover::Set(nullptr, false);
        CardFaceLayouts::Release();
        Duel().ClearRecords();
    }

    // The rules ask: the prompt, the request, and the engine's popup builder.
    void Ask(int type, int value, const String& prompt = "Which one?")
    {
        DuelMessageBox::SetText(prompt);
        DuelScreen::RequestPopup(type, value);
        Duel().popupAnswer = 999;
        ASSERT_EQ(DuelScreen::CreatePendingPopup(), 1);
        ASSERT_NE(DuelModal::Current(), nullptr);
    }
    template <class T>
    T* Dialog()
    {
        return dynamic_cast<T*>(DuelModal::Current());
    }
    // The scene's frame for the modal: its pointer, then the task pass (the dialog, the status
    // boxes that tell the rules they are not open, the position dialog's sprites); an ended
    // modal goes.
    void Run()
    {
        CardSpriteHover::Set(nullptr, false);
        DuelModal::HandleMouse();
        TaskRegistry::UpdateAll(CDuelPopup::kMask);
        DuelModal::ReleaseClosed();
    }
    void Idle(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Frame(), Run();
    }
    void ClickAt(ScreenPoint p)
    {
        MoveTo(p.x, p.y);
        Run();
        LeftDown();
        Run();
        LeftUp();
        Run();
    }
    ScreenPoint IconCentre(int i)
    {
        const ScreenPoint p = Dialog<CDuelIconDialog>()->IconTopLeft(i);
        return {p.x + 16, p.y + 16};
    }
    void ClickIcon(int i) { ClickAt(IconCentre(i)); }
    void PointAtIcon(int i)
    {
        const ScreenPoint p = IconCentre(i);
        MoveTo(p.x, p.y);
        Run();
    }
    void KeyStep(uint8_t code)
    {
        Key(code);
        Run();
    }

    TestSupport::SyntheticCards cards;
    TestSupport::Board board{Duel()};
    CAnimatedDuelScreen screen;
};
