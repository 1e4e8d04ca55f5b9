#include "duel/rules/log/headless_screen.h"

#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/command_support.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"

namespace {

CHeadlessDuelScreen g_headless;
IDuelScreen* g_screen = &g_headless;

using HeadlessBoard::kCardHeight;
using HeadlessBoard::kCardWidth;

// The lower player's places: monster zones 0-4 and spell/trap zones 5-9 in two rows, the
// field zone and the extra deck left of them, deck, graveyard and banished pile right, the
// hand below.
// A zone is named by its number, or by the first zone of its row and the index in the row.
ScreenPoint LowerPoint(int pileCode, int index)
{
    if (pileCode >= 0 && pileCode <= 9 && index > 0 && pileCode + index <= kPileField)
        pileCode += index;
    if (pileCode >= 0 && pileCode <= 4)
        return {240 + pileCode * 80, 360};
    if (pileCode >= 5 && pileCode <= 9)
        return {240 + (pileCode - 5) * 80, 450};
    switch (pileCode) {
    case kPileField: return {140, 360};
    case kPileHand: return {200 + index * 64, 550};
    case kPileExtra: return {140, 450};
    case kPileDeck: return {660, 450};
    case kPileGraveyard: return {660, 360};
    default: return {740, 360};
    }
}

bool Inside(ScreenPoint centre, int x, int y)
{
    return x >= centre.x - kCardWidth / 2 && x < centre.x + kCardWidth / 2 && y >= centre.y - kCardHeight / 2 &&
           y < centre.y + kCardHeight / 2;
}

// What the selection window answers on closing: nothing for the lists that are only viewed,
// the candidate for the single picks, the number picked otherwise.
int HeadlessSelectionAnswer(int kind, int picked, int firstPick)
{
    if (SelectionKind::IsSinglePick(kind))
        return firstPick < 0 ? 0 : firstPick;
    if (SelectionKind::IsViewOnly(kind))
        return 0;
    return picked;
}

} // namespace

namespace DuelScreen {
void Set(IDuelScreen* screen) { g_screen = screen ? screen : &g_headless; }
IDuelScreen& Get() { return *g_screen; }
} // namespace DuelScreen

namespace Tutorial {
int HasText(int slot) { return DuelScreen::Get().HasText(slot); }
void ShowText(int slot, const char* text) { DuelScreen::Get().ShowText(slot, text); }
} // namespace Tutorial

void CHeadlessDuelScreen::Present(int n, int argument)
{
    DuelState& d = Duel();
    if (DuelProgress::Step(d) < holdFrames_)
        return DuelProgress::Advance(d);
    const DuelLogEntry& e = d.currentCommand;
    switch (n) {
    case CmdDuelMessage:
        PresentedChange::Apply(d, e, argument);
        RequestPopup(e.a, e.c);
        break;
    case CmdScriptSelect:
        // Kind 11 for message 170 when c is 0, else kind 6; the answer is the cursor.
        BeginSelection(CommandPlayer(e.code), e.c != 0 ? e.c : (e.a == 170 ? 11 : 6), e.a, e.b);
        d.popupAnswer = static_cast<uint16_t>(d.selection.cursor);
        break;
    default: PresentedChange::Apply(d, e, argument); break;
    }
    DuelProgress::Finish(d);
}

void CHeadlessDuelScreen::RequestPopup(int kind, int value)
{
    ++popups_;
    Duel().popupAnswer = answers_ ? answers_->Answer(kind, value) : 0;
}

// The picks get the marks 1..n, the first pick is the current entry, and the popup answer is
// the number of cards picked.
void CHeadlessDuelScreen::OpenSelection(int, int kind)
{
    ++selections_;
    const int count = SelectionCount();
    std::vector<int> picks;
    if (answers_)
        picks = answers_->Picks(kind, count);
    else if (count > 0)
        picks = {0};
    // The card-naming kinds list the card database, not the candidates: a pick is a place in
    // that list, answered by the CardIndex there, as the window answers.
    if (SelectionKind::IsCardNaming(kind)) {
        const std::vector<int32_t> names = CardNamingList(kind, SelectionKind::kNamingEditions);
        const int place = picks.empty() ? -1 : picks.front();
        Duel().popupAnswer =
            static_cast<uint16_t>(place >= 0 && place < static_cast<int>(names.size()) ? names[place] : 0);
        return;
    }
    // As the window does, a multi-pick list closes at the pick that completes it.
    const int most = SelectionKind::IsMultiPick(kind) ? SelectionKind::RequiredPicks(kind, count) : count;
    int mark = 0;
    for (int i : picks)
        if (mark < most && i >= 0 && i < count && SelectionTagAt(i) == 0)
            SelectionSetTag(i, ++mark);
    const int first = mark ? FindSelectionTag(1) : -1;
    SetSelectionCursor(first);
    Duel().popupAnswer = static_cast<uint16_t>(HeadlessSelectionAnswer(kind, mark, first));
}

int CHeadlessDuelScreen::HitTest(int x, int y)
{
    const int hand0 = Duel().Player(0).handCount, hand1 = Duel().Player(1).handCount;
    HitCache& c = hitCache_;
    if (!c.valid || c.x != x || c.y != y || c.hand0 != hand0 || c.hand1 != hand1)
        c = {true, x, y, hand0, hand1, FindHit(x, y)};
    return c.result;
}

int CHeadlessDuelScreen::FindHit(int x, int y)
{
    for (int side = 0; side < 2; ++side)
        for (int t = 0; t <= kPileBanished; ++t)
            if (t != kPileHand && Inside(Point(side, t, 0), x, y))
                return t << 8 | side;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < Duel().Player(side).handCount; ++i)
            if (Inside(Point(side, kPileHand, i), x, y))
                return kPileHand << 8 | side;
    return -1;
}

ScreenPoint CHeadlessDuelScreen::Point(int side, int pileCode, int index)
{
    ScreenPoint p = LowerPoint(pileCode, index);
    if (side & 1)
        p = {HeadlessBoard::kScreenWidth - p.x, HeadlessBoard::kScreenHeight - p.y};
    return p;
}

// The piles are drawn as flat stacks here: only the hand spreads its cards.
ScreenPoint CHeadlessDuelScreen::PointWithOffset(int side, int pileCode, int index)
{
    return Point(side, pileCode, index);
}

ScreenSize CHeadlessDuelScreen::CardSpriteSize() { return {kCardWidth, kCardHeight}; }

int CHeadlessDuelScreen::HandSpriteCount(int side) { return Duel().Player(side).handCount; }

void CHeadlessDuelScreen::FocusMoveTo(int x, int y) { focusMoves_.push_back({x, y}); }

// The message box has two text slots and exists only in a LAN duel.
int CHeadlessDuelScreen::HasText(int slot)
{
    return IsLanDuel(Duel()) && slot >= 0 && slot <= 1 && !texts_[slot].empty() ? 1 : 0;
}

void CHeadlessDuelScreen::ShowText(int slot, const char* text)
{
    if (IsLanDuel(Duel()) && slot >= 0 && slot <= 1)
        texts_[slot] = text ? text : "";
}
