#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/frame_counter.h"
#include "app/language.h"
#include "app/task.h"
#include "dialog_input_fixture.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_choice_dialogs.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_geometry.h"
#include "support/duel_data_cache.h"
#include "support/duel_data_writer.h"
#include "support/synthetic_cards.h"

// The choice dialogs, with the duel screen's data set, the card lists and the dialogs' texts;
// the scene's frame for them runs the task pass.
class ChoiceDialogTest : public DialogInputTest {
protected:
    ChoiceDialogTest() : DialogInputTest(999)
    {
        SetLanguageIndex(1);
        TestSupport::WriteDuelDataSet(dir.Path());
        FieldGeometry::State() = DuelFieldGeometry{};
        FrameCounter = 0;
        CardFaceLayouts::Acquire();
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
        CardSpriteHover::Set(nullptr, false);
        CardFaceLayouts::Release();
    }

    // The rules ask, and the dialog is built.
    void Ask(int type, int value, const String& prompt = "Which one?")
    {
        DialogInputTest::Ask(type, value, prompt);
        ASSERT_NE(DuelModal::Current(), nullptr);
    }
    template <class T>
    T* Dialog()
    {
        return dynamic_cast<T*>(DuelModal::Current());
    }
    // The scene's frame for the modal: its pointer, then the task pass (the dialog, the status
    // boxes that tell the rules they are not open, the position dialog's sprites); an ended
    // modal goes. Nothing is drawn.
    bool Run() override
    {
        CardSpriteHover::Set(nullptr, false);
        DuelModal::HandleMouse();
        TaskRegistry::UpdateAll(CDuelPopup::kMask);
        DuelModal::ReleaseClosed();
        return false;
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

    TestSupport::SyntheticCards cards;
    TestSupport::Board board{Duel()};
};
