#include "screens/list_scene.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/action_map.h"
#include "app/frame_counter.h"
#include "app/game_mouse.h"
#include "core/cos_table.h"
#include "core/random.h"
#include "duel/rules/state/card_db.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/canvas.h"
#include "save/deck_list.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_outcome.h"
#include "sound/sound_bank.h"
#include "ui/base/resource_list.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr int32_t kCardIndexEnd = 1115; // card indices 1..1114
constexpr int32_t kProgressEnd = 64;
constexpr int32_t kProgressMiddle = 32;
constexpr int32_t kSelectedAddLevel = 64;
constexpr int32_t kFrameInset = 4;
constexpr int32_t kBlinkWindow = 16;
// The figure's blink: per pattern, the picture of each pair of frames of the window (0 the
// background, v the blink frame 18 + v).
constexpr int32_t kBlinkPatterns[4][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {2, 2, 0, 1, 0, 1, 0, 1},
    {1, 0, 1, 0, 1, 0, 1, 0},
    {2, 2, 2, 2, 0, 2, 1, 2},
};
constexpr int32_t kReleaseAll = 0x7FFFFFFF;

Point Unpack(int32_t level) { return {level / 1000, level % 1000}; }

Size SizeOf(CCanvas* picture)
{
    Size s;
    if (picture)
        picture->GetSize(s.width, s.height);
    return s;
}

bool Owned(int32_t card) { return (GlobalSaveBlock().CardOwn[card] & kOwnCopiesMask) != 0; }
bool Seen(int32_t card) { return (GlobalSaveBlock().CardOwn[card] & kCardSeenBit) != 0; }

} // namespace

int MergeCardMarks()
{
    std::array<uint16_t, kCardIndexEnd> copy{};
    std::copy_n(GlobalSaveBlock().CardOwn, kCardIndexEnd, copy.begin());
    return SaveLock::ChangeSave([&copy] {
        SaveBlock& block = GlobalSaveBlock();
        for (int32_t i = 0; i < kCardIndexEnd; ++i)
            if (copy[size_t(i)] & kCardSeenBit)
                block.CardOwn[i] |= kCardSeenBit;
    });
}

CListScene::CListScene(const DuelSceneShell& shell)
    : shell_(shell), panel_(WidgetInput{shell.mouse, shell.input, shell.cursor}, kBarListName)
{
}

CListScene::~CListScene() { pictures_.ReleaseAllUpTo(kReleaseAll); }

int32_t CListScene::CellProgress(int32_t turn, bool forwards, int32_t column, int32_t row)
{
    const int32_t e = forwards ? (5184 * column - 1920 * row - 46656) / 320 - turn + 256
                               : turn - (1920 * row + 5184 * column) / 320 + 256;
    return std::clamp(e, 0, kProgressEnd);
}

void CListScene::Enter()
{
    if (shell_.input)
        shell_.input->DisableForFrame();
    if (shell_.mouse)
        shell_.mouse->Reset();
    CResourceList::LoadFromData(pictures_, kListName);
    for (int32_t i = 0; i < pictures_.GetCount(); ++i)
        pictures_.Acquire(i, -1);
    blinkCounter_ = 0;
    opening_ = 0;
    selection_ = kNone;
    stillCounter_ = 0;
    page_ = -1;
    StartTurn(0, true);
    const Point origin = Unpack(pictures_.GetLevel(kSelectionFrame));
    originX_ = origin.x;
    originY_ = origin.y;
    if (CSaveData* save = GetSaveData())
        save->LoadAndRefresh();
    // The blank card stands for every card not owned: it is never new.
    GlobalSaveBlock().CardOwn[0] |= kCardSeenBit;
    hasEarlierCards_ = HasCardsOnlyFromEarlierEditions() ? 1 : 0;
    allEditions_ = 0;
    BuildList();
    DuelSoundLink::PlayMusic(kMusic, kMusicFade);
}

void CListScene::BuildList()
{
    const uint32_t mask = allEditions_ ? EditionPackMaskUpTo() : EditionPackBit();
    cards_.clear();
    ownedCount_ = 0;
    for (int32_t c = 1; c < kCardIndexEnd; ++c) {
        if (!(CardPackOf(uint32_t(c)) & mask))
            continue;
        cards_.push_back(c);
        if (Owned(c))
            ++ownedCount_;
    }
    cardCount_ = int32_t(cards_.size());
    pageCount_ = (cardCount_ + kPageCards - 1) / kPageCards;
    std::sort(cards_.begin(), cards_.end(),
              [](int32_t a, int32_t b) { return CardSortKey(uint32_t(a)) < CardSortKey(uint32_t(b)); });
}

void CListScene::StartTurn(int32_t page, bool forwards)
{
    previousPage_ = page_;
    page_ = page;
    turn_ = forwards ? kTurnStart : -kTurnStart;
}

int32_t CListScene::CellCard(int32_t page, int32_t cell) const
{
    if (page < 0 || cell < 0 || cell >= kPageCards)
        return -1;
    const int64_t i = int64_t(page) * kPageCards + cell;
    if (i >= cardCount_)
        return -1;
    const int32_t card = cards_[size_t(i)];
    return Owned(card) ? card : 0;
}

Rect CListScene::EntryRect(int32_t entry)
{
    const Point at = Unpack(pictures_.GetLevel(entry));
    const Size size = SizeOf(pictures_.GetPicture(entry));
    return {at.x, at.y, at.x + size.width, at.y + size.height};
}

Point CListScene::SelectionCentre(int32_t selection) const
{
    if (selection >= 0 && selection < kPageCards) {
        const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
        return {originX_ + kColumnPitch * (selection % kColumns) + sizes.miniWidth / 2,
                originY_ + kRowPitch * (selection / kColumns) + sizes.miniHeight / 2};
    }
    int32_t entry = kBack;
    switch (selection) {
    case kThisEditionButton: entry = kThisEdition; break;
    case kAllEditionsButton: entry = kAllEditions; break;
    case kPreviousPage: entry = kPreviousArrow; break;
    case kNextPage: entry = kNextArrow; break;
    default: break;
    }
    const Rect r = const_cast<CListScene*>(this)->EntryRect(entry);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void CListScene::HitTest()
{
    int32_t x = 0, y = 0;
    if (CCursorLayer* cursor = shell_.cursor; cursor && cursor->warpActive) {
        x = cursor->warpStartX + cursor->warpDx;
        y = cursor->warpStartY + cursor->warpDy;
    } else if (shell_.mouse) {
        shell_.mouse->GetPosition(x, y);
    }
    if (x == lastX_ && y == lastY_) {
        if (stillCounter_ < kStillFrames && ++stillCounter_ == kStillFrames) {
            const int32_t card = CellCard(page_, selection_);
            if (selection_ >= 0 && card >= 0)
                panel_.SetCard(card);
        }
    } else {
        stillCounter_ = 0;
    }
    lastX_ = x;
    lastY_ = y;

    const auto inside = [&](int32_t entry) {
        const Rect r = EntryRect(entry);
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    selection_ = kNone;
    if (hasEarlierCards_ && inside(kThisEdition))
        selection_ = kThisEditionButton;
    else if (hasEarlierCards_ && inside(kAllEditions))
        selection_ = kAllEditionsButton;
    else if (inside(kBack))
        selection_ = kBackButton;
    else if (inside(kPreviousArrow))
        selection_ = kPreviousPage;
    else if (inside(kNextArrow))
        selection_ = kNextPage;
    if (selection_ != kNone)
        return;
    // Left of or above the grid is outside it, not in its first column or row.
    const int32_t dx = x - originX_, dy = y - originY_;
    if (dx < 0 || dy < 0)
        return;
    const int32_t column = dx / kColumnPitch, row = dy / kRowPitch;
    const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
    if (column <= kColumns - 1 && row <= kRows - 1 && dx % kColumnPitch < sizes.miniWidth &&
        dy % kRowPitch < sizes.miniHeight)
        selection_ = kColumns * row + column;
}

int32_t CListScene::KeyTarget(int32_t action) const
{
    int32_t target = kNone;
    if (selection_ >= 0 && selection_ < kPageCards) {
        switch (action) {
        case kActionLeft: target = selection_ - 1; break;
        case kActionRight: target = selection_ + 1; break;
        case kActionUp: target = selection_ - kColumns; break;
        case kActionDown: target = selection_ + kColumns; break;
        default: return kNone;
        }
        if (target < 0)
            return kBackButton;
        if (target >= kPageCards)
            return selection_ % kColumns >= 5 ? kNextPage : kPreviousPage;
        return target;
    }
    const auto pick = [action](int32_t left, int32_t right, int32_t up, int32_t down) {
        switch (action) {
        case kActionLeft: return left;
        case kActionRight: return right;
        case kActionUp: return up;
        case kActionDown: return down;
        default: return int32_t(kNone);
        }
    };
    switch (selection_) {
    case kPreviousPage: target = pick(kAllEditionsButton, kNextPage, 40, kNone); break;
    case kNextPage: target = pick(kPreviousPage, kThisEditionButton, 49, kNone); break;
    case kThisEditionButton: target = pick(kNextPage, kNone, 49, kNone); break;
    case kAllEditionsButton: target = pick(kNone, kPreviousPage, 40, kNone); break;
    default: target = pick(kNone, kBackButton, kBackButton, 9); break;
    }
    if (!hasEarlierCards_ && (target == kThisEditionButton || target == kAllEditionsButton))
        return kBackButton;
    return target;
}

void CListScene::Navigate()
{
    CActionMap* input = shell_.input;
    if (!input || !shell_.cursor)
        return;
    for (int32_t action : {kActionLeft, kActionRight, kActionUp, kActionDown}) {
        if (!input->IsTriggered(action))
            continue;
        const int32_t target = KeyTarget(action);
        if (target != kNone) {
            const Point centre = SelectionCentre(target);
            shell_.cursor->FocusMoveTo(centre.x, centre.y);
        }
        return;
    }
}

void CListScene::Activate()
{
    if (turn_ != 0)
        return;
    if ((selection_ == kThisEditionButton && allEditions_) || (selection_ == kAllEditionsButton && !allEditions_)) {
        DuelSoundLink::Play(kDecideCue);
        StartTurn(-1, true);
    } else if (selection_ == kBackButton) {
        DuelSoundLink::Play(kDecideCue);
        leaving_ = 1;
    } else if (selection_ == kPreviousPage) {
        if (page_ >= 1) {
            DuelSoundLink::Play(kDecideCue);
            StartTurn(page_ - 1, false);
        }
    } else if (selection_ == kNextPage) {
        if (page_ < pageCount_ - 1) {
            DuelSoundLink::Play(kDecideCue);
            StartTurn(page_ + 1, true);
        }
    } else if (const int32_t card = CellCard(page_, selection_); card > 0) {
        panel_.SetCard(card);
        GlobalSaveBlock().CardOwn[card] |= kCardSeenBit;
    }
}

void CListScene::Frame(CCanvas* surface)
{
    if (left_)
        return;
    if (opening_ < kOpened) {
        opening_ = kOpened;
        if (shell_.cursor) {
            const Point centre = SelectionCentre(kNextPage);
            shell_.cursor->FocusMoveTo(centre.x, centre.y);
        }
        TaskRegistry::UpdateAll(1);
        DrawScreen(surface);
        return;
    }
    HitTest();
    Navigate();
    TaskRegistry::UpdateAll(1);
    const bool enter = shell_.input && shell_.input->IsTriggered(kActionEnter);
    const bool click = shell_.mouse && shell_.mouse->IsLeftPressed();
    if (enter || click)
        Activate();
    DrawScreen(surface);
    if (leaving_ || (shell_.input && shell_.input->IsTriggered(kActionCancel)))
        Leave(surface);
}

void CListScene::Leave(CCanvas* surface)
{
    left_ = 1;
    if (MergeCardMarks() != 0)
        SoundBank::Play(kRefusedCue, 0);
    if (shell_.stage) {
        if (CCanvas* layer = shell_.stage->LayerSurface(1); layer && surface)
            layer->Blt(surface, 0, 0, nullptr, nullptr, nullptr);
        shell_.stage->RequestTransition(kTransitionEffect, kTransitionStep, 0, 256);
    }
    if (manager)
        manager->PostChange(kSceneTitleMenu);
}

void CListScene::DrawEntry(CCanvas* canvas, int32_t entry)
{
    CSurface* picture = pictures_.GetPicture(entry);
    if (!canvas || !picture)
        return;
    const Point at = Unpack(pictures_.GetLevel(entry));
    canvas->DrawAuto(picture, at.x, at.y, nullptr, nullptr, nullptr);
}

void CListScene::DrawScreen(CCanvas* canvas)
{
    TaskRegistry::DrawAll(canvas, 1);
    DrawEditionButtons(canvas);
    DrawBackground(canvas);
    DrawArrowsAndPages(canvas);
    DrawGrid(canvas);
    DrawCounts(canvas);
}

void CListScene::DrawEditionButtons(CCanvas* canvas)
{
    if (!hasEarlierCards_)
        return;
    DrawEntry(canvas,
              !allEditions_ ? kThisEdition + 2 : (selection_ == kThisEditionButton ? kThisEdition + 1 : kThisEdition));
    DrawEntry(canvas,
              allEditions_ ? kAllEditions + 2 : (selection_ == kAllEditionsButton ? kAllEditions + 1 : kAllEditions));
}

void CListScene::DrawBackground(CCanvas* canvas)
{
    const uint32_t before = blinkCounter_;
    blinkCounter_ += 1;
    if ((before & 0xFF) == 15) {
        const uint32_t r1 = SharedRandom().Next();
        const uint32_t r2 = SharedRandom().Next();
        blinkCounter_ += r1 * 256u % 1024u + r2 % 128u;
    }
    const uint32_t low = blinkCounter_ & 0xFF;
    const int32_t v = low < kBlinkWindow ? kBlinkPatterns[blinkCounter_ / 256 % 4][low / 2] : 0;
    if (v != 0) {
        DrawEntry(canvas, kBlinkFrames - 1 + v);
        return;
    }
    DrawEntry(canvas, kBackground);
    CSurface* glow = pictures_.GetPicture(kBlinkFrames);
    if (!canvas || !glow)
        return;
    const int32_t pulse = Cos512(int32_t((8u * FrameCounter - 128u) & 511u)) >> 9;
    const Point at = Unpack(pictures_.GetLevel(kBlinkFrames));
    canvas->DrawBlendAuto(glow, at.x, at.y, std::min(128 + pulse, 255), nullptr, nullptr, nullptr);
}

void CListScene::DrawArrowsAndPages(CCanvas* canvas)
{
    DrawEntry(canvas, selection_ == kBackButton ? kBack + 1 : kBack);
    const bool held = shell_.mouse && shell_.mouse->IsLeftDown();
    if (selection_ == kPreviousPage && page_ > 0)
        DrawEntry(canvas, held ? kPreviousArrow + 1 : kPreviousArrow);
    if (selection_ == kNextPage && page_ < pageCount_ - 1)
        DrawEntry(canvas, held ? kNextArrow + 1 : kNextArrow);
    CSurface* surface = AsSurface(canvas);
    if (!surface)
        return;
    digits_.SetPicture(pictures_.GetPicture(kPageDigits));
    const auto drawFrom = [&](int32_t entry, int32_t value) {
        const Point at = Unpack(pictures_.GetLevel(entry));
        digits_.DrawNumber(surface, at.x + digits_.MeasureWidth(value, 0, 0), at.y, value, 0, 0);
    };
    drawFrom(kPageDigits, (page_ == -1 ? previousPage_ : page_) + 1);
    drawFrom(kPageCountPlace, pageCount_);
}

void CListScene::DrawGrid(CCanvas* canvas)
{
    CSurface* surface = AsSurface(canvas);
    const bool forwards = turn_ >= 0;
    if (surface)
        for (int32_t cell = 0; cell < kPageCards; ++cell)
            DrawCell(surface, cell, CellProgress(turn_, forwards, cell % kColumns, cell / kColumns));
    if (turn_ == 0)
        return;
    turn_ = turn_ > 0 ? std::max(turn_ - kTurnStep, 0) : std::min(turn_ + kTurnStep, 0);
    if (turn_ == 0 && page_ == -1) {
        // The old edition's cards have turned away: the other list turns in.
        allEditions_ ^= 1;
        BuildList();
        StartTurn(0, true);
    }
}

void CListScene::DrawCell(CSurface* surface, int32_t cell, int32_t e)
{
    CFolderPictureList* mini = CardFaceLayouts::MiniList();
    if (!mini)
        return;
    if (e > kProgressMiddle) {
        // About one page of faces stays loaded; the blank card stands in many cells.
        const int32_t before = CellCard(previousPage_, cell);
        if (before > 0 && before != CellCard(page_, cell))
            mini->Release(before);
    }
    const int32_t page = e < kProgressMiddle ? previousPage_ : page_;
    const int32_t card = CellCard(page, cell);
    CSurface* face = card >= 0 ? FacePicture(mini, card) : nullptr;
    if (!face)
        return;
    const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
    const int32_t cellX = originX_ + kColumnPitch * (cell % kColumns);
    const int32_t cellY = originY_ + kRowPitch * (cell / kColumns);
    const int32_t cx = cellX + sizes.miniWidth / 2, cy = cellY + sizes.miniHeight / 2;
    const Size own = SizeOf(face);
    if (e > 0 && e < kProgressEnd) {
        const Size narrowed{int32_t(std::abs(int64_t(own.width) * Cos512(4 * e)) / 65536), own.height};
        const int32_t raise = Cos512(4 * e - 128) / 2048;
        if (narrowed.width > 0)
            surface->DrawAuto(face, cx - narrowed.width / 2, cy - own.height / 2 - raise, nullptr, &narrowed, nullptr);
        return;
    }
    const int32_t x = cx - own.width / 2, y = cy - own.height / 2;
    surface->DrawAuto(face, x, y, nullptr, nullptr, nullptr);
    if (selection_ == cell) {
        surface->BltAddKeyedLevel(face, x, y, kSelectedAddLevel, nullptr, nullptr, nullptr);
        if (CSurface* frame = pictures_.GetPicture(kSelectionFrame))
            surface->DrawAuto(frame, x - kFrameInset, y - kFrameInset, nullptr, nullptr, nullptr);
    }
    if (card > 0 && !Seen(card))
        DrawNewMark(surface, cx, cy);
}

void CListScene::DrawNewMark(CCanvas* canvas, int32_t cx, int32_t cy)
{
    CSurface* strip = pictures_.GetPicture(kNewMark);
    const int32_t frames = pictures_.GetLevel(kNewMark);
    if (!strip || frames <= 0)
        return;
    const Size size = SizeOf(strip);
    const int32_t frameWidth = size.width / frames;
    const uint32_t t = FrameCounter;
    const int32_t frame = int32_t(t / 4 % uint32_t(frames));
    const Rect source{frame * frameWidth, 0, (frame + 1) * frameWidth, size.height};
    int32_t opacity = 255;
    if (t % 64 < 16)
        opacity = Cos512(int32_t((8u * t - 128u) & 511u)) >> 8;
    else if (t % 64 > 48)
        opacity = Cos512(int32_t((8u * t + 128u) & 511u)) >> 8;
    if (opacity > 0)
        canvas->DrawBlendAuto(strip, cx - frameWidth / 2, cy - size.height / 2, opacity, &source, nullptr, nullptr);
}

int32_t CListScene::DrawSign(CSurface* surface, int32_t part, int32_t x, int32_t y, int32_t digitHeight)
{
    CSurface* signs = pictures_.GetPicture(kCountSigns);
    const int32_t a = pictures_.GetLevel(kCountSigns);
    const int32_t widths[3] = {a / 10000, a / 100 % 100, a % 100};
    int32_t start = 0;
    for (int32_t k = 0; k < part; ++k)
        start += widths[k];
    const int32_t w = widths[part];
    if (!signs)
        return x - w;
    const Size size = SizeOf(signs);
    const Rect source{start, 0, start + w, size.height};
    surface->DrawAuto(signs, x - w, y + (digitHeight - size.height) / 2, &source, nullptr, nullptr);
    return x - w;
}

void CListScene::DrawCounts(CCanvas* canvas)
{
    CSurface* surface = AsSurface(canvas);
    if (!surface)
        return;
    digits_.SetPicture(pictures_.GetPicture(kCountDigits));
    const Point at = Unpack(pictures_.GetLevel(kCountDigits));
    const int32_t h = digits_.GlyphHeight();
    if (FrameCounter & 64) {
        int32_t x = digits_.DrawNumber(surface, at.x, at.y, cardCount_, 0, 0);
        x = DrawSign(surface, 0, x, at.y, h);
        digits_.DrawNumber(surface, x, at.y, ownedCount_, 0, 0);
        return;
    }
    // An edition without cards has no share: it reads 0.0.
    const int32_t share = cardCount_ > 0 ? int32_t(int64_t(ownedCount_) * 1000 / cardCount_) : 0;
    int32_t x = DrawSign(surface, 2, at.x, at.y, h);
    x = digits_.DrawNumber(surface, x, at.y, share % 10, 0, 0);
    x = DrawSign(surface, 1, x, at.y, h);
    digits_.DrawNumber(surface, x, at.y, share / 10, 0, 0);
}
