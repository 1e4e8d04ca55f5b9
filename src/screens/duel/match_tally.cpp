#include "screens/duel/match_tally.h"

#include <algorithm>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "core/cos_table.h"
#include "gfx/canvas.h"
#include "gfx/surface.h"
#include "save/duel_setup.h"
#include "screens/duel/duel_scene_links.h"
#include "ui/base/resource_list.h"

namespace {

constexpr int32_t kCentreX = 400;
constexpr int32_t kCentreY = 300;
constexpr int32_t kZoomFrames = 8;
constexpr int32_t kShakeFrames = 8;
constexpr int32_t kShakePixels = 8;
constexpr int32_t kBlinkPeriod = 4;

// Entries of "duel/match/match.txt".
enum Picture : int32_t {
    kBoard = 0,
    kFirstMark = 1, // its level: the first mark's position
    kLostBase = 2,
    kStep = 3, // its level: the step from one game's mark to the next
    kWonBase = 4,
    kDrawMark = 5,
    kMatchResult = 5, // + the match's result: 6 won, 7 lost
    kBoardLeft = 9,
    kBoardRight = 10,
};
constexpr int32_t kWonTop = 1;
constexpr int32_t kLostTop = 3;

void DrawScaled(CCanvas* canvas, CSurface* picture, int32_t x, int32_t y, int32_t scale)
{
    if (!canvas || !picture || scale <= 0)
        return;
    Size size;
    picture->GetSize(size.width, size.height);
    if (scale == 256) {
        canvas->DrawAnchored(picture, x, y, kAnchorCentre, 255);
        return;
    }
    const Size drawn{size.width * scale / 256, size.height * scale / 256};
    if (drawn.width > 0 && drawn.height > 0)
        canvas->DrawAuto(picture, x - drawn.width / 2, y - drawn.height / 2, nullptr, &drawn, nullptr);
}

} // namespace

CMatchTally::CMatchTally(const WidgetInput& input) : CTask(kMask), input_(input)
{
    priority = kPriority;
    CResourceList::LoadFromData(pictures_, "duel/match/match.txt");
}

bool CMatchTally::Clicked() const
{
    return (input_.mouse && input_.mouse->IsLeftPressed()) ||
           (input_.actions && input_.actions->IsTriggered(kActionEnter));
}

void CMatchTally::Enter(State state)
{
    state_ = state;
    frames_ = 0;
    if (state == kFinished)
        enabled = 0;
}

void CMatchTally::Update()
{
    ++frames_;
    switch (state_) {
    case kScaleIn:
        if (frames_ >= kStateFrames)
            Enter(kBlink);
        break;
    case kBlink:
        if (frames_ < kStateFrames)
            break;
        if (GetLastDuelResult() != 0)
            Enter(kResult);
        else if (Clicked())
            Enter(kFinished);
        break;
    case kResult:
        if (frames_ >= kStateFrames)
            Enter(kWaitClick);
        break;
    case kWaitClick:
        if (Clicked())
            Enter(GetLastDuelResult() == 1 ? kClosing : kFinished);
        break;
    case kClosing:
        if (frames_ >= kStateFrames)
            Enter(kFinished);
        break;
    case kFinished: enabled = 0; break;
    }
}

void CMatchTally::DrawMark(CCanvas* canvas, int32_t result, int32_t x, int32_t y, int32_t scale)
{
    switch (result) {
    case 1:
        DrawScaled(canvas, pictures_.GetPicture(kWonBase), x, y, scale);
        DrawScaled(canvas, pictures_.GetPicture(kWonTop), x, y, scale);
        break;
    case 2:
        DrawScaled(canvas, pictures_.GetPicture(kLostBase), x, y, scale);
        DrawScaled(canvas, pictures_.GetPicture(kLostTop), x, y, scale);
        break;
    case 3: DrawScaled(canvas, pictures_.GetPicture(kDrawMark), x, y, scale); break;
    default: break;
    }
}

void CMatchTally::Draw(CCanvas* canvas)
{
    if (!canvas || state_ == kFinished)
        return;
    int32_t scale = 256;
    if (state_ == kScaleIn)
        scale = Sin512(frames_ * 128 / kStateFrames) / 256;
    else if (state_ == kClosing)
        scale = Cos512(frames_ * 128 / kStateFrames) / 256;
    int32_t dx = 0, dy = 0;
    if (state_ == kResult && frames_ > kZoomFrames && frames_ <= kZoomFrames + kShakeFrames) {
        const int32_t amount = kShakePixels * (kZoomFrames + kShakeFrames - frames_) / kShakeFrames;
        dx = (frames_ & 1) ? amount : -amount;
        dy = (frames_ & 2) ? amount : -amount;
    }
    const int32_t cx = kCentreX + dx, cy = kCentreY + dy;
    for (int32_t entry : {kBoard, kBoardLeft, kBoardRight})
        DrawScaled(canvas, pictures_.GetPicture(entry), cx, cy, scale);

    const MatchResults& match = CurrentMatch();
    const int32_t played = std::clamp<int32_t>(match.gameNumber, 1, 3);
    const int32_t first = pictures_.GetLevel(kFirstMark);
    const int32_t step = pictures_.GetLevel(kStep);
    const bool peerGone = DuelLanLink::Get().PeerLeft();
    for (int32_t game = 0; game < played; ++game) {
        const bool newest = game == played - 1;
        const int32_t result = newest && peerGone ? 3 : match.gameResults[game];
        const int32_t x = first / 1000 + game * (step / 1000) - kCentreX;
        const int32_t y = first % 1000 + game * (step % 1000) - kCentreY;
        if (newest && state_ == kBlink) {
            if ((frames_ / kBlinkPeriod) & 1)
                continue;
            DrawMark(canvas, result, kCentreX, kCentreY, 256);
            continue;
        }
        if (newest && state_ == kScaleIn)
            continue;
        DrawMark(canvas, result, cx + x * scale / 256, cy + y * scale / 256, scale);
    }
    if (state_ == kResult || state_ == kWaitClick || state_ == kClosing) {
        const int32_t zoom = state_ == kResult && frames_ < kZoomFrames ? 384 - 128 * frames_ / kZoomFrames : 256;
        DrawScaled(canvas, pictures_.GetPicture(kMatchResult + GetLastDuelResult()), cx, cy,
                   state_ == kClosing ? scale : zoom);
    }
}
