#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "act_fixture.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/chain/response_options.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/state/random.h"
#include "duel/rules/state/slot_access.h"
#include "support/duel_playback_stubs.h"
#include "support/installed_pickers.h"

using namespace TestSupport;

namespace {

// The popups of the battle as the test answers them, with the message each was opened with.
class BattleDialogs final : public IPopupAnswerSource {
public:
    uint16_t Answer(int kind, int) override
    {
        asked.push_back({kind, DuelScreen::Pending().text});
        if (answers.empty())
            return 0;
        const uint16_t a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<int> Picks(int, int) override { return {}; }

    std::deque<uint16_t> answers;
    std::vector<std::pair<int, std::string>> asked;
};

constexpr int kBattleOver = 14;

class BattleTest : public ActTest {
public:
    BattleTest()
    {
        std::map<uint32_t, std::string> texts;
        for (int id : {56, 220, 221, 223, 224, 227, 250})
            texts[id] = "M" + std::to_string(id);
        cards_.Dialogs(texts);
        runner_.Screen().SetAnswerSource(&dialogs);
        DuelScreen::ClearPending();
        attacker = cards_.Monster(1700, {.atk = 1500, .def = 1200});
        weak = cards_.Monster(1701, {.atk = 1000, .def = 800});
        wall = cards_.Monster(1702, {.atk = 500, .def = 2000});
        strong = cards_.Monster(1703, {.atk = 2000, .def = 500});
    }
    ~BattleTest() override { DuelScreen::ClearPending(); }

    // Side 0's turn in its main phase 1 on the duel's second turn, the battle at its start.
    void TurnOf0()
    {
        duel().turnState = 2 << 1;
        duel().turnCounter = 1;
        duel().battleSubStep = 0;
    }
    void Computer(int side) { duel().mode |= static_cast<uint16_t>(1u << (1 + side)); }

    // This frame's pointer over a monster zone, confirmed.
    void Point(int side, int zone) { DuelTest::Point(side, kPileMonster, zone); }
    using DuelTest::Point;
    // The human picks the attacker through the action menu.
    void AttackWith(int zone)
    {
        ActionBlock& b = duel().action;
        b.word = kActionPerforming | kActionToRun;
        DuelAction::SetKind(kActionAttack);
        b.location = 0;
        b.index = static_cast<uint8_t>(zone);
        DuelAction::Dispatch();
    }

    static int Step() { return Duel().turnState >> 8; }
    static int Sub() { return Duel().battleSubStep; }

    // The engine's order, one frame at a time: playback, an open popup, then one battle step
    // for side 0 after input (which sees the step and sub-step) scripted the human. Stops when
    // the battle reports its end or stop(step, sub) holds; returns false on a stall.
    using Input = std::function<void(int step, int sub)>;
    bool Drive(const Input& input, const std::function<bool(int, int)>& stop = {}, int maxFrames = 400)
    {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (runner_.RunToIdle() < 0)
                return false;
            if (DuelScreen::CreatePendingPopup())
                continue;
            if (Choice::Run())
                continue;
            if (stop && stop(Step(), Sub()))
                return true;
            Idle();
            if (input)
                input(Step(), Sub());
            if (BattleStep(0)) {
                runner_.RunToIdle();
                return true;
            }
        }
        return false;
    }
    // A human who attacks once from a zone (choosing the target by target()), then ends the
    // battle with a cancel answered 0.
    Input AttackOnce(int zone, int target = -1)
    {
        return [this, zone, target, attacked = false](int step, int sub) mutable {
            if (step == 1 && sub == 1) {
                if (!attacked)
                    AttackWith(zone);
                else
                    Cancel();
                attacked = true;
            }
            if (step == 2 && sub == 3 && target >= 0)
                Point(1, target);
        };
    }

    int LoggedCount(int n, int a = -1)
    {
        int count = 0;
        for (const DuelLogEntry& e : runner_.Record().commands)
            if (CommandNumber(e.code) == n && (a < 0 || e.a == a))
                ++count;
        return count;
    }

    BattleDialogs dialogs;
    uint16_t attacker = 0, weak = 0, wall = 0, strong = 0;
};

// ---------------------------------------------------------------- attack readiness

TEST_F(BattleTest, AttackReadinessFollowsTheTurnTheFlagAndTheMonsters)
{
    struct Case {
        const char* what;
        std::function<void(BattleTest&)> setup;
        int ready;
        uint16_t mask;
    };
    const Case cases[] = {
        {"a face-up attack-position monster", [](BattleTest&) {}, 1, 1u << 2},
        {"the duel's first turn", [](BattleTest& t) { t.duel().turnCounter = 0; }, 0, 0},
        {"the side had its battle phase", [](BattleTest& t) { t.duel().SideFlags(0) |= 1u << 18; }, 0, 0},
        {"no monster", [](BattleTest& t) { t.duel().ClearSlot(0, 2); }, 0, 0},
        {"face down", [](BattleTest& t) { t.duel().Slot(0, 2).state &= static_cast<uint16_t>(~kSlotFaceUp); }, 0, 0},
        {"defence position", [](BattleTest& t) { t.duel().Slot(0, 2).state |= kSlotDefence; }, 0, 0},
        {"attacked already: the new battle phase reads the mask as empty",
         [](BattleTest& t) { t.duel().Player(0).attackedMask = 1u << 2; }, 1, 1u << 2},
        {"a monster that may not attack", [](BattleTest& t) { t.duel().Slot(0, 2).flags |= kZoneNoAttack; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        TurnOf0();
        board_.Monster(0, 2, attacker);
        c.setup(*this);
        const uint16_t attacked = duel().Player(0).attackedMask;
        EXPECT_EQ(HasAttackReadyMonster(0), c.ready);
        if (c.ready)
            EXPECT_EQ(duel().Player(0).attackReadyMask, c.mask);
        EXPECT_EQ(duel().Player(0).attackedMask, attacked) << "the attacked mask is restored";
    }
}

TEST_F(BattleTest, TheRefreshWithoutResetKeepsAttackedMonstersOut)
{
    TurnOf0();
    board_.Monster(0, 0, attacker);
    board_.Monster(0, 3, attacker);
    duel().Player(0).attackedMask = 1u << 3;
    RefreshAttackReadyMask(0, 0);
    EXPECT_EQ(duel().Player(0).attackReadyMask, 1u << 0);
    RefreshAttackReadyMask(0, 1);
    EXPECT_EQ(duel().Player(0).attackReadyMask, 1u << 0 | 1u << 3);
    EXPECT_EQ(duel().Player(0).attackedMask, 1u << 3);
}

// The main phase opens every battle phase at the battle's first step, also on a turn after
// one whose battle ran to its end.
TEST_F(BattleTest, TheMainPhaseOpensEachBattleAtItsFirstStep)
{
    TurnOf0();
    board_.Monster(0, 1, attacker);
    duel().turnState = static_cast<uint16_t>(kBattleOver << 8 | 2 << 1);
    duel().battleSubStep = 7;
    duel().phase = static_cast<uint16_t>(PhaseMain | 20 << 8);
    duel().popupAnswer = 0; // the battle
    EXPECT_EQ(MainPhaseStep(), 0);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Sub(), 0);
    EXPECT_EQ(duel().phase >> 8, 21);
    EXPECT_EQ(MainPhaseStep(), 0);
    EXPECT_EQ(Step(), 1) << "the battle start ran";
    EXPECT_EQ(LoggedCount(CmdBattleStart), 1);
}

// ---------------------------------------------------------------- scenes of a battle

struct Scene {
    const char* what;
    std::function<void(BattleTest&)> setup;
    int target;        // the zone the human points at in the target step, -1 none
    int lp0, lp1;      // life points after the battle
    bool attackerGone; // the attacker left zone 1
    bool targetGone;   // zone 2 of the target side is empty afterwards
    std::function<void(BattleTest&)> check;
};

TEST_F(BattleTest, ScenesOfOneAttack)
{
    const Scene scenes[] = {
        {"a direct attack", [](BattleTest&) {}, -1, 8000, 6500, false, true,
         [](BattleTest& t) {
             EXPECT_EQ(t.LoggedCount(CmdAttackDirect, 1), 1);
             EXPECT_EQ(t.LoggedCount(CmdAttackMonster), 0);
             EXPECT_EQ(t.duel().battleFlags >> 11 & 7, 5) << "the target zone of a direct attack";
         }},
        {"on a weaker attack-position monster", [](BattleTest& t) { t.board_.Monster(1, 2, t.weak); }, 2, 8000, 7500,
         false, true,
         [](BattleTest& t) {
             EXPECT_EQ(t.LoggedCount(CmdAttackMonster, 1), 1);
             EXPECT_EQ(CardIndexOf(t.Last(1, kPileGraveyard)), t.weak);
         }},
        {"on a stronger attack-position monster", [](BattleTest& t) { t.board_.Monster(1, 2, t.strong); }, 2, 7500,
         8000, true, false, [](BattleTest& t) { EXPECT_EQ(CardIndexOf(t.Last(0, kPileGraveyard)), t.attacker); }},
        {"on an equal attack-position monster",
         [](BattleTest& t) { t.board_.Monster(1, 2, t.cards_.Monster(1704, {.atk = 1500})); }, 2, 8000, 8000, true,
         true, [](BattleTest&) {}},
        {"on a face-up defence-position monster with less DEF",
         [](BattleTest& t) { t.board_.Monster(1, 2, t.weak, true, true); }, 2, 8000, 8000, false, true,
         [](BattleTest&) {}},
        {"on a face-down defence-position monster with more DEF: it is turned face up",
         [](BattleTest& t) { t.board_.Monster(1, 2, t.wall, false, true); }, 2, 7500, 8000, false, false,
         [](BattleTest& t) {
             EXPECT_TRUE(t.duel().Slot(1, 2).state & kSlotFaceUp);
             EXPECT_TRUE(t.duel().Slot(1, 2).state & kSlotDefence);
             EXPECT_EQ(t.duel().flippedTarget, t.wall);
         }},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.what);
        Reset();
        dialogs.asked.clear();
        runner_.Record().commands.clear();
        TurnOf0();
        board_.Monster(0, 1, attacker);
        s.setup(*this);
        Freeze();
        dialogs.answers = {0};
        ASSERT_TRUE(Drive(AttackOnce(1, s.target)));
        PlayBack();
        EXPECT_EQ(duel().Player(0).lifePoints, s.lp0);
        EXPECT_EQ(duel().Player(1).lifePoints, s.lp1);
        EXPECT_EQ(CardIndexOf(duel().Slot(0, 1).card) == 0, s.attackerGone);
        EXPECT_EQ(CardIndexOf(duel().Slot(1, 2).card) == 0, s.targetGone);
        if (!s.attackerGone)
            EXPECT_EQ(duel().Player(0).attackedMask, 1u << 1) << "the attack is spent";
        EXPECT_EQ(LoggedCount(CmdAttackSpent), 1);
        EXPECT_EQ(LoggedCount(CmdBattleStart), 1);
        EXPECT_EQ(LoggedCount(CmdBattleDamage), 1);
        for (const DuelLogEntry& e : runner_.Record().commands)
            if (CommandNumber(e.code) == CmdBattleDamage) {
                EXPECT_EQ(e.a, 8000 - s.lp0) << "the logged damage is the calculated one";
                EXPECT_EQ(e.b, 8000 - s.lp1) << "the logged damage is the calculated one";
            }
        EXPECT_TRUE(duel().SideFlags(0) >> 18 & 1) << "the side had its battle phase";
        EXPECT_EQ(duel().duelFlags & 3u, 0u) << "no damage step left running";
        EXPECT_EQ(HasAttackReadyMonster(0), 0) << "no second battle phase this turn";
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0], (std::pair<int, std::string>{3, "M221"}));
        s.check(*this);
    }
}

// A damage-stopping card (57 or 1901) in the defender's hand is offered before the damage; a
// yes shows and discards the first of them in the hand and cancels the damage, a no lets the
// damage through. Without one that could be activated nothing is offered. The question is
// card 57's whichever of the two is held (its text names 57), and a computer defender always
// answers it with a yes.
TEST_F(BattleTest, DamageStopCardsOfTheDefendersHand)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> hand;
        int activatable; // the hand index whose activation the effects accept, -1 every one
        uint16_t answer;
        int lp1;
        std::vector<uint16_t> handAfter;
        bool offered;
        bool computer = false; // side 1, the defender
    };
    const Case cases[] = {
        {"57, yes", {57}, -1, 1, 8000, {}, true},
        {"57, no", {57}, -1, 0, 7500, {57}, true},
        {"1901, yes", {1901}, -1, 1, 8000, {}, true},
        {"of two the first in the hand goes", {57, 1901}, 1, 1, 8000, {1901}, true},
        {"none may be activated", {57}, 5, 1, 7500, {57}, false},
        {"57 held by the computer", {57}, -1, 0, 8000, {}, true, true},
        {"1901 held by the computer", {1901}, -1, 0, 8000, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        dialogs.asked.clear();
        runner_.Record().commands.clear();
        TurnOf0();
        if (c.computer)
            Computer(1);
        board_.Monster(0, 1, attacker);
        board_.Monster(1, 2, weak);
        std::vector<CardEntry> entries;
        for (uint16_t id : c.hand)
            entries.push_back(board_.ToPile(1, kPileHand, cards_.Monster(id, {.atk = 0, .def = 0})));
        const int activatable = c.activatable;
        effects_.canActivate = [&entries, activatable](const ChainLink& link) {
            if (activatable < 0)
                return 1;
            const int i = activatable;
            return i < static_cast<int>(entries.size()) && link.Card() == CardIndexOf(entries[i]) &&
                           ((link.word[2] >> 5) & 0xFF) == CardUidOf(entries[i])
                       ? 1
                       : 0;
        };
        Freeze();
        const bool humanAsked = c.offered && !c.computer;
        dialogs.answers = humanAsked ? std::deque<uint16_t>{c.answer, 0} : std::deque<uint16_t>{0};
        ASSERT_TRUE(Drive(AttackOnce(1, 2)));
        PlayBack();
        effects_.canActivate = {};
        EXPECT_EQ(duel().Player(1).lifePoints, c.lp1);
        std::vector<uint16_t> hand;
        for (int i = 0; i < duel().Player(1).handCount; ++i)
            hand.push_back(static_cast<uint16_t>(CardIdFromIndex(CardIndexOf(duel().Player(1).hand[i]))));
        EXPECT_EQ(hand, c.handAfter);
        EXPECT_EQ(LoggedCount(CmdLifeCounterStop), c.offered && (c.answer || c.computer) ? 1 : 0);
        ASSERT_EQ(dialogs.asked.size(), humanAsked ? 2u : 1u);
        if (humanAsked) {
            EXPECT_EQ(dialogs.asked[0], (std::pair<int, std::string>{kPopupYesNo, "M227"}));
        }
    }
}

// A target that leaves the field after the declaration sends the battle back to the target
// choice with the re-targeting bit; the human chooses again or cancels, which spends the
// attack.
TEST_F(BattleTest, ATargetThatLeavesIsChosenAgainOrTheAttackIsSpent)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "chosen again");
        Reset();
        dialogs.asked.clear();
        runner_.Record().commands.clear();
        TurnOf0();
        board_.Monster(0, 1, attacker);
        board_.Monster(1, 2, weak);
        board_.Monster(1, 3, weak);
        Freeze();
        dialogs.answers = {0};
        // Declare on zone 2; it leaves while the attack is answered.
        ASSERT_TRUE(Drive(AttackOnce(1, 2), [](int step, int sub) { return step == 5 && sub == 3; }));
        duel().ClearSlot(1, 2);
        ASSERT_TRUE(Drive({}, [](int step, int) { return step == 2; }));
        EXPECT_EQ(Sub(), 0);
        EXPECT_TRUE(duel().battleFlags & kBattleFlagRetargeting);
        EXPECT_TRUE(duel().Slot(0, 1).flags >> 17 & 1) << "the attacker is marked re-targeted";
        bool again = false;
        ASSERT_TRUE(Drive([&](int step, int sub) {
            if (step == 2 && sub == 3 && !again) {
                again = true;
                if (cancel)
                    Cancel();
                else
                    Point(1, 3);
            } else if (step == 1 && sub == 1) {
                Cancel();
            }
        }));
        runner_.RunToIdle();
        EXPECT_EQ(duel().Player(0).attackedMask, 1u << 1) << "the attack is spent either way";
        EXPECT_EQ(LoggedCount(CmdAttackSpent), 1);
        EXPECT_EQ(CardIndexOf(duel().Slot(1, 3).card) == 0, !cancel);
        EXPECT_EQ(duel().Player(1).lifePoints, cancel ? 8000 : 7500);
        EXPECT_EQ(LoggedCount(CmdBattleDamage), cancel ? 0 : 1);
    }
}

// The attack stands while nothing changes; a second monster appearing on the target side
// re-targets a direct attack, and an attacker that is gone ends the attack without a target
// choice.
TEST_F(BattleTest, TheDeclaredAttackIsCheckedAgainstItsSnapshot)
{
    struct Case {
        const char* what;
        bool direct;
        std::function<void(BattleTest&)> change;
        int result;
        int step;
        bool spent = false; // the attacker's attack is used up
    };
    const Case cases[] = {
        {"nothing changed", false, [](BattleTest&) {}, 0, 5},
        {"nothing changed, direct", true, [](BattleTest&) {}, 0, 5},
        {"a monster appears before a direct attack", true, [](BattleTest& t) { t.board_.Monster(1, 4, t.weak); }, 1, 2},
        {"another monster appears beside the target", false, [](BattleTest& t) { t.board_.Monster(1, 4, t.weak); }, 1,
         2},
        {"the attacker can no longer attack, direct", true,
         [](BattleTest& t) { t.duel().Slot(0, 1).flags |= kZoneNoAttack; }, 1, 1, true},
        {"the attacker was turned to defence", false, [](BattleTest& t) { t.duel().Slot(0, 1).state |= kSlotDefence; },
         1, 1, true},
        {"the target was replaced", false,
         [](BattleTest& t) {
             t.duel().ClearSlot(1, 2);
             t.board_.Monster(1, 2, t.weak);
         },
         1, 2},
        {"the attacker was replaced", false,
         [](BattleTest& t) {
             t.duel().ClearSlot(0, 1);
             t.board_.Monster(0, 1, t.attacker);
         },
         1, 1},
        // A protected attacker counts every monster as a target, so only the card-1058 test
        // sees that another monster must now be attacked.
        {"card 1058 is equipped to another monster of a protected attacker's target side", false,
         [](BattleTest& t) {
             t.board_.SpellTrap(1, 6, t.cards_.Spell(1058));
             t.board_.Link(1, 4, 1, 6);
         },
         1, 2},
        {"card 1058 is equipped to the target itself", false,
         [](BattleTest& t) {
             t.board_.SpellTrap(1, 6, t.cards_.Spell(1058));
             t.board_.Link(1, 2, 1, 6);
         },
         0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        TurnOf0();
        const bool protectedAttacker = std::string(c.what).find("1058") != std::string::npos;
        if (protectedAttacker) {
            // Card 1326 under the active field card 333 is out of reach of spells.
            board_.Monster(0, 1, cards_.Monster(1326, {.atk = 1500}));
            board_.Monster(1, 4, weak);
            duel().fieldTerrain = static_cast<uint16_t>(FieldCardCode(333));
            ASSERT_TRUE(duel().IsSpellImmuneZone(0, 1));
        } else {
            board_.Monster(0, 1, attacker);
        }
        if (!c.direct)
            board_.Monster(1, 2, weak);
        duel().battleFlags = static_cast<uint16_t>(0 | 1 << 1 | 1 << 8 | (c.direct ? 4 | 5 << 11 : 2 << 11));
        duel().turnState = static_cast<uint16_t>(5 << 8 | 2 << 1);
        TakeAttackSnapshot();
        c.change(*this);
        EXPECT_EQ(CheckAttackStillValid(0), c.result);
        EXPECT_EQ(Step(), c.step);
        if (c.result) {
            EXPECT_EQ(Sub(), 0);
            EXPECT_FALSE(duel().battleFlags & kBattleFlagDirect);
        }
        runner_.RunToIdle();
        EXPECT_EQ(duel().Player(0).attackedMask >> 1 & 1, c.spent ? 1 : 0);
    }
}

// ---------------------------------------------------------------- ending the battle

TEST_F(BattleTest, TheEndOfTheBattleFollowsTheAnswerAndThePhaseButtons)
{
    struct Case {
        const char* what;
        uint16_t answer;
        bool endPhase;
    };
    const Case cases[] = {{"to main phase 2", 0, false}, {"to the end phase", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        dialogs.asked.clear();
        TurnOf0();
        board_.Monster(0, 1, attacker);
        dialogs.answers = {2, c.answer}; // the first question is dismissed: the battle goes on
        int cancels = 0;
        ASSERT_TRUE(Drive([&](int step, int sub) {
            if (step == 1 && sub == 1 && cancels < 2) {
                if (cancels == 0) {
                    Cancel();
                } else {
                    // A confirm with no card under the pointer asks as well.
                    duel().hoverFromSprite = 0;
                    duel().pointerInputFlags = kInputConfirm;
                }
                ++cancels;
            }
        }));
        EXPECT_EQ(dialogs.asked.size(), 2u);
        EXPECT_EQ((duel().phaseScanWord & 0x8000) != 0, c.endPhase);
        EXPECT_EQ(LoggedCount(CmdAttackSpent), 0);
        EXPECT_EQ(Step(), kBattleOver);
    }
}

// The duel screen with phase buttons the test clicks, keeping the card-move sounds.
class ButtonScreen final : public CHeadlessDuelScreen {
public:
    int PhaseButtonClicked() override { return std::exchange(button, 0); }
    void PlayCardMoveSound(int kind) override { sounds.push_back(kind); }
    int button = 0;
    std::vector<int> sounds;
};

TEST_F(BattleTest, ThePhaseButtonsEndTheBattleWithoutAQuestion)
{
    struct Case {
        int button;
        bool with582;
        bool endPhase;
        size_t questions;
    };
    const Case cases[] = {{4, false, false, 0}, {5, false, true, 0}, {5, true, false, 1}};
    const uint16_t c582 = cards_.Spell(582);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + (c.with582 ? 100 : 0));
        Reset();
        dialogs.asked.clear();
        runner_.Record().commands.clear();
        ButtonScreen screen;
        screen.SetAnswerSource(&dialogs);
        DuelScreen::Set(&screen);
        TurnOf0();
        board_.Monster(0, 1, attacker);
        if (c.with582)
            board_.CardValue(0, kSideSlot, c582);
        dialogs.answers = {1, 0}; // with 582: 1 uses it up and ends the battle
        bool clicked = false;
        const bool ended = Drive([&](int step, int sub) {
            if (step == 1 && sub == 1 && !clicked) {
                screen.button = c.button;
                clicked = true;
            }
        });
        DuelScreen::Set(&runner_.Screen());
        ASSERT_TRUE(ended);
        EXPECT_EQ(dialogs.asked.size(), c.questions);
        if (c.questions)
            EXPECT_EQ(dialogs.asked[0].second, "M220");
        EXPECT_EQ(screen.sounds, c.with582 ? std::vector<int>{} : std::vector<int>{1});
        EXPECT_EQ((duel().phaseScanWord & 0x8000) != 0, c.endPhase);
        EXPECT_EQ(LoggedCount(CmdBattleStart), 1) << "no further battle phase";
        EXPECT_EQ(duel().HasSideModifier(0, 582), 0);
    }
}

// With card 582's side-wide modifier, ending the battle with 0 starts a further battle phase
// with fresh attack-ready masks; the modifier is used up.
TEST_F(BattleTest, Card582GivesAFurtherBattlePhase)
{
    const uint16_t c582 = cards_.Spell(582);
    TurnOf0();
    board_.Monster(0, 1, attacker);
    board_.CardValue(0, kSideSlot, c582);
    Freeze();
    dialogs.answers = {0, 0};
    int attacks = 0;
    ASSERT_TRUE(Drive([&](int step, int sub) {
        if (step == 1 && sub == 1) {
            if (duel().Player(0).attackReadyMask & 2 && attacks < 2) {
                AttackWith(1);
                ++attacks;
            } else {
                Cancel();
            }
        }
    }));
    PlayBack();
    EXPECT_EQ(attacks, 2) << "the monster attacks again in the further battle phase";
    EXPECT_EQ(duel().Player(1).lifePoints, 8000 - 2 * 1500);
    EXPECT_EQ(LoggedCount(CmdBattleStart), 2);
    EXPECT_EQ(duel().HasSideModifier(0, 582), 0);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].second, "M220");
    EXPECT_EQ(dialogs.asked[1].second, "M221");
}

// ---------------------------------------------------------------- a computer side

class BattlePickers final : public TestSupport::FirstFitPickers {
public:
    int AttackTargetFor(int side, int zone) override
    {
        asked.push_back(zone);
        return target >= -1 ? target : TestSupport::FirstAttackTarget(side, zone);
    }
    int target = -2; // -2: the default
    std::vector<int> asked;
};

TEST_F(BattleTest, AComputerAttacksWithEveryReadyMonsterThenEnds)
{
    Computer(0);
    TurnOf0();
    board_.Monster(0, 0, attacker);
    board_.Monster(0, 3, weak);
    board_.Monster(1, 2, weak, true, true);
    Freeze();
    BattlePickers pickers;
    ASSERT_TRUE(Drive({}));
    PlayBack();
    // Zone 0 first: its 1500 destroys the defender; zone 3's 1000 then attacks directly
    // without a target choice.
    EXPECT_EQ(pickers.asked, (std::vector<int>{0}));
    EXPECT_EQ(LoggedCount(CmdAttackDirect, 3), 1);
    EXPECT_EQ(CardIndexOf(duel().Slot(1, 2).card), 0);
    EXPECT_EQ(duel().Player(1).lifePoints, 7000);
    EXPECT_EQ(duel().Player(0).attackedMask, 1u << 0 | 1u << 3);
    EXPECT_TRUE(dialogs.asked.empty()) << "a computer is asked nothing";
}

TEST_F(BattleTest, AComputerWithoutATargetSpendsTheAttack)
{
    Computer(0);
    TurnOf0();
    board_.Monster(0, 0, attacker);
    board_.Monster(1, 2, strong);
    Freeze();
    BattlePickers pickers;
    pickers.target = -1;
    ASSERT_TRUE(Drive({}));
    PlayBack();
    EXPECT_EQ(LoggedCount(CmdAttackSpent), 1);
    EXPECT_EQ(LoggedCount(CmdAttackMonster), 0);
    EXPECT_EQ(duel().Player(1).lifePoints, 8000);
    EXPECT_EQ(CardIndexOf(duel().Slot(1, 2).card), strong);
}

// ---------------------------------------------------------------- declaration costs

TEST_F(BattleTest, DeclarationCostsOfTheAttacker)
{
    struct Case {
        int id;
        int lp;
        uint16_t popup; // the human's call of card 366 (0 heads)
    };
    const Case cases[] = {{550, 8000 - 1000, 0}, {726, 7500, 0}, {766, 7500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        dialogs.asked.clear();
        runner_.Record().commands.clear();
        TurnOf0();
        board_.Monster(0, 1, cards_.Monster(static_cast<uint16_t>(c.id), {.atk = 100}));
        Freeze();
        dialogs.answers = {0};
        ASSERT_TRUE(Drive(AttackOnce(1)));
        PlayBack();
        EXPECT_EQ(duel().Player(0).lifePoints, c.lp);
        EXPECT_EQ(duel().Player(1).lifePoints, 7900);
    }
}

// Card 366 loses half the life points, the fraction dropped, when the coin misses the call.
TEST_F(BattleTest, Card366LosesHalfOnAWrongCall)
{
    int misses = 0, hits = 0;
    for (int seed = 1; seed <= 12 && (misses == 0 || hits == 0); ++seed) {
        Reset();
        dialogs.asked.clear();
        runner_.Record().commands.clear();
        TurnOf0();
        duel().Player(0).lifePoints = 4999;
        Random::Srand(static_cast<uint32_t>(seed) * 0x12345679u);
        board_.Monster(0, 1, cards_.Monster(366, {.atk = 100}));
        Freeze();
        dialogs.answers = {1, 0}; // the call, then the end of the battle
        ASSERT_TRUE(Drive(AttackOnce(1)));
        PlayBack();
        ASSERT_EQ(LoggedCount(CmdCoinToss), 1);
        const DuelLogEntry* toss = nullptr;
        for (const DuelLogEntry& e : runner_.Record().commands)
            if (CommandNumber(e.code) == CmdCoinToss)
                toss = &e;
        EXPECT_EQ(toss->a, 1) << "the human's call";
        EXPECT_EQ(toss->c, 1) << "the attacker zone";
        if (toss->b != toss->a) {
            ++misses;
            EXPECT_EQ(duel().Player(0).lifePoints, 4999 - 2499);
        } else {
            ++hits;
            EXPECT_EQ(duel().Player(0).lifePoints, 4999);
        }
    }
    EXPECT_GT(misses, 0);
    EXPECT_GT(hits, 0);
}

// ---------------------------------------------------------------- cards at the battle's end

TEST_F(BattleTest, Card1344ThatAttackedEndsTheBattleInDefence)
{
    const uint16_t c1344 = cards_.Monster(1344, {.atk = 1500});
    TurnOf0();
    board_.Monster(0, 1, c1344);
    board_.Monster(0, 2, c1344);
    Freeze();
    dialogs.answers = {0};
    ASSERT_TRUE(Drive(AttackOnce(1)));
    PlayBack();
    EXPECT_TRUE(duel().Slot(0, 1).state & kSlotDefence) << "it attacked";
    EXPECT_FALSE(duel().Slot(0, 2).state & kSlotDefence) << "it did not";
    EXPECT_EQ(duel().FindSlotModifierCard(0, 1, 1344) >= 0, true);
}

// The marks a battle destruction leaves, by the card of the destroyed monster or of the one
// that stays.
TEST_F(BattleTest, DestructionMarksOfTheCardsInBattle)
{
    struct Case {
        const char* what;
        int attackerId, defenderId;
        int attackerAtk, defenderAtk;
        std::function<void(BattleTest&, CardEntry att, CardEntry def)> check;
    };
    const Case cases[] = {
        {"an attacker 1340 that destroys the defender records it for its side", 1340, 1790, 1500, 1000,
         [](BattleTest& t, CardEntry, CardEntry def) {
             const int i = t.duel().FindSideModifier(0, 1340);
             ASSERT_GE(i, 0);
             EXPECT_EQ(ModifierValue(t.duel().Slot(0, kSideSlot).modKind[i]), CardUidOf(def));
             EXPECT_LT(t.duel().FindSideModifier(1, 1340), 0);
         }},
        {"a destroyed 1340 records nothing", 1790, 1340, 1500, 1000,
         [](BattleTest& t, CardEntry, CardEntry) {
             EXPECT_LT(t.duel().FindSideModifier(0, 1340), 0);
             EXPECT_LT(t.duel().FindSideModifier(1, 1340), 0);
         }},
        {"a defender 761 that destroys the attacker marks itself", 1790, 761, 1000, 1500,
         [](BattleTest& t, CardEntry, CardEntry) { EXPECT_EQ(t.duel().CountSlotModifierCard(1, 2, 761), 1); }},
        {"a destroyed attacker 1254 marks the defender", 1254, 1791, 1000, 1500,
         [](BattleTest& t, CardEntry, CardEntry) { EXPECT_EQ(t.duel().CountSlotModifierCard(1, 2, 1254), 1); }},
        {"no mark when both stay", 1254, 761, 1000, 1000,
         [](BattleTest& t, CardEntry, CardEntry) {
             EXPECT_EQ(t.duel().CountSlotModifierCard(1, 2, 1254), 0);
             EXPECT_EQ(t.duel().CountSlotModifierCard(1, 2, 761), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        TurnOf0();
        const uint16_t a = cards_.Monster(static_cast<uint16_t>(c.attackerId), {.atk = c.attackerAtk});
        const uint16_t d = cards_.Monster(static_cast<uint16_t>(c.defenderId), {.atk = c.defenderAtk});
        const CardEntry att = board_.Monster(0, 1, a);
        const CardEntry def = board_.Monster(1, 2, d);
        if (c.attackerAtk == c.defenderAtk)
            duel().Slot(1, 2).state |= kSlotDefence; // DEF 1000 against ATK 1000: nobody is destroyed
        Freeze();
        ASSERT_TRUE(Drive(AttackOnce(1, 2), [](int step, int) { return step == 11; }));
        PlayBack();
        c.check(*this, att, def);
    }
}

// 730 (and 1334, which shares its rule) holding a taken monster survives a battle that would
// destroy it; the monster it holds is destroyed in its place.
TEST_F(BattleTest, TheMonsterHeldBy730FallsInItsPlace)
{
    for (const bool holding : {true, false}) {
        SCOPED_TRACE(holding ? "holding a taken monster" : "holding nothing");
        Reset();
        TurnOf0();
        board_.Monster(0, 1, cards_.Monster(1790, {.atk = 2000}));
        board_.Monster(1, 2, cards_.Monster(730, {.atk = 100}));
        if (holding) {
            board_.SpellTrap(1, kPileSpell, cards_.Monster(1791, {.atk = 100}));
            board_.Link(1, 2, 1, kPileSpell, 5);
        }
        Freeze();
        ASSERT_TRUE(Drive(AttackOnce(1, 2)));
        PlayBack();
        EXPECT_EQ(SlotAccess::Occupied(duel().Slot(1, 2)), holding) << "730 stays only while it holds a monster";
        EXPECT_FALSE(SlotAccess::Occupied(duel().Slot(1, kPileSpell))) << "the held monster is destroyed";
    }
}

// A defence-position defender 1201 is marked in the damage step and, when the attack ends,
// loses the mark and turns to attack position.
TEST_F(BattleTest, Card1201TurnsToAttackWhenTheAttackEnds)
{
    TurnOf0();
    board_.Monster(0, 1, attacker);
    board_.Monster(1, 2, cards_.Monster(1201, {.atk = 100, .def = 3000}), true, true);
    Freeze();
    ASSERT_TRUE(Drive(AttackOnce(1, 2), [](int step, int) { return step == 11; }));
    PlayBack();
    EXPECT_EQ(duel().CountSlotModifierCard(1, 2, 1201), 1) << "marked in the damage step";
    EXPECT_TRUE(duel().Slot(1, 2).state & kSlotDefence);
    ASSERT_TRUE(Drive({}, [](int step, int) { return step == 1; }));
    PlayBack();
    EXPECT_EQ(duel().CountSlotModifierCard(1, 2, 1201), 0);
    EXPECT_FALSE(duel().Slot(1, 2).state & kSlotDefence);
    EXPECT_EQ(duel().Player(0).lifePoints, 8000 - 1500);
}

// Card 1538 records the attacker in a side-wide modifier whose value is the attacker's
// CardUid: from then on only that monster passes the attack rule.
TEST_F(BattleTest, Card1538RecordsTheAttackerItsRuleReads)
{
    const uint16_t c1538 = cards_.Spell(1538);
    TurnOf0();
    board_.Monster(0, 3, weak);
    const CardEntry first = board_.Monster(0, 1, attacker);
    board_.SpellTrap(1, 5, c1538);
    Freeze();
    ASSERT_TRUE(Drive(AttackOnce(1), [](int step, int) { return step == 6; }));
    PlayBack();
    const int i = duel().FindSideModifier(0, 1538);
    ASSERT_GE(i, 0);
    EXPECT_EQ(ModifierValue(duel().Slot(0, kSideSlot).modKind[i]), CardUidOf(first));
    EXPECT_EQ(duel().CanMonsterAttack(0, 1, 0), 1) << "the recorded attacker";
    EXPECT_EQ(duel().CanMonsterAttack(0, 3, 0), 0) << "any other monster";
}

// Card 1340's trigger at the battle's end carries event kind 95, which is wider than the event
// field: the side bit of the queued reference stays the side's, and the full kind travels in
// the argument.
TEST_F(BattleTest, Card1340TriggerKeepsItsSide)
{
    const uint16_t c1340 = cards_.Monster(1340);
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        Reset();
        HookRecord::Clear();
        TurnOf0();
        board_.CardValue(side, kSideSlot, c1340, 3, 9);
        duel().turnState = static_cast<uint16_t>(12 << 8 | 2 << 1);
        duel().battleSubStep = 4;
        EXPECT_EQ(BattleStep(0), 0);
        ASSERT_EQ(duel().triggerCount, 1);
        const ChainLink& link = duel().triggerQueue[0];
        EXPECT_EQ(link.Card(), c1340);
        EXPECT_EQ(link.Side(), side);
        EXPECT_EQ(link.Argument(), 95u);
        EXPECT_EQ(link.word[1] >> 6 & 0x3F, 95 & 0x3F);
    }
}

// ---------------------------------------------------------------- a battle a choice starts

TEST_F(BattleTest, ABattleWithoutDeclarationRunsTheDamageOnly)
{
    TurnOf0();
    board_.Monster(0, 1, attacker);
    board_.Monster(1, 2, weak);
    duel().battleFlags = static_cast<uint16_t>(0 | 1 << 1 | 1 << 8 | 2 << 11);
    Freeze();
    Choice::RequestBattleChoice(1);
    for (int frame = 0; frame < 100 && (duel().choice.control & Choice::kPending); ++frame) {
        ASSERT_GE(runner_.RunToIdle(), 0);
        Choice::Run();
    }
    ASSERT_GE(runner_.RunToIdle(), 0);
    EXPECT_FALSE(duel().choice.control & Choice::kPending);
    EXPECT_EQ(Step(), 9);
    // The battle phase's own steps finish the battle: the destruction, then the next attacker.
    for (int frame = 0; frame < 20 && Step() >= 9; ++frame) {
        BattleStep(0);
        ASSERT_GE(runner_.RunToIdle(), 0);
    }
    PlayBack();
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(CardIndexOf(Last(1, kPileGraveyard)), weak);
    EXPECT_TRUE(duel().battleFlags & kBattleFlagWithoutDeclaration);
    EXPECT_EQ(LoggedCount(CmdAttackSpent), 1) << "with the log flag";
    EXPECT_EQ(duel().Player(1).lifePoints, 7500);
    EXPECT_EQ(LoggedCount(CmdBattleLeaveZone), 1);
    // Freeze's outer batch keeps every option the battle raised in the list.
    for (int i = 0; i < Response::PendingCount(); ++i)
        EXPECT_TRUE(Response::PendingKind(i) != 13 && Response::PendingKind(i) != 19)
            << "no damage-step options without a declaration";
}

} // namespace
