#include "screens/tutorial_overlay.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "app/language.h"
#include "core/cos_table.h"
#include "core/random.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/log/duel_commands.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "gfx/surface.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_scene.h"
#include "screens/message_balloons.h"
#include "ui/widgets/image_button.h"

namespace {

constexpr int32_t kEveryLevel = std::numeric_limits<int32_t>::max();
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kFixedOne = 65536;

// The page marker's frames, one step every three frames of the popup's blink count.
constexpr int32_t kMarkerFrames[] = {0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5, 5};

ScreenSize SizeOf(CSurface* picture)
{
    int32_t w = 0, h = 0;
    PictureSizeOf(picture, w, h);
    return {w, h};
}

// A level packing a place as x * 1000 + y.
ScreenPoint Unpack(int32_t level) { return {level / 1000, level % 1000}; }

bool IsPointing(int32_t mode) { return mode == DuelGuide::kModePoint || mode == DuelGuide::kModeRect; }

} // namespace

// ---------------------------------------------------------------------------------------------
// Popup

CTutorialPopup::CTutorialPopup(TaskMask taskMask, int32_t taskPriority, const WidgetInput& input)
    : CTask(taskMask), input_(input)
{
    priority = taskPriority;
    enabled = 0;
}

CTutorialPopup::~CTutorialPopup() { pictures.ReleaseAllUpTo(kEveryLevel); }

void CTutorialPopup::Show(int32_t px, int32_t py, const String& text, int32_t arrowKind, bool click)
{
    if (pictures.GetCount() == 0)
        CResourceList::LoadFromData(pictures, "tutorial/popup.txt");
    x = px;
    y = py;
    arrow = arrowKind;
    clickToClose = click ? 1 : 0;
    blink = 0;
    text_ = text;
    shown = 1;
    enabled = 1;
    LayOutPage();
}

void CTutorialPopup::Hide()
{
    shown = 0;
    enabled = 0;
}

void CTutorialPopup::LayOutPage()
{
    const int32_t width = SizeOf(pictures.GetPicture(kFrameSmall)).width - kTextInset;
    // Without a frame there is no room for words: the popup shows no text and waits for nothing
    // but its own click.
    if (width <= 0) {
        pageDrawn_ = true;
        morePages_ = false;
        return;
    }
    CTextLayout& layout = *InitLocalizedTextBox(layout_);
    layout.SetAnchor(text_.c_str());
    layout.face = LanguageVariant(1);
    layout.colour = kTextColour;
    layout.SetFontSize(kTextSize);
    layout.width = width;
    textBox_.SetLayout(layout);
    textBox_.Layout();
    Refresh();
}

void CTutorialPopup::Refresh()
{
    pageDrawn_ = textBox_.IsFinished();
    morePages_ = textBox_.HasMoreText();
}

bool CTutorialPopup::IsEnabled() const { return shown && (!pageDrawn_ || IsWaiting()); }

bool CTutorialPopup::ClickedThisFrame()
{
    const bool click = input_.mouse && input_.mouse->IsLeftPressed();
    const bool decide = input_.actions && input_.actions->IsTriggered(kActionEnter);
    if (!click && !decide)
        return false;
    // The popup took the press: nothing under it sees it this frame.
    if (input_.mouse)
        input_.mouse->Reset();
    if (input_.actions)
        input_.actions->DisableForFrame();
    return true;
}

void CTutorialPopup::TurnPage()
{
    if (!pageDrawn_) {
        textBox_.Draw(-1);
        Refresh();
    }
    if (!morePages_)
        return Hide();
    textBox_.Commit();
    textBox_.Layout();
    Refresh();
}

void CTutorialPopup::Step()
{
    if (!shown)
        return;
    blink = (blink + 1) % kBlinkFrames;
    if (!pageDrawn_) {
        textBox_.Draw(1);
        Refresh();
    }
    if (IsWaiting() && ClickedThisFrame())
        TurnPage();
}

int32_t CTutorialPopup::TextHeight()
{
    if (SizeOf(pictures.GetPicture(kFrameSmall)).width <= kTextInset)
        return 0;
    return SizeOf(textBox_.GetCanvas()).height;
}

int32_t CTutorialPopup::FramePicture()
{
    const int32_t h = TextHeight();
    if (h <= pictures.GetLevel(kFrameSmall))
        return kFrameSmall;
    if (h <= pictures.GetLevel(kFrameMedium))
        return kFrameMedium;
    return kFrameLarge;
}

ScreenPoint CTutorialPopup::FrameOrigin() { return {x, y - SizeOf(pictures.GetPicture(FramePicture())).height / 2}; }

bool CTutorialPopup::ArrowPlace(int32_t& picture, ScreenPoint& at)
{
    if (arrow < 0)
        return false;
    const ScreenPoint o = FrameOrigin();
    const ScreenSize frame = SizeOf(pictures.GetPicture(FramePicture()));
    if (arrow > 7) {
        picture = arrow == 8 ? kArrowUp : kArrowDown;
        const ScreenSize a = SizeOf(pictures.GetPicture(picture));
        at = {o.x + kArrowOffset, picture == kArrowUp ? o.y - a.height : o.y + frame.height};
        return true;
    }
    // Bit 1: the right end of the frame rather than the left; bit 0: below it rather than above.
    picture = kFirstArrow + arrow % 4;
    const ScreenSize a = SizeOf(pictures.GetPicture(picture));
    at.x = (arrow & 2) ? o.x + frame.width - kArrowOffset - a.width : o.x + kArrowOffset;
    at.y = (arrow & 1) ? o.y + frame.height : o.y - a.height;
    return true;
}

int32_t CTutorialPopup::MarkerFrame(int32_t count)
{
    const int32_t steps = static_cast<int32_t>(std::size(kMarkerFrames));
    return kMarkerFrames[((count / kMarkerStepFrames) % steps + steps) % steps];
}

void CTutorialPopup::Draw(CCanvas* canvas)
{
    if (!shown || !canvas)
        return;
    const ScreenPoint o = FrameOrigin();
    CSurface* frame = pictures.GetPicture(FramePicture());
    const ScreenSize fs = SizeOf(frame);
    if (frame)
        canvas->DrawAuto(frame, o.x, o.y, nullptr, nullptr, nullptr);
    int32_t picture = 0;
    ScreenPoint at{};
    if (ArrowPlace(picture, at))
        if (CSurface* a = pictures.GetPicture(picture))
            canvas->DrawAuto(a, at.x, at.y, nullptr, nullptr, nullptr);
    if (const int32_t h = TextHeight(); h > 0)
        if (CSurface* words = textBox_.GetCanvas())
            canvas->DrawAuto(words, x + kTextInset / 2, y - h / 2, nullptr, nullptr, nullptr);
    if (!IsWaiting() || !pageDrawn_)
        return;
    CSurface* marker = pictures.GetPicture(kPageMarker);
    const ScreenSize ms = SizeOf(marker);
    const int32_t frames = pictures.GetLevel(kPageMarker) > 0 ? pictures.GetLevel(kPageMarker) : kMarkerStripFrames;
    const int32_t fw = ms.width / frames;
    if (!marker || fw <= 0)
        return;
    const int32_t f = std::min(MarkerFrame(blink), frames - 1);
    const Rect cut{f * fw, 0, (f + 1) * fw, ms.height};
    canvas->DrawAuto(marker, o.x + fs.width - kArrowOffset - fw, o.y + fs.height - kArrowOffset / 2 - ms.height, &cut,
                     nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Portrait

CTutorialBustup::CTutorialBustup() : CTask(kMask)
{
    priority = kPriority;
    enabled = 0;
}

CTutorialBustup::~CTutorialBustup() { pictures.ReleaseAllUpTo(kEveryLevel); }

void CTutorialBustup::Show(int32_t newSide)
{
    if (newSide != 0 && newSide != 1)
        return;
    if (newSide != loadedSide_) {
        pictures.ReleaseAllUpTo(kEveryLevel);
        CResourceList::LoadFromData(pictures, newSide ? "tutorial/bustup_r.txt" : "tutorial/bustup_l.txt");
        loadedSide_ = newSide;
    }
    side = newSide;
    visible = 1;
    enabled = 1;
}

bool CTutorialBustup::IsEnabled() const { return visible ? fade < kFadeFull : fade > 0; }

void CTutorialBustup::Step()
{
    if (!enabled)
        return;
    fade = visible ? std::min(kFadeFull, fade + kFadeStep) : std::max(0, fade - kFadeStep);
    if (!visible && fade == 0) {
        enabled = 0;
        blinkFrame = 0;
        return;
    }
    if (blinkFrame > 0) {
        if (++blinkFrame > kBlinkFrames)
            blinkFrame = 0;
    } else if ((SharedRandom().Next() & kBlinkChance) == 0) {
        blinkFrame = 1;
    }
}

int32_t CTutorialBustup::SlideOffset(int32_t fadeLevel, int32_t width)
{
    const int32_t f = std::clamp(fadeLevel, 0, kFadeFull);
    return static_cast<int32_t>(static_cast<int64_t>(width) * Cos512(f / 2) / kFixedOne);
}

ScreenPoint CTutorialBustup::RestingPlace()
{
    if (const int32_t level = pictures.GetLevel(kPortrait); level > 0)
        return Unpack(level);
    const ScreenSize s = SizeOf(pictures.GetPicture(kPortrait));
    return {side ? kScreenWidth - s.width : 0, kScreenHeight - s.height};
}

void CTutorialBustup::Draw(CCanvas* canvas)
{
    if (!canvas || fade <= kFadeStep)
        return;
    CSurface* portrait = pictures.GetPicture(kPortrait);
    if (!portrait)
        return;
    const ScreenPoint rest = RestingPlace();
    const int32_t offset = SlideOffset(fade, SizeOf(portrait).width);
    const int32_t px = side ? rest.x + offset : rest.x - offset;
    canvas->DrawBlendAuto(portrait, px, rest.y, fade, nullptr, nullptr, nullptr);
    if (blinkFrame == 0)
        return;
    // Half shut, shut for the middle third of the blink, half shut again.
    const int32_t third = (blinkFrame - 1) * 3 / kBlinkFrames;
    const int32_t eyes = third == 1 ? kEyesShut : kEyesHalf;
    if (CSurface* picture = pictures.GetPicture(eyes)) {
        const ScreenPoint d = Unpack(std::max(0, pictures.GetLevel(eyes)));
        canvas->DrawBlendAuto(picture, px + d.x, rest.y + d.y, fade, nullptr, nullptr, nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Guide

CTutorialGuide::CTutorialGuide() : CTask(kMask)
{
    priority = kPriority;
    DuelGuide::Set(&record);
}

CTutorialGuide::~CTutorialGuide()
{
    if (DuelGuide::Current() == &record)
        DuelGuide::Set(nullptr);
}

void CTutorialGuide::Aim(int32_t mode, int32_t px, int32_t py, int32_t halfWidth, int32_t halfHeight)
{
    DuelGuide::Aim(record, mode, px, py, halfWidth, halfHeight);
    requestedShown = 1;
}

void CTutorialGuide::PointAt(int32_t px, int32_t py, int32_t size) { Aim(DuelGuide::kModePoint, px, py, size, size); }

void CTutorialGuide::PointRect(int32_t px, int32_t py, int32_t halfWidth, int32_t halfHeight)
{
    Aim(DuelGuide::kModeRect, px, py, halfWidth, halfHeight);
}

void CTutorialGuide::Hide() { requestedShown = 0; }

bool CTutorialGuide::IsEnabled() const
{
    if (!record.busy)
        return record.active && requestedShown && IsPointing(record.mode);
    return record.progress > 0 && record.progress < kProgressFull;
}

void CTutorialGuide::Step()
{
    shown = requestedShown;
    if (!record.busy) {
        if (!record.active)
            return;
        record.busy = 1;
        record.progress = 0;
        // The portraits bring their own darkening; the pointing asks for its spot.
        if (CDuelTransition* transition = CDuelTransition::Current(); transition && IsPointing(record.mode)) {
            if (record.mode == DuelGuide::kModePoint)
                transition->SpotlightCircle(record.x, record.y, record.halfWidth);
            else
                transition->SpotlightBox(record.x, record.y, record.halfWidth, record.halfHeight);
        }
    }
    const int32_t step = kProgressFull / std::max(1, record.lengthFrames);
    const bool holding = record.active && (shown || !IsPointing(record.mode));
    if (holding) {
        record.progress = std::min(kProgressFull, record.progress + step);
        return;
    }
    record.progress = std::max(0, record.progress - step);
    if (record.progress > 0)
        return;
    record.busy = 0;
    if (IsPointing(record.mode))
        record.active = 0;
}

void CTutorialGuide::Draw(CCanvas* canvas)
{
    if (!canvas || !shown || !record.busy || record.progress != kProgressFull)
        return;
    CDuelTransition* transition = CDuelTransition::Current();
    CSceneStage* stage = transition ? transition->stage : nullptr;
    if (CCanvas* spot = stage ? stage->LayerSurface(2) : nullptr)
        canvas->Blt(spot, 0, 0, nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Overlay

CTutorialOverlay::CTutorialOverlay(const WidgetInput& input)
    : CTask(kMask), expectedLocation(CardLocation::Make(0, CardLocation::kBoardPlaces, 0)),
      popup(kMask, kPopupPriority, input)
{
    priority = kPriority;
    CResourceList::LoadFromData(backgrounds, "tutorial/back.txt");
    DuelTutorial::Set(this);
    // A lesson that opens on a background shows it from its first frame.
    IDuelRecord& record = DuelRecordLink::Get();
    if (!record.AtEnd()) {
        const DuelLogEntry e = record.CurrentCommand();
        if (CommandNumber(e.code) == CmdTutorBackground)
            SetBackground(e.a);
    }
}

CTutorialOverlay::~CTutorialOverlay()
{
    if (&DuelTutorial::Get() == this)
        DuelTutorial::Set(nullptr);
    backgrounds.ReleaseAllUpTo(kEveryLevel);
}

bool CTutorialOverlay::IsEnabled() const { return bustup.IsEnabled() || popup.IsEnabled() || guide.IsEnabled(); }

void CTutorialOverlay::ShowPopup(int px, int py, const char* text, int mark, bool clickToClose)
{
    popup.Show(px, py, String(text ? text : ""), mark, clickToClose);
}

void CTutorialOverlay::SetExpectedPick(int action, uint16_t location)
{
    expectedAction = action;
    expectedLocation = location;
}

void CTutorialOverlay::SetBackground(int n)
{
    background = n > 0 && n <= BackgroundCount() ? n : 0;
    SetDuelPassMask(background ? kBackgroundPass : kNormalPass);
}

int32_t CTutorialOverlay::PickBit(uint16_t location)
{
    const int32_t bit =
        CardLocation::Index(location) + CardLocation::Pile(location) + 16 * CardLocation::Side(location);
    return bit < 32 ? bit : -1;
}

void CTutorialOverlay::StepPick()
{
    const CCardSprite* hovered = CardSpriteHover::Sprite();
    if (!hovered || pickMask == 0)
        return;
    const int32_t bit = PickBit(hovered->GetLocation());
    if (bit < 0 || (pickMask >> bit & 1) == 0)
        return;
    CardSpriteHover::Set(hovered, true);
    if (!Pointer::IsConfirmDown())
        return;
    DuelEvent::SetChoiceAnswer(bit);
    pickMask = 0;
}

void CTutorialOverlay::StepExpectedPick()
{
    if (CardLocation::Pile(expectedLocation) >= CardLocation::kBoardPlaces)
        return;
    const CCardSprite* hovered = CardSpriteHover::Sprite();
    const uint16_t at = hovered ? hovered->GetLocation() : 0;
    const bool there = hovered && CardLocation::Side(at) == CardLocation::Side(expectedLocation) &&
                       CardLocation::Pile(at) == CardLocation::Pile(expectedLocation) &&
                       CardLocation::Index(at) == CardLocation::Index(expectedLocation);
    if (!there)
        return CursorIcon::Clear();
    CardSpriteHover::Set(hovered, true);
    CursorIcon::ShowAction(expectedAction);
}

void CTutorialOverlay::Update()
{
    bustup.Step();
    popup.Step();
    guide.Step();
    StepPick();
    StepExpectedPick();
}

void CTutorialOverlay::Draw(CCanvas* canvas)
{
    if (!canvas || background == 0 || guide.record.busy || guide.record.progress != 0)
        return;
    if (CSurface* picture = backgrounds.GetPicture(background - 1))
        canvas->DrawAuto(picture, 0, 0, nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------
// What the duel screen makes

namespace {

class CScreenOverlays final : public IDuelOverlays {
public:
    CTask* MakeTutorialOverlay() override { return new CTutorialOverlay(DuelModal::Input()); }
    CTask* MakeMessageBalloons() override { return new CDuelMessageBalloons(DuelModal::Input()); }
    int HasText(int slot) override { return DuelMessage::IsShowing(slot) ? 1 : 0; }
    void ShowText(int slot, const char* text) override { DuelMessage::Show(slot, text); }
};

} // namespace

void InstallDuelOverlays()
{
    static CScreenOverlays overlays;
    DuelOverlays::Set(&overlays);
}
