#include "screens/janken_scene.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "core/cos_table.h"
#include "core/random.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/surface.h"
#include "net/janken_message.h"
#include "net/lan_link.h"
#include "net/net_duel.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/layout_place.h"
#include "sound/sound_bank.h"
#include "ui/base/resource_list.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenCentreY = 300;
constexpr int32_t kRowHeight = 200;
constexpr int32_t kTilePanelX[2] = {200, 550};
constexpr int32_t kCosOne = 65536;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int64_t Mod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// The peer-left mark of the LAN play, which the duel result scene reads back.
void MarkPeerLeft() { NetDuel::SetPeerLeft(); }

// The side the player's deck plays: the first button asks for this value as the first player.
int32_t DeckOrderFlag() { return DuelSetup().localSide & 1; }

} // namespace

void CJankenScene::Enter()
{
    picturesMissing_ = CResourceList::LoadFromData(pictures_, "janken/janken.txt") != 0;
    cellWidth_ = 1;
    cellHeight_ = 1;
    if (CSurface* cell = pictures_.GetPicture(kCellPicture)) {
        int32_t w = 0, h = 0;
        cell->GetSize(w, h);
        // A missing picture must not leave a reel of zero-wide cells.
        cellWidth_ = std::max(w, 1);
        cellHeight_ = std::max(h, 1);
    }
    state_ = kIntro;
    counter_ = 0;
    readiness_ = 0;
    playerHand_ = -1;
    rivalHand_ = -1;
    nextRivalHand_ = -1;
    rivalDraw_ = -1;
    outcome_ = kTie;
    choice_ = -1;
    selected_ = -1;
    picks_ = 0;
    speed_[kRival] = speed_[kPlayer] = 0;
    PlaceAt(kPlayer, static_cast<int32_t>(SharedRandom().Next() % 3) + kStartCell);
    PlaceAt(kRival, kStartCell);
    SoundBank::Play(kMusic, kMusicFadeFrames);
    lan_ = IsLanDuel() != 0;
    const MatchResults& match = CurrentMatch();
    if (IsMatchDuel() && match.gameNumber >= 2 && match.gameNumber <= 3) {
        // The loser of the game before chooses; after a drawn game the hands decide again.
        const uint8_t previous = match.gameResults[match.gameNumber - 2];
        if (previous == 1 || previous == 2) {
            outcome_ = previous == 1 ? kRivalWon : kPlayerWon;
            PlaceAt(kPlayer, kPresetCell);
            PlaceAt(kRival, kPresetCell);
            choice_ = static_cast<int32_t>(SharedRandom().Next() & 1);
            state_ = kChoose;
        }
    }
    if (lan_) {
        for (int slot = 0; slot < 2; ++slot) {
            names_[slot].Style().SetText(GetPlayerName(slot));
            names_[slot].Style().SetSize(kNameHeight);
            names_[slot].Render();
        }
    }
}

// ---- The exchange ----

void CJankenScene::Send(uint16_t code, uint16_t value)
{
    if (!lan_) {
        ComputerAnswers(code);
        return;
    }
    SendJankenMessage({code, value});
}

void CJankenScene::ComputerAnswers(uint16_t code)
{
    switch (code) {
    case kJankenReady: readiness_ |= kPeerReady; break;
    case kJankenHand: {
        CRandom& random = SharedRandom();
        int32_t hand = static_cast<int32_t>(random.Next() % 3);
        // After a tie the computer does not readily tie again: one more draw.
        if (picks_ > 0 && hand == playerHand_ % 3)
            hand = static_cast<int32_t>(random.Next() % 3);
        rivalDraw_ = hand;
        rivalHand_ = hand;
        choice_ = static_cast<int32_t>(random.Next() & 1);
        break;
    }
    case kJankenDone: readiness_ |= kPeerDone; break;
    default: break;
    }
}

void CJankenScene::Apply(uint16_t code, uint16_t value)
{
    switch (code) {
    case kJankenReady: readiness_ |= kPeerReady; break;
    case kJankenHand:
        // While this round's hand is still held, a hand is the peer's pick after a tie: a peer
        // quicker through the tie sends it before our reels have even stopped.
        (rivalHand_ < 0 ? rivalHand_ : nextRivalHand_) = value % 3;
        break;
    case kJankenChoice:
        // The first player is a side: anything else from the wire is not a choice.
        if (value <= 1)
            choice_ = value;
        break;
    case kJankenDone:
        readiness_ |= kPeerDone;
        doneReceived_ = true;
        break;
    default: break;
    }
}

bool CJankenScene::PollLan(CCanvas* surface)
{
    if (!lan_ || doneReceived_)
        return true;
    if (!LanIsConnected() || !TakeLanMessages())
        return LeaveForPeerGone(surface);
    return true;
}

bool CJankenScene::LeaveForPeerGone(CCanvas* surface)
{
    LanClose();
    MarkPeerLeft();
    left_ = true;
    if (auto* layer = dynamic_cast<CSurface*>(StartTransition(surface, kTransitionEffect)))
        layer->Dim(kPeerGoneDim);
    RequestChange(kSceneDuelResult);
    return false;
}

void CJankenScene::LeaveWithoutPictures(CCanvas* surface)
{
    // The list was named on standard error when it failed to load. A LAN peer sees the link
    // close and goes to its result scene, which tells it the player left.
    left_ = true;
    if (lan_)
        LanClose();
    StartTransition(surface, kTransitionEffect);
    RequestChange(kSceneTitleMenu);
}

bool CJankenScene::TakeLanMessages()
{
    // What follows the peer's done message belongs to the duel: it stays queued.
    for (int32_t taken = 0; taken < kMessagesPerFrame && !doneReceived_; ++taken) {
        JankenMessage m;
        switch (ReceiveJankenMessage(m)) {
        case JankenRead::kUnreadable: return false;
        case JankenRead::kNothing: return true;
        case JankenRead::kSkipped: break;
        case JankenRead::kMessage: Apply(m.code, m.value); break;
        }
    }
    return true;
}

// ---- Reels ----

int64_t CJankenScene::ReelLength() const { return int64_t{kReelCells} * cellWidth_ * 256; }

int64_t CJankenScene::CellPosition(int32_t cell) const
{
    return int64_t{cell} * cellWidth_ * 256 + int64_t{cellWidth_} * 128;
}

void CJankenScene::PlaceAt(int reel, int32_t cell)
{
    reel_[reel] = Mod(CellPosition(cell), ReelLength());
    ease_[reel] = {};
}

void CJankenScene::Scroll(int reel) { reel_[reel] = Mod(reel_[reel] + speed_[reel], ReelLength()); }

int64_t CJankenScene::CellUnder(int reel, int32_t x) const
{
    return FloorDiv(reel_[reel] + int64_t{x - kReelCentreX} * 256, int64_t{cellWidth_} * 256);
}

int32_t CJankenScene::CentreCell(int reel) const
{
    return static_cast<int32_t>(Mod(CellUnder(reel, kReelCentreX), kReelCells));
}

int32_t CJankenScene::PlayerCellAt(int32_t x) const
{
    return static_cast<int32_t>(Mod(CellUnder(kPlayer, x), kReelCells));
}

void CJankenScene::StartEase(int reel, int32_t cell)
{
    ease_[reel].target = CellPosition(cell);
    ease_[reel].step = 0;
    ease_[reel].active = true;
}

bool CJankenScene::StepEase(int reel)
{
    Ease& ease = ease_[reel];
    if (!ease.active)
        return true;
    if (ease.step < kEaseSteps) {
        ++ease.step;
        const int64_t s = ease.step;
        const int64_t remaining = ease.target - reel_[reel];
        reel_[reel] = ease.target - remaining * (kEaseSteps - s) / (kEaseSteps + 1 - s);
    }
    return ease.step >= kEaseSteps;
}

// ---- Input ----

bool CJankenScene::PointerOverReel(int32_t& x, int32_t& y) const
{
    x = -1;
    y = -1;
    CGameMouse* mouse = Mouse();
    if (!mouse)
        return false;
    mouse->GetPosition(x, y);
    return x >= 0 && x < kScreenWidth && y >= kSecondButton.top && y < kSecondButton.bottom;
}

bool CJankenScene::DecidePressed() const
{
    CGameMouse* mouse = Mouse();
    CInputManager* input = Input();
    return (mouse && mouse->IsLeftPressed()) || (input && input->IsTriggered(kActionEnter));
}

void CJankenScene::WarpCursor(int32_t x, int32_t y) const
{
    if (CCursorLayer* cursor = Cursor())
        cursor->MoveCursorTo(x, y);
}

int32_t CJankenScene::ButtonUnderPointer() const
{
    CGameMouse* mouse = Mouse();
    if (!mouse)
        return -1;
    int32_t x = 0, y = 0;
    mouse->GetPosition(x, y);
    const auto inside = [x, y](const Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    if (inside(kFirstButton))
        return 0;
    if (inside(kSecondButton))
        return 1;
    return -1;
}

int32_t CJankenScene::ChoiceOfButton(int32_t button) const
{
    return button == 0 ? DeckOrderFlag() : 1 - DeckOrderFlag();
}

int32_t CJankenScene::HighlightedButton() const
{
    if (state_ == kChoose && outcome_ == kPlayerWon)
        return selected_;
    if (choice_ != 0 && choice_ != 1)
        return -1;
    return choice_ == DeckOrderFlag() ? 0 : 1;
}

void CJankenScene::PlaySound(uint32_t handle) const { SoundBank::Play(handle, 0); }

// ---- The steps ----

void CJankenScene::GoTo(State state)
{
    state_ = state;
    counter_ = 0;
}

void CJankenScene::StepIntro()
{
    if (counter_ == 0)
        Send(kJankenReady);
    ++counter_;
    for (int reel : {kRival, kPlayer}) {
        speed_[reel] = std::min(speed_[reel] + kSpeedStep, kMaxSpeed);
        Scroll(reel);
    }
    if (counter_ >= kIntroFrames && (readiness_ & kPeerReady) != 0) {
        WarpCursor(kReelCentreX, kReelTop[kPlayer] + cellHeight_ / 2);
        GoTo(kPick);
    }
}

void CJankenScene::StepPick()
{
    ++counter_;
    speed_[kRival] = std::min(speed_[kRival] + kSpeedStep, kMaxSpeed);
    Scroll(kRival);
    if (playerHand_ < 0) {
        int32_t x = 0, y = 0;
        const bool over = PointerOverReel(x, y);
        speed_[kPlayer] =
            over ? std::max(speed_[kPlayer] - kSpeedStep, 0) : std::min(speed_[kPlayer] + kSpeedStep, kMaxSpeed);
        Scroll(kPlayer);
        if (CInputManager* input = Input()) {
            if (input->IsTriggered(kActionLeft))
                WarpCursor(x - cellWidth_, y);
            else if (input->IsTriggered(kActionRight))
                WarpCursor(x + cellWidth_, y);
        }
        if (over && DecidePressed()) {
            const int64_t cell = CellUnder(kPlayer, x);
            StartEase(kPlayer, static_cast<int32_t>(cell));
            playerHand_ = static_cast<int32_t>(Mod(cell, kReelCells));
            Send(kJankenHand, static_cast<uint16_t>(playerHand_ % 3));
            ++picks_;
            PlaySound(kCursorSound);
        }
    } else {
        StepEase(kPlayer);
    }
    if (playerHand_ < 0 || rivalHand_ < 0)
        return;
    const int32_t cell = CentreCell(kRival);
    StartEase(kRival, cell + static_cast<int32_t>(Mod(rivalHand_ - cell, 3)));
    GoTo(kStop);
}

void CJankenScene::StepStop()
{
    ++counter_;
    const bool player = StepEase(kPlayer);
    const bool rival = StepEase(kRival);
    if (!player || !rival)
        return;
    for (int reel : {kRival, kPlayer}) {
        reel_[reel] = Mod(reel_[reel], ReelLength());
        ease_[reel] = {};
    }
    readiness_ |= kReelsStopped;
    GoTo(kReveal);
}

void CJankenScene::StepReveal()
{
    counter_ += kRevealStep;
    if (counter_ == 0) {
        // Back from a tie: pick again.
        GoTo(kPick);
        playerHand_ = -1;
        rivalHand_ = nextRivalHand_;
        nextRivalHand_ = -1;
        speed_[kRival] = speed_[kPlayer] = 0;
        return;
    }
    if (counter_ < kRevealEnd)
        return;
    outcome_ = static_cast<int32_t>(Mod(CentreCell(kRival) - CentreCell(kPlayer), 3));
    GoTo(kResult);
}

void CJankenScene::StepResult()
{
    ++counter_;
    if (outcome_ == kTie) {
        if (counter_ >= kTieHold) {
            GoTo(kReveal);
            counter_ = -kRevealEnd;
        }
        return;
    }
    if (counter_ == kDimFrame) {
        const int32_t loser = outcome_ == kPlayerWon ? CentreCell(kRival) : CentreCell(kPlayer);
        if (CSurface* large = pictures_.GetPicture(kHandPicture + 3 + 5 * (loser % 3)))
            large->Dim(kLoserDim);
    }
    if (counter_ >= kResultFrames)
        GoTo(kPanel);
}

void CJankenScene::StepPanel()
{
    ++counter_;
    if (counter_ < kPanelFrames)
        return;
    if (outcome_ == kPlayerWon)
        WarpCursor(kReelCentreX, (kFirstButton.top + kFirstButton.bottom) / 2);
    GoTo(kChoose);
}

void CJankenScene::StepChoose()
{
    ++counter_;
    if (outcome_ == kPlayerWon) {
        selected_ = ButtonUnderPointer();
        if (selected_ >= 0)
            choice_ = ChoiceOfButton(selected_);
        if (CInputManager* input = Input()) {
            if (input->IsTriggered(kActionUp))
                WarpCursor(kReelCentreX, (kFirstButton.top + kFirstButton.bottom) / 2);
            else if (input->IsTriggered(kActionDown))
                WarpCursor(kReelCentreX, (kSecondButton.top + kSecondButton.bottom) / 2);
        }
        if (selected_ < 0 || !DecidePressed())
            return;
        Send(kJankenChoice, static_cast<uint16_t>(choice_));
    } else if (choice_ != 0 && choice_ != 1) {
        return; // the rival has not chosen yet
    }
    PlaySound(kDecideCue);
    GoTo(kDone);
}

void CJankenScene::StepDone()
{
    counter_ += kDoneStep;
    if (counter_ >= kDoneAt && !doneSent_) {
        doneSent_ = true;
        Send(kJankenDone);
    }
}

void CJankenScene::Step()
{
    switch (state_) {
    case kIntro: StepIntro(); break;
    case kPick: StepPick(); break;
    case kStop: StepStop(); break;
    case kReveal: StepReveal(); break;
    case kResult: StepResult(); break;
    case kPanel: StepPanel(); break;
    case kChoose: StepChoose(); break;
    case kDone: StepDone(); break;
    }
}

void CJankenScene::Frame(CCanvas* canvas)
{
    if (left_)
        return;
    if (picturesMissing_) {
        LeaveWithoutPictures(canvas);
        return;
    }
    ++frames_;
    Step();
    Draw(canvas);
    if (state_ == kDone && doneSent_ && readiness_ == kPeerDone) {
        left_ = true;
        DuelSetup().firstPlayer = choice_;
        StartTransition(canvas, kTransitionEffect);
        RequestChange(kSceneDuel);
        return;
    }
    PollLan(canvas);
}

// ---- Drawing ----

int32_t CJankenScene::RevealLevel() const
{
    if (state_ < kReveal)
        return 0;
    if (state_ == kReveal)
        return std::min(std::abs(counter_), kRevealEnd);
    return kRevealEnd;
}

void CJankenScene::DrawTiles(CSurface& surface, int reel)
{
    CSurface* first = pictures_.GetPicture(kTileFirst);
    if (!first)
        return;
    int32_t tileWidth = 0, tileHeight = 0;
    first->GetSize(tileWidth, tileHeight);
    if (tileWidth <= 0)
        return;
    const int64_t px = reel_[reel] >> 8;
    for (int64_t t = FloorDiv(px - kReelCentreX, tileWidth); t <= FloorDiv(px + kReelCentreX - 1, tileWidth); ++t) {
        CSurface* tile = pictures_.GetPicture(kTileFirst + static_cast<int32_t>(Mod(t, kTileCount)));
        const auto x = static_cast<int32_t>(t * tileWidth - px + kReelCentreX);
        if (tile)
            surface.Blt(tile, x, kReelTop[reel], nullptr, nullptr, nullptr);
    }
}

void CJankenScene::DrawReel(CSurface& surface, int reel)
{
    const int32_t top = kReelTop[reel];
    const int64_t px = reel_[reel] >> 8;
    int32_t px0 = -1, py0 = -1;
    const bool over = reel == kPlayer && state_ == kPick && playerHand_ < 0 && PointerOverReel(px0, py0);
    const int64_t hovered = over ? CellUnder(kPlayer, px0) : std::numeric_limits<int64_t>::min();
    for (int64_t c = FloorDiv(px - kReelCentreX, cellWidth_); c <= FloorDiv(px + kReelCentreX - 1, cellWidth_); ++c) {
        int32_t picture = kHandPicture + 5 * static_cast<int32_t>(Mod(c, 3));
        if (c == hovered)
            picture += 1;
        else if (reel == kPlayer && state_ <= kStop && playerHand_ >= 0 && Mod(c, kReelCells) == playerHand_)
            picture += 2;
        const auto x = static_cast<int32_t>(c * cellWidth_ - px + kReelCentreX);
        surface.DrawAuto(pictures_.GetPicture(picture), x, top, nullptr, nullptr, nullptr);
    }
    const int32_t level = RevealLevel();
    if (level <= 0)
        return;
    CSurface* large = pictures_.GetPicture(kHandPicture + 3 + 5 * (CentreCell(reel) % 3));
    surface.DrawAnchored(large, kReelCentreX, top + cellHeight_ / 2, kAnchorCentre, level);
}

void CJankenScene::DrawTitle(CSurface& surface)
{
    int32_t level = 0;
    int32_t glow = 0;
    if (state_ <= kStop) {
        level = 256;
        // The glow pulses the title between levels 256 and 512.
        glow = (kCosOne - Cos512((frames_ & 63) * 8)) * 128 / kCosOne;
    } else if (state_ <= kResult) {
        level = 256 - RevealLevel() / 2;
    } else if (state_ == kPanel) {
        level = 128 * (kPanelFrames - counter_) / kPanelFrames;
    }
    const int32_t place = pictures_.GetLevel(kTitlePicture);
    if (level > 0)
        surface.DrawAnchored(pictures_.GetPicture(kTitlePicture), LayoutPlace::X(place), LayoutPlace::Y(place),
                             kAnchorTopLeft, level);
    if (glow > 0)
        surface.DrawAnchored(pictures_.GetPicture(kTitleGlowPicture), LayoutPlace::X(place), LayoutPlace::Y(place),
                             kAnchorTopLeft, glow);
}

void CJankenScene::DrawPanelRow(CSurface& surface, int32_t row, int32_t top, int32_t level)
{
    if (level <= 0)
        return;
    if (level >= 256)
        for (int32_t x : kTilePanelX)
            DrawQuarterTurnKeyed(&surface, pictures_.GetPicture(kTileFirst + row), x, top, 90, 0);
    const int32_t label = (row == 0 ? kFirstLabel : kSecondLabel) + (HighlightedButton() == row ? 1 : 0);
    surface.DrawAnchored(pictures_.GetPicture(label), kReelCentreX, top + kRowHeight / 2, kAnchorCentre, level);
    surface.DrawAnchored(pictures_.GetPicture(kPanelLeftPicture), kTilePanelX[0], top, kAnchorTopLeft, level);
    surface.DrawAnchored(pictures_.GetPicture(kPanelRightPicture), kTilePanelX[1], top, kAnchorTopLeft, level);
}

void CJankenScene::DrawPanel(CSurface& surface)
{
    int32_t tops[2] = {kFirstButton.top, kSecondButton.top};
    int32_t levels[2] = {256, 256};
    if (state_ == kPanel) {
        // The rows slide in by a cell's height, eased along the cosine, as they fade in.
        const int32_t f = std::min(counter_, kPanelFrames);
        const int64_t eased = (kCosOne - Cos512(f * 256 / kPanelFrames)) / 2;
        const auto offset = static_cast<int32_t>(cellHeight_ * (kCosOne - eased) / kCosOne);
        tops[0] -= offset;
        tops[1] += offset;
        levels[0] = levels[1] = 256 * f / kPanelFrames;
    } else if (state_ == kDone) {
        // The chosen row glides to the middle of the screen while the other fades.
        const int32_t chosen = HighlightedButton();
        const int32_t t = std::min(counter_, kDoneStep * 16);
        for (int32_t row = 0; row < 2; ++row) {
            if (row == chosen)
                tops[row] += (kScreenCentreY - kRowHeight / 2 - tops[row]) * t / (kDoneStep * 16);
            else
                levels[row] = 256 - 256 * t / (kDoneStep * 16);
        }
    }
    for (int32_t row = 0; row < 2; ++row)
        DrawPanelRow(surface, row, tops[row], levels[row]);
}

void CJankenScene::DrawNames(CSurface& surface)
{
    if (names_[1].IsRendered())
        surface.DrawAnchored(&names_[1], kReelCentreX, 16, kAnchorCentre, 256);
    if (names_[0].IsRendered())
        surface.DrawAnchored(&names_[0], kReelCentreX, 584, kAnchorCentre, 256);
}

void CJankenScene::Draw(CCanvas* canvas)
{
    auto* surface = dynamic_cast<CSurface*>(canvas);
    if (!surface)
        return;
    surface->SetFillColor(0);
    surface->Fill(nullptr);
    DrawTiles(*surface, kRival);
    DrawTiles(*surface, kPlayer);
    DrawReel(*surface, kRival);
    DrawReel(*surface, kPlayer);
    DrawTitle(*surface);
    if (state_ >= kPanel)
        DrawPanel(*surface);
    if (lan_)
        DrawNames(*surface);
}
