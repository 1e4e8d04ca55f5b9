#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../../ui/widgets/widget_fixture.h"
#include "app/language.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/duel_dialogs.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_screen.h"
#include "support/recording_canvas.h"

// The duel's dialogs as the rules open them (a prompt, a popup request, the duel screen
// building the dialog into the modal holder) and as the player answers them through the real
// game mouse, action map and cursor layer, one scene frame per step.
class DialogInputTest : public WidgetFixture {
public:
    // unanswered: the mark the answer word carries while no dialog has written it.
    explicit DialogInputTest(uint16_t unanswered) : unanswered_(unanswered)
    {
        Duel().ClearRecords();
        Duel().mode = 0;
        DuelScreen::ClearPending();
        DuelScreen::Set(&screen);
        DuelModal::SetInput(ctx);
    }
    ~DialogInputTest() override
    {
        DuelModal::Release();
        DuelModal::ClearInput();
        DuelScreen::Set(nullptr);
        DuelScreen::ClearPending();
        Duel().ClearRecords();
    }

    // What the rules do: the prompt, the request, then the popup builder hands it to the
    // screen. The answer word is marked so that an answer written shows.
    void Ask(int type, int value, const String& prompt = "Question?")
    {
        DuelMessageBox::SetText(prompt);
        DuelScreen::RequestPopup(type, value);
        Duel().popupAnswer = unanswered_;
        ASSERT_EQ(DuelScreen::CreatePendingPopup(), 1);
    }

    // The scene's frame for the modal: its pointer, its update, then its drawing; whether it
    // drew anything.
    virtual bool Run()
    {
        canvas.log.clear();
        DuelModal::HandleMouse();
        if (DuelModal::IsOpen()) {
            DuelModal::Current()->Update();
            if (DuelModal::IsOpen())
                DuelModal::Current()->Draw(&canvas);
        }
        DuelModal::ReleaseClosed();
        return !canvas.log.empty();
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
    void KeyStep(uint8_t code)
    {
        Key(code);
        Run();
    }
    // The player's input that gives the answer: a click on the button, bar or coin it names,
    // Esc for a choice's cancel answer.
    void AnswerDialog(CDuelDialog& dialog, uint16_t answer)
    {
        ScreenPoint target{};
        if (auto* yesNo = dynamic_cast<CDuelYesNoDialog*>(&dialog)) {
            target = (answer ? yesNo->yes : yesNo->no).Centre();
        } else if (auto* message = dynamic_cast<CDuelMessageDialog*>(&dialog)) {
            target = message->ok.Centre();
        } else if (auto* coin = dynamic_cast<CDuelCoinDialog*>(&dialog)) {
            target = coin->CoinCentre(answer);
        } else if (auto* choice = dynamic_cast<CDuelChoiceDialog*>(&dialog)) {
            if (CDuelDialogButton* bar = choice->Bar(answer)) {
                target = bar->Centre();
            } else {
                KeyStep(ScanCode::kEscape);
                return;
            }
        }
        ClickAt(target);
    }

    CAnimatedDuelScreen screen;
    TestSupport::CRecordingCanvas canvas{800, 600, false};

private:
    uint16_t unanswered_;
};
