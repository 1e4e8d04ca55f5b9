#include "screens/duel/duel_dialogs.h"

#include <algorithm>
#include <new>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "gfx/surface.h"

namespace {

constexpr int32_t kDimmed = 128;
constexpr int32_t kPlain = 256;

void SizeOf(CSurface* picture, int32_t& w, int32_t& h)
{
    w = h = 0;
    if (picture)
        picture->GetSize(w, h);
}

// Either key was pressed this frame.
bool LeftOrRight(const WidgetInput& input)
{
    return input.actions && (input.actions->IsTriggered(kActionLeft) || input.actions->IsTriggered(kActionRight));
}

} // namespace

CDuelMessageDialog::CDuelMessageDialog(const String& message, const WidgetInput& input)
    : CDuelDialog(input), ok(CDuelDialogButton::kOk, 0, input)
{
    Init(message, 1);
    PlaceButton();
}

CDuelMessageDialog::~CDuelMessageDialog() = default;

void CDuelMessageDialog::PlaceButton()
{
    ok.SetOffset(centreX, centreY);
    ok.SetPosition(0, height / 2);
}

void CDuelMessageDialog::Update()
{
    CDuelDialog::Update();
    PlaceButton();
    if (fade != 0 || answered)
        return;
    if (LeftOrRight(Input()))
        FocusGlideTo(ok.Centre().x, ok.Centre().y);
    if (Triggered(kActionEnter))
        ok.Click();
    if (ok.clicked)
        Answer(1);
}

void CDuelMessageDialog::OnPointer(CGameMouse& mouse)
{
    PlaceButton();
    ok.Update();
}

void CDuelMessageDialog::OnOpened()
{
    PlaceButton();
    GlideTo(ok.Centre().x, ok.Centre().y);
}

void CDuelMessageDialog::Draw(CCanvas* canvas)
{
    CDuelDialog::Draw(canvas);
    if (!canvas || fade != 0)
        return;
    PlaceButton();
    ok.Draw(canvas);
}

CDuelYesNoDialog::CDuelYesNoDialog(const String& message, const WidgetInput& input)
    : CDuelDialog(input), yes(CDuelDialogButton::kYes, 0, input), no(CDuelDialogButton::kNo, 0, input)
{
    Init(message, 1);
    PlaceButtons();
    if (RightHeld())
        DeclineAtOnce(0);
}

CDuelYesNoDialog::~CDuelYesNoDialog() = default;

void CDuelYesNoDialog::PlaceButtons()
{
    for (CDuelDialogButton* button : {&yes, &no}) {
        button->SetOffset(centreX, centreY);
        button->SetPosition(0, height / 2);
    }
}

void CDuelYesNoDialog::Update()
{
    CDuelDialog::Update();
    PlaceButtons();
    if (fade != 0 || answered)
        return;
    if (Triggered(kActionLeft))
        FocusGlideTo(yes.Centre().x, yes.Centre().y);
    if (Triggered(kActionRight))
        FocusGlideTo(no.Centre().x, no.Centre().y);
    if (Triggered(kActionEnter))
        (no.HitTest() ? no : yes).Click();
    if (yes.clicked)
        Answer(1);
    else if (no.clicked)
        Answer(0);
}

void CDuelYesNoDialog::OnPointer(CGameMouse& mouse)
{
    if (TakeCancel(mouse)) {
        answered = 1;
        Close(0);
        return;
    }
    PlaceButtons();
    yes.Update();
    no.Update();
}

void CDuelYesNoDialog::OnOpened()
{
    PlaceButtons();
    GlideTo(yes.Centre().x, yes.Centre().y);
}

void CDuelYesNoDialog::Draw(CCanvas* canvas)
{
    CDuelDialog::Draw(canvas);
    if (!canvas || fade != 0)
        return;
    PlaceButtons();
    yes.Draw(canvas);
    no.Draw(canvas);
}

CDuelChoiceDialog::CDuelChoiceDialog(const String& message, int32_t options, int32_t cancel, const WidgetInput& input)
    : CDuelDialog(input), optionCount(std::max(options, 0)), cancelAnswer(cancel)
{
    Init(message, 0);
    for (int32_t i = 0; i < optionCount; ++i)
        bars.push_back(std::make_unique<CDuelDialogButton>(CDuelDialogButton::kOptionBar, i, input));
    PlaceBars();
    if (cancelAnswer >= 0 && RightHeld())
        DeclineAtOnce(cancelAnswer);
}

CDuelChoiceDialog::~CDuelChoiceDialog() = default;

int32_t CDuelChoiceDialog::BarPlace(int32_t i)
{
    return TextHeight() + (i - optionCount) * kBarSpacing - height / 2 + kBarLift;
}

void CDuelChoiceDialog::PlaceBars()
{
    for (int32_t i = 0; i < optionCount; ++i) {
        bars[static_cast<size_t>(i)]->SetOffset(centreX, centreY);
        bars[static_cast<size_t>(i)]->SetPosition(0, BarPlace(i));
    }
}

void CDuelChoiceDialog::GlideToBar(int32_t i, bool focus)
{
    const CDuelDialogButton* bar = Bar(i);
    if (!bar)
        return;
    const ScreenPoint c = bar->Centre();
    if (focus)
        FocusGlideTo(c.x, c.y);
    else
        GlideTo(c.x, c.y);
}

void CDuelChoiceDialog::Update()
{
    // The options must be readable at once: the text is not drawn out step by step.
    CDuelPopup::Update();
    textBox.Draw(-1);
    PlaceBars();
    if (fade != 0 || answered)
        return;
    if (Triggered(kActionUp)) {
        cursor = std::max(cursor - 1, 0);
        GlideToBar(cursor, true);
    }
    if (Triggered(kActionDown)) {
        cursor = std::max(std::min(cursor + 1, optionCount - 1), 0);
        GlideToBar(cursor, true);
    }
    if (Triggered(kActionEnter))
        for (auto& bar : bars)
            if (bar->HitTest()) {
                bar->Click();
                break;
            }
    for (auto& bar : bars)
        if (bar->clicked) {
            Answer(bar->optionIndex);
            break;
        }
}

bool CDuelChoiceDialog::CanClose()
{
    return std::none_of(bars.begin(), bars.end(), [](const auto& bar) { return bar->IsFlashing(); });
}

void CDuelChoiceDialog::OnPointer(CGameMouse& mouse)
{
    if (cancelAnswer >= 0 && TakeCancel(mouse)) {
        answered = 1;
        Close(cancelAnswer);
        return;
    }
    PlaceBars();
    for (auto& bar : bars)
        if (bar->Update())
            cursor = bar->optionIndex;
}

void CDuelChoiceDialog::OnOpened()
{
    cursor = 0;
    PlaceBars();
    GlideToBar(0, false);
}

void CDuelChoiceDialog::Draw(CCanvas* canvas)
{
    if (!canvas)
        return;
    if (fade != 0)
        return DrawSliding(canvas);
    DrawFrame(canvas, centreX, centreY, nullptr);
    PlaceBars();
    for (auto& bar : bars)
        bar->Draw(canvas);
    // The text goes over the bars, which lie under its last lines.
    if (CSurface* words = textBox.GetCanvas(); words && TextWidth() > 0)
        canvas->DrawAuto(words, centreX - TextWidth() / 2, Top() + kTextTop, nullptr, nullptr, nullptr);
}

CDuelCoinDialog::CDuelCoinDialog(const String& message, const WidgetInput& input) : CDuelDialog(input)
{
    Init(message, 0);
    SetSize(0, height + kExtraHeight);
    CResourceList::LoadFromData(coinPictures, "duel/effect/coin.txt");
}

CDuelCoinDialog::~CDuelCoinDialog() { coinPictures.ReleaseAllUpTo(0x7fffffff); }

ScreenPoint CDuelCoinDialog::CoinCentre(int32_t coin) const
{
    return {centreX + (coin == 0 ? -kCoinSpread : kCoinSpread), centreY + height / 2 - kCoinLift};
}

Rect CDuelCoinDialog::CoinFrame(int32_t coin)
{
    int32_t w, h;
    SizeOf(coinPictures.GetPicture(0), w, h);
    const int32_t frames = coinPictures.GetLevel(0);
    const int32_t frame = coin == 0 ? kLeftFrame : kRightFrame;
    // A strip without that many frames has no coin to show or hit.
    if (frames <= frame || w / frames <= 0)
        return {};
    const int32_t fw = w / frames;
    return {frame * fw, 0, frame * fw + fw, h};
}

bool CDuelCoinDialog::CoinUnderPointer(int32_t coin)
{
    const Rect frame = CoinFrame(coin);
    if (frame.IsEmpty())
        return false;
    int32_t px, py;
    ReadPointer(px, py);
    const ScreenPoint c = CoinCentre(coin);
    const int32_t col = px - (c.x - frame.Width() / 2);
    const int32_t row = py - (c.y - frame.Height() / 2);
    if (col < 0 || row < 0 || col >= frame.Width() || row >= frame.Height())
        return false;
    return coinPictures.GetPicture(0)->GetAlphaAt(frame.left + col, row) != 0;
}

void CDuelCoinDialog::Update()
{
    CDuelDialog::Update();
    if (fade != 0)
        return;
    if (answered) {
        ++framesSinceAnswer;
        return;
    }
    if (Triggered(kActionLeft))
        FocusGlideTo(CoinCentre(0).x, CoinCentre(0).y);
    if (Triggered(kActionRight))
        FocusGlideTo(CoinCentre(1).x, CoinCentre(1).y);
}

void CDuelCoinDialog::OnPointer(CGameMouse& mouse)
{
    hovered = -1;
    if (!HitTest())
        return;
    for (int32_t coin = 0; coin < 2; ++coin)
        if (CoinUnderPointer(coin)) {
            hovered = coin;
            break;
        }
    if (hovered < 0 || !(mouse.IsLeftPressed() || Triggered(kActionEnter)))
        return;
    Answer(hovered);
    mouse.Reset();
    if (Input().actions)
        Input().actions->DisableForFrame();
}

void CDuelCoinDialog::OnOpened() { GlideTo(CoinCentre(0).x, CoinCentre(0).y); }

void CDuelCoinDialog::Draw(CCanvas* canvas)
{
    CDuelDialog::Draw(canvas);
    if (!canvas || fade != 0)
        return;
    CSurface* strip = coinPictures.GetPicture(0);
    for (int32_t coin = 0; coin < 2; ++coin) {
        const Rect frame = CoinFrame(coin);
        if (!strip || frame.IsEmpty())
            continue;
        int32_t opacity = coin == hovered ? kPlain : kDimmed;
        if (answered && coin == result)
            opacity = framesSinceAnswer & 2 ? kDimmed : kPlain;
        const ScreenPoint c = CoinCentre(coin);
        const int32_t x = c.x - frame.Width() / 2, y = c.y - frame.Height() / 2;
        if (opacity >= kPlain)
            canvas->DrawAuto(strip, x, y, &frame, nullptr, nullptr);
        else
            canvas->DrawBlendAuto(strip, x, y, opacity, &frame, nullptr, nullptr);
    }
}
