// A duel between a human side and the computer, played from the same seed through the headless
// presentation, where the human's intents are the answer source, and through the duel screen,
// where the same intents become clicks and keys on the real dialogs: the same questions, the
// same answers, the same record and the same end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "app/language.h"
#include "app/task.h"
#include "dialog_input_fixture.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/duel_policy.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/headless_screen.h"
#include "gfx/surface.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"
#include "screens/duel/field_geometry.h"
#include "screens/duel/move_request.h"
#include "screens/duel/position_effect.h"
#include "support/cvc_duels.h"
#include "support/duel_checks.h"
#include "support/duel_data_cache.h"
#include "support/headless_duel_runner.h"

namespace {

using namespace TestSupport;

// The human's intents: the answer to each question, by its kind and how many of that kind came
// before it. The end of the main phase is first refused, then accepted; the main phase's
// three-way question goes back, then to battle, then ends the turn; messages are acknowledged
// and coins called in turn.
class Intents final : public IPopupAnswerSource {
public:
    struct Asked {
        int kind;
        int value;
        uint16_t answer;
        bool operator==(const Asked&) const = default;
    };

    uint16_t Answer(int kind, int value) override
    {
        const int n = count_[kind >= 0 && kind < kKinds ? kind : 0]++;
        uint16_t answer = 0;
        switch (kind) {
        case 0: answer = 1; break;
        case kPopupYesNo: answer = n % 3 == 0 ? 0 : 1; break;
        case kPopupThreeWay: {
            const uint16_t cycle[3] = {static_cast<uint16_t>(value), 0, 1};
            answer = cycle[n % 3];
            break;
        }
        case kPopupCall: answer = static_cast<uint16_t>(n % 2); break;
        default: break;
        }
        asked.push_back({kind, value, answer});
        return answer;
    }
    std::vector<int> Picks(int kind, int) override
    {
        selections.push_back(kind);
        return {};
    }

    std::vector<Asked> asked;
    std::vector<int> selections; // selection windows opened for the human (none expected)

private:
    static constexpr int kKinds = 16;
    int count_[kKinds] = {};
};

class TwoPresentersHuman : public DialogInputTest {
protected:
    TwoPresentersHuman() : DialogInputTest(0)
    {
        SetLanguageIndex(1);
        WriteDuelDataSet(dir.Path());
        FieldGeometry::State() = DuelFieldGeometry{};
        FrameCounter = 0;
        CardFaceLayouts::Acquire();
        surface_.Recreate(800, 600, false);
        FieldRequestLatch::Current() = FieldRequest{};
        Effects::Install();
        Cpu::Install();
    }
    ~TwoPresentersHuman() override
    {
        DuelModal::Release();
        Cpu::Uninstall();
        Effects::Uninstall();
        FieldRequestLatch::Current() = FieldRequest{};
        CardSpriteHover::Set(nullptr, false);
        CardFaceLayouts::Release();
    }

    struct Played {
        HeadlessDuelRunner::Outcome outcome;
        std::vector<Intents::Asked> asked;
        std::vector<uint16_t> given; // the answer words the rules were handed, in order
        std::vector<int> selections;
        int summons = 0;
    };

    // The human plays monsters of levels 1 to 4 only, so that no summon asks for tributes on
    // the board; the computer plays the starter deck.
    void MakeDecks()
    {
        DeckList human{};
        for (int n = 0; human.mainCount < 30; ++n)
            if (n % 10 != 9)
                human.main[human.mainCount++] = cards_.Plain(n);
        save_.decks[0] = human;
        save_.decks[1] = MakeCvcDeck(cards_, CvcDeck::Starter);
        save_.setupKind = 0; // a single duel: side 1 is the computer's
    }

    static HeadlessDuelRunner::Setup DuelSetupOf(int seed)
    {
        HeadlessDuelRunner::Setup s;
        s.seed = seed;
        s.firstPlayer = seed & 1;
        s.keepComputer = true;
        s.turnCap = 80;
        s.turnFrameCap = 30000;
        return s;
    }

    Played PlayHeadless(int seed)
    {
        MakeDecks();
        HeadlessDuelRunner runner;
        Intents intents;
        DuelPolicy policy(runner.Screen(), false);
        runner.Screen().SetAnswerSource(&intents);
        Played run;
        run.outcome = runner.RunDuel(DuelSetupOf(seed), [&] { policy.Act(); });
        for (const Intents::Asked& a : intents.asked)
            run.given.push_back(a.answer);
        run.asked = intents.asked;
        run.selections = intents.selections;
        run.summons = policy.summons;
        return run;
    }

    // The duel screen's frame as the scene runs it: the input, the modal's pointer, the tasks
    // (effects, sprites and the modal), the board, the drawing, the closed modal released;
    // then a dialog that is open and unanswered gets the human's next intent as input.
    Played PlayAnimated(int seed)
    {
        MakeDecks();
        HeadlessDuelRunner runner;
        CAnimatedDuelScreen animated;
        CTaskHolderList effects;
        CPositionEffectList markers;
        CFieldBoard board;
        DuelEffects::Install(&effects);
        DuelScreen::Set(&animated);
        Intents intents;
        DuelPolicy policy(animated.Headless(), false);
        Played run;
        CDuelDialog* answering = nullptr;
        // The answer reaches the rules as the dialog starts to close.
        auto noteGiven = [&] {
            if (answering && DuelModal::Current() == answering && answering->fade < 0) {
                run.given.push_back(Duel().popupAnswer);
                answering = nullptr;
            }
        };
        run.outcome = runner.RunDuel(DuelSetupOf(seed), [&] {
            Frame();
            DuelModal::HandleMouse();
            TaskRegistry::UpdateAll(1);
            board.Update();
            TaskRegistry::DrawAll(&surface_, 1);
            noteGiven();
            DuelModal::ReleaseClosed();
            effects.Purge();
            markers.Purge();
            auto* dialog = dynamic_cast<CDuelDialog*>(DuelModal::Current());
            if (dialog && !answering && dialog->fade == 0 && !dialog->answered) {
                answering = dialog;
                const PendingPopup& asked = DuelScreen::Pending();
                AnswerDialog(*dialog, intents.Answer(asked.type, asked.value));
                noteGiven();
            }
            policy.Act();
        });
        DuelModal::Release();
        DuelScreen::Set(nullptr);
        DuelEffects::Install(nullptr);
        run.asked = intents.asked;
        run.selections = intents.selections;
        run.summons = policy.summons;
        return run;
    }

    SaveLinkStub save_;
    CvcCards cards_;
    CSurface surface_;
};

TEST_F(TwoPresentersHuman, ScriptedIntentsAnswerTheDialogsAsTheHeadlessAnswersAndTheDuelEndsTheSame)
{
    constexpr int kSeed = 22; // the human begins: its first turn ends with the yes/no question
    const Played headless = PlayHeadless(kSeed);
    ASSERT_TRUE(headless.outcome.finished) << headless.outcome.stallDump;
    const Played animated = PlayAnimated(kSeed);
    ASSERT_TRUE(animated.outcome.finished) << animated.outcome.stallDump;

    EXPECT_EQ(animated.asked, headless.asked);
    EXPECT_EQ(animated.given, headless.given) << "the dialogs handed the rules other answers";
    EXPECT_TRUE(SameStream(headless.outcome.record, animated.outcome.record));
    EXPECT_EQ(animated.outcome.finalDigest, headless.outcome.finalDigest);
    EXPECT_EQ(animated.outcome.result, headless.outcome.result);
    EXPECT_EQ(animated.summons, headless.summons);
    EXPECT_TRUE(headless.selections.empty());

    // The human was asked the questions the intents vary over, and played.
    auto askedKind = [&](int kind) {
        for (const Intents::Asked& a : headless.asked)
            if (a.kind == kind)
                return true;
        return false;
    };
    EXPECT_TRUE(askedKind(kPopupYesNo));
    EXPECT_TRUE(askedKind(kPopupThreeWay));
    EXPECT_GT(headless.summons, 0);
}

} // namespace
