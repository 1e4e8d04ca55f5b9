// The same questions answered twice: by the headless presentation from scripted answers, and by
// the duel dialogs with the player's input that means the same answers. The rules read the same
// answer words and the duel ends the same.
#include <string>
#include <vector>

#include "app/language.h"
#include "dialog_input_fixture.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/headless_screen.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/duel_dialogs.h"
#include "screens/duel/duel_screen.h"
#include "support/duel_data_writer.h"
#include "support/duel_playback_stubs.h"
#include "support/headless_duel_runner.h"

namespace {

using TestSupport::DuelDataWriter;

// A small routine of the rules that asks the human player and acts on each answer, as the
// rules do: the prompt and the request, then the popup builder, then waiting while the modal
// is open, then the answer word. Which question comes next depends on the answers.
class QuestionRoutine {
public:
    struct Asked {
        int type;
        int value;
        uint16_t answer;
        bool operator==(const Asked&) const = default;
    };

    // One rules step; true once the routine is over.
    bool Step()
    {
        if (waiting_) {
            if (DuelScreen::CreatePendingPopup() != 0)
                return false;
            waiting_ = false;
            Act(Duel().popupAnswer);
            return step_ == kDone;
        }
        switch (step_) {
        case kAskPay: Ask(1, 0, "Pay 500 life points?"); break;
        case kAskWhich: Ask(3, 5, "Pick one:<BR>Spell<BR>Trap<BR>Monster"); break;
        case kAskCoin: Ask(7, 0, "Call the coin."); break;
        case kAskOrder: Ask(2, 0, "Who goes first?<BR>You<BR>The other side"); break;
        case kTell: Ask(0, 0, "The effect ends."); break;
        case kDone: return true;
        }
        return false;
    }
    std::vector<Asked> asked;

private:
    enum Question { kAskPay, kAskWhich, kAskCoin, kAskOrder, kTell, kDone };

    void Ask(int type, int value, const char* prompt)
    {
        DuelMessageBox::SetText(prompt);
        DuelScreen::RequestPopup(type, value);
        type_ = type;
        value_ = value;
        waiting_ = DuelScreen::CreatePendingPopup() != 0;
        if (!waiting_)
            Act(Duel().popupAnswer);
    }
    void Act(uint16_t answer)
    {
        asked.push_back({type_, value_, answer});
        DuelPlayerState& p = Duel().Player(0);
        switch (step_) {
        case kAskPay:
            if (answer == 1)
                p.lifePoints = static_cast<uint16_t>(p.lifePoints - 500);
            step_ = answer == 1 ? kAskWhich : kAskCoin;
            break;
        case kAskWhich:
            p.lifePoints = static_cast<uint16_t>(p.lifePoints - 10 * (answer + 1));
            step_ = kAskOrder;
            break;
        case kAskCoin:
            Duel().Player(1).lifePoints = static_cast<uint16_t>(Duel().Player(1).lifePoints - 100 * (answer + 1));
            step_ = kAskOrder;
            break;
        case kAskOrder:
            p.lifePoints = static_cast<uint16_t>(p.lifePoints + answer);
            step_ = kTell;
            break;
        case kTell:
        case kDone: step_ = kDone; break;
        }
    }

    Question step_ = kAskPay;
    bool waiting_ = false;
    int type_ = 0;
    int value_ = 0;
};

class DialogAnswersTest : public DialogInputTest {
protected:
    DialogAnswersTest() : DialogInputTest(0)
    {
        SetLanguageIndex(1);
        DuelDataWriter data(dir.Path());
        data.WriteDuelDialogs();
        data.WriteDiceAndCoins();
    }

    struct Outcome {
        std::vector<QuestionRoutine::Asked> asked;
        std::string board;
    };

    static void StartDuel()
    {
        Duel().ClearRecords();
        DuelScreen::ClearPending();
        Duel().Player(0).lifePoints = 8000;
        Duel().Player(1).lifePoints = 8000;
    }

    Outcome Headless(const std::vector<uint16_t>& answers)
    {
        StartDuel();
        CHeadlessDuelScreen headless;
        TestSupport::ScriptedPopupAnswers source(answers);
        headless.SetAnswerSource(&source);
        DuelScreen::Set(&headless);
        QuestionRoutine routine;
        for (int i = 0; i < 100 && !routine.Step(); ++i) {
        }
        DuelScreen::Set(nullptr);
        return {routine.asked, TestSupport::BoardDigest(Duel())};
    }

    // The modal's frame as the scene runs it, then the rules' step.
    Outcome Dialogs(const std::vector<uint16_t>& intents)
    {
        StartDuel();
        CAnimatedDuelScreen animated;
        DuelScreen::Set(&animated);
        QuestionRoutine routine;
        size_t next = 0;
        for (int frame = 0; frame < 2000 && !routine.Step(); ++frame) {
            Frame();
            Run();
            // A dialog is a new question once the rules have taken every answer given so far
            // (a new dialog may well stand where the last one stood in memory).
            auto* dialog = dynamic_cast<CDuelDialog*>(DuelModal::Current());
            if (dialog && next == routine.asked.size() && dialog->fade == 0 && !dialog->answered) {
                AnswerDialog(*dialog, next < intents.size() ? intents[next] : 0);
                ++next;
            }
        }
        DuelScreen::Set(nullptr);
        return {routine.asked, TestSupport::BoardDigest(Duel())};
    }
};

TEST_F(DialogAnswersTest, TheDialogsAnswerAsTheScriptedAnswersAndTheDuelEndsTheSame)
{
    const std::vector<std::vector<uint16_t>> scripts = {
        {1, 0, 1, 1}, // pay, the first option, the other side first, acknowledged
        {1, 5, 0, 1}, // cancelled to the value 5 (Esc)
        {1, 2, 1, 1}, // the third option
        {0, 1, 0, 1}, // do not pay, the right coin, you first
        {0, 0, 1, 1},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(testing::Message() << script[0] << script[1] << script[2]);
        const Outcome headless = Headless(script);
        const Outcome dialogs = Dialogs(script);
        ASSERT_EQ(headless.asked.size(), 4u);
        EXPECT_EQ(dialogs.asked, headless.asked);
        EXPECT_EQ(dialogs.board, headless.board);
    }
}

} // namespace
