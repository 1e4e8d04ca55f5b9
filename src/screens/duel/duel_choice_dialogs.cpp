#include "screens/duel/duel_choice_dialogs.h"

#include <algorithm>
#include <bit>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "app/language.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/surface.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/field_board.h"

namespace DuelChoiceLayout {

namespace {
constexpr int32_t kHalf = 128;
constexpr int32_t kPlain = 256;
constexpr int32_t kFaint = 32;
constexpr int32_t kRangeMask = (1 << kRangeIconCount) - 1;
constexpr int32_t kMarkGap = 2;
constexpr int32_t kRowAboveBottom = 25;
constexpr int32_t kCardSpread = 50;

bool BlinkDim(int32_t blink) { return (blink & 2) != 0; }
} // namespace

int32_t StepIcon(int32_t hovered, int32_t by, int32_t count)
{
    if (count <= 0)
        return kNoIcon;
    if (hovered < 0 || hovered >= count)
        return by < 0 ? count - 1 : 0;
    return ((hovered + by) % count + count) % count;
}

ScreenPoint IconGridTopLeft(int32_t i, int32_t cx, int32_t cy)
{
    return {cx + (i % kIconColumns) * kIconPitch - 5 * kIconPitch, cy + (i / kIconColumns) * kIconPitch - kIconPitch};
}

ScreenPoint IconRowTopLeft(int32_t i, int32_t cx, int32_t cy)
{
    return {cx + i * kIconPitch - 3 * kIconPitch, cy - kIconPitch / 2};
}

IconStrip::IconStrip(int32_t pictureWidth, int32_t pictureHeight, int32_t frameCount)
{
    if (frameCount <= 0 || pictureWidth < frameCount || pictureHeight <= 0)
        return;
    frames = frameCount;
    frameWidth = pictureWidth / frameCount;
    height = pictureHeight;
}

int32_t IconAt(const IconStrip& strip, int32_t count, ScreenPoint (*topLeft)(int32_t, int32_t, int32_t), int32_t cx,
               int32_t cy, int32_t px, int32_t py)
{
    for (int32_t i = 0; i < count; ++i) {
        if (!strip.Has(i))
            continue;
        const ScreenPoint p = topLeft(i, cx, cy);
        if (px >= p.x && px < p.x + 2 * strip.frameWidth && py >= p.y && py < p.y + 2 * strip.height)
            return i;
    }
    return kNoIcon;
}

int32_t IconOpacity(int32_t i, int32_t hovered, bool answered, int32_t chosen, int32_t blink)
{
    if (answered)
        return i == chosen && !BlinkDim(blink) ? kPlain : kHalf;
    return i == hovered ? kPlain : kHalf;
}

IconRangePicks IconRangePicks::FromValue(int32_t value)
{
    IconRangePicks p;
    p.available = (value >> 8) & kRangeMask;
    p.required = std::min(value & 0xFF, std::popcount(static_cast<uint32_t>(p.available)));
    return p;
}

bool IconRangePicks::Pick(int32_t i)
{
    if (Done() || !IsAvailable(i))
        return false;
    available &= ~(1 << i);
    picked |= 1 << i;
    ++made;
    return true;
}

int32_t IconRangeOpacity(const IconRangePicks& picks, int32_t i, int32_t hovered, int32_t blink)
{
    if (picks.IsPicked(i) && !BlinkDim(blink))
        return kPlain;
    if (!picks.IsAvailable(i))
        return kFaint;
    return i == hovered ? kPlain : kHalf;
}

Row CardListRow(int32_t n, int32_t cx, int32_t cy, int32_t width, int32_t height, int32_t miniWidth, int32_t miniHeight)
{
    Row row;
    row.first = cx - width / 2 + miniWidth;
    row.y = cy + height / 2 - kRowAboveBottom;
    row.step = miniHeight / 2;
    const int32_t room = width - 2 * miniWidth;
    if (n > 0 && static_cast<int64_t>(n) * row.step > room)
        row.step = std::max(room, 0) / n;
    return row;
}

Row RitualMarkRow(int32_t n, int32_t cx, int32_t cy, int32_t height, int32_t textWidth, int32_t bw, int32_t bh)
{
    Row row;
    row.first = cx - textWidth / 2;
    row.y = cy + height / 2 - bh / 2 - kRowAboveBottom;
    row.step = bw + kMarkGap;
    if (n > 0 && static_cast<int64_t>(n - 1) * row.step + bw > textWidth)
        row.step = std::max(textWidth - bw, 0) / n;
    return row;
}

bool RitualMarkNeeded(int32_t i, int32_t n, int32_t needed) { return i >= n - needed; }

ScreenPoint PositionCardPlace(int32_t card, int32_t cx, int32_t cy, int32_t height)
{
    return {card == 0 ? cx - kCardSpread : cx + kCardSpread, cy + height / 2 - kCardSpread};
}

} // namespace DuelChoiceLayout

namespace {

using namespace DuelChoiceLayout;

constexpr int32_t kIconCentre = kIconPitch / 2;

void SizeOf(CSurface* picture, int32_t& w, int32_t& h)
{
    w = h = 0;
    if (picture)
        picture->GetSize(w, h);
}

// The picture drawn with its top-left at (x, y), at the opacity given.
void DrawAt(CCanvas* canvas, CSurface* picture, int32_t x, int32_t y, int32_t opacity, const Rect* source,
            const Size* size)
{
    if (picture && opacity > 0)
        canvas->DrawBlendAuto(picture, x, y, opacity, source, size, nullptr);
}

// The card of a position request's id: the back when the database does not hold it.
int32_t KnownCard(int32_t id)
{
    const int32_t card = CardIndexFromId(static_cast<uint32_t>(id));
    return card > 0 && card < kCardCount ? card : 0;
}

} // namespace

// --- icon dialog

CDuelIconDialog::CDuelIconDialog(const String& message, const WidgetInput& input)
    : CDuelIconDialog(message, input,
                      Kind{kTypeStrip, kIconCount, kExtraHeight, kNameOffset, DialogTextPlus500, IconGridTopLeft})
{
}

CDuelIconDialog::CDuelIconDialog(const String& message, const WidgetInput& input, const Kind& kind)
    : CDuelDialog(input), kind_(kind)
{
    Init(message, 0);
    SetSize(width, height + kind_.extraHeight);
    CResourceList::LoadFromData(iconPictures, "duel/card/icon.txt");
    int32_t w, h;
    SizeOf(iconPictures.GetPicture(kind_.strip), w, h);
    strip_ = IconStrip(w, h, iconPictures.GetLevel(kind_.strip));
}

CDuelIconDialog::~CDuelIconDialog() { iconPictures.ReleaseAllUpTo(0x7fffffff); }

ScreenPoint CDuelIconDialog::IconTopLeft(int32_t i) const { return kind_.topLeft(i, centreX, centreY); }

int32_t CDuelIconDialog::IconUnderPointer()
{
    if (!HitTest())
        return kNoIcon;
    int32_t px, py;
    ReadPointer(px, py);
    return IconAt(strip_, kind_.count, kind_.topLeft, centreX, centreY, px, py);
}

bool CDuelIconDialog::PickPressed(CGameMouse& mouse) const { return mouse.IsLeftPressed() || Triggered(kActionEnter); }

void CDuelIconDialog::ConsumePick(CGameMouse& mouse) const
{
    mouse.Reset();
    if (Input().actions)
        Input().actions->DisableForFrame();
}

void CDuelIconDialog::OnPointer(CGameMouse& mouse)
{
    previousHovered = hoveredIcon;
    hoveredIcon = IconUnderPointer();
    if (hoveredIcon != kNoIcon && PickPressed(mouse)) {
        Answer(hoveredIcon);
        ConsumePick(mouse);
    }
}

void CDuelIconDialog::OnOpened()
{
    const ScreenPoint p = IconTopLeft(0);
    GlideTo(p.x + kIconCentre, p.y + kIconCentre);
}

void CDuelIconDialog::StepByKeys()
{
    const int32_t by = Triggered(kActionLeft) ? -1 : Triggered(kActionRight) ? 1 : 0;
    if (by == 0)
        return;
    hoveredIcon = StepIcon(hoveredIcon, by, kind_.count);
    const ScreenPoint p = IconTopLeft(hoveredIcon);
    FocusGlideTo(p.x + kIconCentre, p.y + kIconCentre);
}

void CDuelIconDialog::UpdateName()
{
    if (hoveredIcon == kNoIcon || hoveredIcon == previousHovered || hoveredIcon == named_)
        return;
    named_ = hoveredIcon;
    const char* name = kind_.name(static_cast<uint32_t>(hoveredIcon + 1));
    name_ = name ? name : "";
    CTextLayout& layout = *InitLocalizedTextBox(nameLayout_);
    layout.SetAnchor(name_.c_str());
    layout.face = LanguageVariant(1);
    layout.bold = 1;
    layout.SetFontSize(kFontSize);
    layout.colour = kNameColour;
    layout.width = std::max(width, 1);
    nameBox.SetLayout(layout);
    nameBox.Layout();
    nameBox.Draw(-1);
}

void CDuelIconDialog::Update()
{
    CDuelDialog::Update();
    if (fade != 0)
        return;
    if (answered) {
        ++blinkCount;
        return;
    }
    StepByKeys();
    UpdateName();
}

CSurface* CDuelIconDialog::NameCanvas()
{
    return hoveredIcon != kNoIcon && named_ != kNoIcon ? nameBox.GetCanvas() : nullptr;
}

void CDuelIconDialog::DrawIcon(CCanvas* canvas, int32_t i, int32_t opacity)
{
    if (!strip_.Has(i))
        return;
    const ScreenPoint p = IconTopLeft(i);
    const Rect frame{i * strip_.frameWidth, 0, (i + 1) * strip_.frameWidth, strip_.height};
    const Size doubled{2 * strip_.frameWidth, 2 * strip_.height};
    DrawAt(canvas, iconPictures.GetPicture(kind_.strip), p.x, p.y, opacity, &frame, &doubled);
}

void CDuelIconDialog::DrawName(CCanvas* canvas)
{
    CSurface* name = NameCanvas();
    int32_t w, h;
    SizeOf(name, w, h);
    if (w > 0 && h > 0)
        canvas->DrawAuto(name, centreX - w / 2, centreY + kind_.nameOffset - h / 2, nullptr, nullptr, nullptr);
}

void CDuelIconDialog::Draw(CCanvas* canvas)
{
    CDuelDialog::Draw(canvas);
    if (!canvas || fade != 0)
        return;
    for (int32_t i = 0; i < kind_.count; ++i)
        DrawIcon(canvas, i, IconOpacity(i, hoveredIcon, answered != 0, result, blinkCount));
    DrawName(canvas);
}

// --- icon range dialog

CDuelIconRangeDialog::CDuelIconRangeDialog(const String& message, int32_t value, const WidgetInput& input)
    : CDuelIconDialog(
          message, input,
          Kind{kAttributeStrip, kRangeIconCount, kExtraHeight, kNameOffset, DialogTextPlus530, IconRowTopLeft}),
      picks(IconRangePicks::FromValue(value))
{
    // Nothing to pick (no icon offered): the answer is the empty mask.
    if (picks.Done())
        Answer(0);
}

void CDuelIconRangeDialog::OnPointer(CGameMouse& mouse)
{
    previousHovered = hoveredIcon;
    hoveredIcon = IconUnderPointer();
    if (hoveredIcon == kNoIcon || !PickPressed(mouse) || !picks.Pick(hoveredIcon))
        return;
    result = picks.picked;
    blinkCount = 0;
    if (picks.Done())
        answered = 1;
    ConsumePick(mouse);
}

void CDuelIconRangeDialog::Update()
{
    CDuelDialog::Update();
    if (fade != 0)
        return;
    if (picks.made > 0 || answered)
        ++blinkCount;
    if (answered)
        return;
    StepByKeys();
    UpdateName();
}

void CDuelIconRangeDialog::Draw(CCanvas* canvas)
{
    CDuelDialog::Draw(canvas);
    if (!canvas || fade != 0)
        return;
    for (int32_t i = 0; i < kRangeIconCount; ++i)
        DrawIcon(canvas, i, IconRangeOpacity(picks, i, hoveredIcon, blinkCount));
    DrawName(canvas);
}

// --- position dialog

int32_t CDuelPositionDialog::CardOfValue(int32_t value) { return KnownCard(PositionCardId(value)); }

CDuelPositionDialog::CDuelPositionDialog(const String& message, int32_t value, const WidgetInput& input)
    : CDuelDialog(input), sprites{CCardSprite(CardOfValue(value)), CCardSprite(CardOfValue(value))}
{
    Init(message, 0);
    SetSize(width, height + kExtraHeight);
    for (int32_t i = 0; i < 2; ++i) {
        CCardSprite& s = sprites[i];
        const bool sideways = i == 1;
        const bool faceUp = !sideways || PositionSidewaysFaceUp(value);
        s.location = CardLocation::Make(LocalSide(), CardLocation::kBoardPlaces, 0, sideways, faceUp);
        s.previousLocation = s.location;
        s.progress = CCardSprite::kAtRest;
        s.flip = faceUp ? 256 : 0;
        s.angle = s.RestAngle(s.location);
        s.fixedPoint = 1;
        s.priority = kSpritePriority;
        s.enabled = 0;
    }
    PlaceSprites();
}

CDuelPositionDialog::~CDuelPositionDialog() = default;

void CDuelPositionDialog::PlaceSprites()
{
    for (int32_t i = 0; i < 2; ++i)
        sprites[i].target = sprites[i].current = sprites[i].start = CardPlace(i);
}

void CDuelPositionDialog::Update()
{
    CDuelDialog::Update();
    PlaceSprites();
    if (fade != 0 || answered)
        return;
    if (Triggered(kActionLeft) || Triggered(kActionRight)) {
        const ScreenPoint p = CardPlace(Triggered(kActionLeft) ? 0 : 1);
        FocusGlideTo(p.x, p.y);
    }
}

void CDuelPositionDialog::Draw(CCanvas* canvas)
{
    CDuelDialog::Draw(canvas);
    PlaceSprites();
}

bool CDuelPositionDialog::CanClose() { return !sprites[0].IsBusy() && !sprites[1].IsBusy(); }

void CDuelPositionDialog::OnPointer(CGameMouse& mouse)
{
    if (!HitTest())
        return;
    PlaceSprites();
    int32_t px, py;
    ReadPointer(px, py);
    for (int32_t i = 0; i < 2; ++i) {
        if (!sprites[i].HitTest(px, py))
            continue;
        CardSpriteHover::Set(&sprites[i], true);
        if (mouse.IsLeftPressed() || Triggered(kActionEnter)) {
            sprites[i].SetAnimation(SpriteAnimation::Blink, 256);
            Answer(i);
            mouse.Reset();
            if (Input().actions)
                Input().actions->DisableForFrame();
        }
        return;
    }
}

void CDuelPositionDialog::OnOpened()
{
    for (CCardSprite& s : sprites)
        s.enabled = 1;
    const ScreenPoint p = CardPlace(0);
    GlideTo(p.x, p.y);
}

void CDuelPositionDialog::OnClosing()
{
    for (CCardSprite& s : sprites)
        s.enabled = 0;
}

// --- status boxes

CDuelStatusDialog::CDuelStatusDialog(const String& message, const WidgetInput& input) : CDuelDialog(input)
{
    Init(message, 0);
    SetSize(width, height + kExtraHeight);
}

void CDuelStatusDialog::Update()
{
    CDuelDialog::Update();
    if (fade != 0 || answered || FieldBoardIsBusy())
        return;
    if (RunStep()) {
        answered = 1;
        Close(0);
    }
}

CDuelCardListDialog::CDuelCardListDialog(const String& message, const WidgetInput& input)
    : CDuelStatusDialog(message, input)
{
    CardFaceLayouts::Acquire();
}

CDuelCardListDialog::~CDuelCardListDialog() { CardFaceLayouts::Release(); }

int32_t CDuelCardListDialog::CardsToPick() { return Choice::RemainingCount() & 0xFF; }

int CDuelCardListDialog::RunStep() { return Choice::DiscardStep(); }

void CDuelCardListDialog::Draw(CCanvas* canvas)
{
    CDuelDialog::Draw(canvas);
    CFolderPictureList* mini = CardFaceLayouts::MiniList();
    if (!canvas || fade != 0 || !mini)
        return;
    const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
    const int32_t n = CardsToPick();
    const Row row = CardListRow(n, centreX, centreY, width, height, sizes.miniWidth, sizes.miniHeight);
    const Size half{sizes.miniWidth / 2, sizes.miniHeight / 2};
    CSurface* back = mini->GetPicture(0);
    for (int32_t i = 0; i < n; ++i)
        DrawAt(canvas, back, row.first + i * row.step - half.width / 2, row.y - half.height / 2, 256, nullptr, &half);
}

// --- ritual dialog

CDuelRitualDialog::CDuelRitualDialog(const String& message, int32_t value, const WidgetInput& input)
    : CDuelStatusDialog(message, input), markCount(std::clamp(value, 0, kMaxMarks))
{
    // The bottom edge stays on the screen's middle row, so the field below stays in view.
    centreY -= height / 2;
    CResourceList::LoadFromData(markPictures, "duel/dialog/ritualdlg.txt");
}

CDuelRitualDialog::~CDuelRitualDialog() { markPictures.ReleaseAllUpTo(0x7fffffff); }

int CDuelRitualDialog::RunStep() { return Ritual::PickTribute(); }

void CDuelRitualDialog::Draw(CCanvas* canvas)
{
    CDuelDialog::Draw(canvas);
    if (!canvas || fade != 0)
        return;
    int32_t bw, bh;
    SizeOf(markPictures.GetPicture(kMarkTaken), bw, bh);
    const Row row = RitualMarkRow(markCount, centreX, centreY, height, TextWidth(), bw, bh);
    const int32_t needed = Ritual::LevelStillNeeded();
    for (int32_t i = 0; i < markCount; ++i) {
        CSurface* mark = markPictures.GetPicture(RitualMarkNeeded(i, markCount, needed) ? kMarkNeeded : kMarkTaken);
        DrawAt(canvas, mark, row.first + i * row.step, row.y, 256, nullptr, nullptr);
    }
}
