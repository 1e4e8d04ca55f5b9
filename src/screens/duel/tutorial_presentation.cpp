#include "screens/duel/tutorial_presentation.h"

#include <algorithm>

#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "game/duel_transition.h"
#include "screens/duel/card_location.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_scene_links.h"

namespace {

using HandlerStep::Command;
using HandlerStep::StartThenWait;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kLastBustupSide = 1;

// Selection kinds of command 251 when the lesson names none.
constexpr int kSelectMessageList = 170;
constexpr int kKindMessageList = 11;
constexpr int kKindOnePick = 6;

// What command 243 waits for: the pointer on the card, a confirm, or any press of the cancel
// group.
enum class PickWait { Hover = 0, Confirm = 1 };

constexpr TutorialScript::PopupPlace kPopupPlaces[] = {
    {260, 500, -1}, {260, 100, -1}, {16, 500, -1}, {16, 100, -1}, {260, 500, 4},
    {260, 100, 5},  {16, 500, 6},   {16, 100, 7},  {260, 100, 4},
};

bool OverlayIdle() { return DuelTutorial::Get().IsIdle(); }

// Step 0 asks the overlay for something; the command lasts until the overlay is idle again.
template <class Start>
void ThenWaitForOverlay(Start start)
{
    StartThenWait(start, OverlayIdle);
}

bool PickPressed(int a)
{
    switch (static_cast<PickWait>(a)) {
    case PickWait::Hover: return true;
    case PickWait::Confirm: return Pointer::IsConfirmDown() != 0;
    }
    return (Duel().pointerInputFlags & kInputCancelAny) != 0;
}

int Clamp(int v, int hi) { return std::clamp(v, 0, hi); }

} // namespace

namespace TutorialScript {

std::optional<PopupPlace> PopupPlacement(int placement)
{
    if (placement < 0 || placement >= static_cast<int>(std::size(kPopupPlaces)))
        return std::nullopt;
    return kPopupPlaces[placement];
}

GuideRect PointerRect(uint16_t a, uint16_t b, uint16_t c)
{
    const int left = Clamp(a / 10, kScreenWidth), top = Clamp(a % 10 * 100 + b / 100, kScreenHeight);
    const int right = Clamp(b % 100 * 10 + c / 1000, kScreenWidth), bottom = Clamp(c % 1000, kScreenHeight);
    return {left + (right - left) / 2, top + (bottom - top) / 2, (right - left) / 2, (bottom - top) / 2};
}

} // namespace TutorialScript

void PresentTutorialBustupShow()
{
    ThenWaitForOverlay([] {
        const int side = Command().a;
        if (side <= kLastBustupSide)
            DuelTutorial::Get().ShowBustup(side);
    });
}

void PresentTutorialBustupHide()
{
    ThenWaitForOverlay([] { DuelTutorial::Get().HideBustup(); });
}

void PresentTutorialPopupShow()
{
    ThenWaitForOverlay([] {
        const DuelLogEntry& e = Command();
        const auto place = TutorialScript::PopupPlacement(e.b);
        const char* text = DialogText(e.a);
        // A message the lesson names but the texts lack would open an empty popup that waits for
        // a click on nothing.
        if (place && text && *text)
            DuelTutorial::Get().ShowPopup(place->x, place->y, text, place->mark, e.c == 0);
    });
}

void PresentTutorialPopupHide()
{
    ThenWaitForOverlay([] { DuelTutorial::Get().HidePopup(); });
}

void PresentTutorialPointerShow()
{
    ThenWaitForOverlay([] {
        const DuelLogEntry& e = Command();
        if (HandlerStep::Player() == 0) {
            DuelTutorial::Get().PointAt(Clamp(e.a, kScreenWidth), Clamp(e.b, kScreenHeight), e.c);
            return;
        }
        const TutorialScript::GuideRect r = TutorialScript::PointerRect(e.a, e.b, e.c);
        DuelTutorial::Get().PointRect(r.x, r.y, r.halfWidth, r.halfHeight);
    });
}

void PresentTutorialPointerHide()
{
    ThenWaitForOverlay([] {
        if (CDuelTransition* transition = CDuelTransition::Current())
            transition->StartOpening();
        DuelTutorial::Get().HideGuide();
    });
}

// The wait counts in the step and frame counters together, so a lesson may wait longer than
// the step counter alone could count.
void PresentWaitFrames()
{
    DuelState& d = Duel();
    const int wanted = std::min<int>(Command().a, TutorialScript::kLongestWait);
    const int counted = DuelProgress::Step(d) | DuelProgress::Frames(d) << 7;
    if (counted >= wanted) {
        DuelProgress::Finish(d);
        return;
    }
    DuelProgress::SetStep(d, (counted + 1) & 0x7F);
    DuelProgress::SetFrames(d, (counted + 1) >> 7);
}

void PresentTutorialSetFocus()
{
    const DuelLogEntry& e = Command();
    // A place the board does not have is kept as no place: no card is ever expected there.
    const bool onBoard = e.b < CardLocation::kBoardPlaces && e.c <= 0xFF;
    const uint16_t at = onBoard ? CardLocation::Make(HandlerStep::Player(), e.b, e.c)
                                : CardLocation::Make(0, CardLocation::kBoardPlaces, 0);
    DuelTutorial::Get().SetExpectedPick(e.a, at);
    HandlerStep::Finish();
}

void PresentTutorialWaitPick()
{
    const DuelLogEntry& e = Command();
    const int hovered = DuelScreen::Get().HoveredLocation();
    if (hovered >= 0) {
        const auto at = static_cast<uint16_t>(hovered);
        if (CardLocation::Side(at) != HandlerStep::Player() || CardLocation::Pile(at) != e.b ||
            CardLocation::Index(at) != e.c)
            return;
        DuelScreen::Get().SetCardFocusFlag();
    } else if (e.b < CardLocation::kBoardPlaces) {
        return;
    }
    if (PickPressed(e.a))
        HandlerStep::Finish();
}

void PresentTutorialWaitAck()
{
    StartThenWait([] { DuelTutorial::Get().PostAckToken(static_cast<uint32_t>(Command().b) << 16 | Command().a); },
                  [] { return DuelTutorial::Get().AckToken() == 0; });
}

void PresentScriptJumpIf() { HandlerStep::ApplyAndFinish(); }
void PresentScriptJump() { HandlerStep::ApplyAndFinish(); }
void PresentScriptSelectCard() { HandlerStep::ApplyAndFinish(); }

void PresentScriptSelect()
{
    StartThenWait(
        [] {
            const DuelLogEntry& e = Command();
            const int kind = e.c != 0 ? e.c : (e.a == kSelectMessageList ? kKindMessageList : kKindOnePick);
            BeginSelection(HandlerStep::Player(), kind, e.a, e.b);
        },
        [] {
            DuelState& d = Duel();
            if (DuelScreen::Get().DuelModalIsOpen())
                return false;
            d.popupAnswer = static_cast<uint16_t>(d.selection.cursor);
            return true;
        });
}

void PresentTutorialBackground()
{
    const int n = Command().a;
    // A picture the list does not hold shows the duel instead.
    DuelTutorial::Get().SetBackground(n <= DuelTutorial::Get().BackgroundCount() ? n : 0);
    HandlerStep::Finish();
}
