#include "screens/deck/deck_detail_panel.h"

#include <algorithm>
#include <cstdlib>

#include "app/game_mouse.h"
#include "core/cos_table.h"
#include "gfx/canvas.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/card_pictures.h"
#include "ui/base/resource_list.h"

namespace {

constexpr char kPageLists[2][32] = {"deck_c/kaban_detail.txt", "deck_c/kaban_swap.txt"};
constexpr int32_t kReleaseAll = 0x7FFFFFFF;

} // namespace

void ApplyDeckPanelLook(CCardDetailPanel& panel)
{
    panel.left = 17;
    panel.top = 390;
    panel.right = 180;
    panel.bottom = 538;
    panel.nameColour = 0x86088A;
    panel.typeColour = 0x7E;
    panel.textColour = 0xDF0101;
    panel.statsColour = 0xDF0101;
}

CDeckDetailScrollBar::CDeckDetailScrollBar(const WidgetInput& input) : CPictureScrollBar(input)
{
    CResourceList::LoadFromData(pictures, kListName);
    int32_t w = 0, h = 0;
    if (CSurface* arrow = pictures.GetPicture(2))
        arrow->GetSize(w, h);
    thickness = w;
    arrowLength = h;
    w = h = 0;
    if (CSurface* thumb = pictures.GetPicture(0))
        thumb->GetSize(w, h);
    thumbLength = h;
    trackLength = kTrackLength;
    page = kPage;
    horizontal = 0;
    SetPosition(kX, kY);
}

CDeckDetailPanel::CDeckDetailPanel(const WidgetInput& input) : CCardDetailPanel(input), bar_(input)
{
    composed_.Create(kPictureWidth, kPictureHeight, false, false);
    SetScrollBar(&bar_);
    SetPage(1);
}

CDeckDetailPanel::~CDeckDetailPanel() { pictures_.ReleaseAllUpTo(kReleaseAll); }

void CDeckDetailPanel::SetPage(int32_t page)
{
    page_ = page;
    pictures_.ReleaseAllUpTo(kReleaseAll);
    CResourceList::LoadFromData(pictures_, kPageLists[page == 0 ? 0 : 1]);
    ApplyDeckPanelLook(*this);
    // A picture composed over the other page's background is rebuilt over this one.
    if (turnCounter_ == kComposed)
        turnCounter_ = turnState_ == kDone ? 0 : kHalfTurn;
}

void CDeckDetailPanel::SetCard(int32_t card)
{
    requested_ = card;
    bar_.value = 0;
}

void CDeckDetailPanel::Update()
{
    bar_.Update();
    CGameMouse* mouse = Input().mouse;
    int32_t px = 0, py = 0;
    if (mouse)
        mouse->GetPosition(px, py);
    const bool over = mouse && px < kWheelRight;
    if (bar_.shown && (over || (editorHoldsCard && editorHoldsCard()))) {
        const int32_t wheel = mouse ? mouse->WheelDelta() : 0;
        if (wheel > 0)
            bar_.value = std::max(bar_.value - bar_.page, bar_.minimum);
        else if (wheel < 0)
            bar_.value = std::min(bar_.value + bar_.page, bar_.maximum);
    }
    if (shown_ != requested_) {
        pictureCard_ = shown_;
        StartTurn();
    }
}

void CDeckDetailPanel::StartTurn()
{
    if (turnState_ == kShown) {
        turnCounter_ = kHalfTurn;
        turnState_ = kTurningDown;
    } else {
        turnCounter_ = turnState_ == kNoCardYet ? kHalfTurn - kTurnStep : 0;
        turnState_ = kTurningUp;
    }
}

CSurface* CDeckDetailPanel::LargePicture(int32_t card) const { return FacePicture(CardFaceLayouts::FullList(), card); }

void CDeckDetailPanel::TakeRequestedPicture()
{
    if (pictureCard_ == requested_)
        return;
    if (pictureCard_ > 0)
        if (CFolderPictureList* full = CardFaceLayouts::FullList())
            full->Release(pictureCard_);
    pictureCard_ = requested_;
}

void CDeckDetailPanel::DrawBackground(CCanvas* canvas)
{
    // A card set after this frame's update has already been taken by the text: the picture
    // turns to it all the same.
    const bool atRest = turnState_ == kNoCardYet || turnState_ == kShown || turnState_ == kDone;
    if (atRest && pictureCard_ != requested_)
        StartTurn();
    if (turnState_ == kTurningUp) {
        turnCounter_ = std::min(turnCounter_ + kTurnStep, kHalfTurn);
        if (turnCounter_ > kHalfTurn / 2)
            TakeRequestedPicture();
        if (turnCounter_ == kHalfTurn)
            turnState_ = kShown;
    } else if (turnState_ == kTurningDown) {
        turnCounter_ = std::max(turnCounter_ - kTurnStep, 0);
        if (turnCounter_ < kHalfTurn / 2)
            TakeRequestedPicture();
        if (turnCounter_ == 0)
            turnState_ = kDone;
    }
    if (!canvas)
        return;
    CSurface* background = pictures_.GetPicture(kBackground);
    CSurface* face = LargePicture(pictureCard_);
    if (turnCounter_ == 0 || turnCounter_ == kHalfTurn) {
        if (background)
            composed_.Blt(background, 0, 0, nullptr, nullptr, nullptr);
        if (face)
            composed_.Blt(face, kFaceX, kFaceY, nullptr, nullptr, nullptr);
        turnCounter_ = kComposed;
    }
    if (turnCounter_ == kComposed) {
        canvas->Blt(&composed_, 0, 0, nullptr, nullptr, nullptr);
        return;
    }
    if (background)
        canvas->Blt(background, 0, 0, nullptr, nullptr, nullptr);
    if (!face)
        return;
    int32_t w = 0, h = 0;
    face->GetSize(w, h);
    const int32_t cosine = std::abs(Cos512(turnCounter_));
    const Size size{int32_t(int64_t(w) * cosine >> 16), h};
    if (size.width <= 0)
        return;
    const int32_t opacity = 48 + int32_t(int64_t(207) * cosine >> 16);
    canvas->DrawBlendAuto(face, kFaceX + w / 2 - size.width / 2, kFaceY, opacity, nullptr, &size, nullptr);
}

void CDeckDetailPanel::DrawStatsBacking(CCanvas* canvas, int32_t y)
{
    if (CSurface* backing = pictures_.GetPicture(kStatsBacking); canvas && backing)
        canvas->Blt(backing, kStatsBackingX, y, nullptr, nullptr, nullptr);
}
