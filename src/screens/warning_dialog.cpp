#include "screens/warning_dialog.h"

#include <algorithm>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "app/language.h"
#include "sound/sound_bank.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr const char* kFrameLayout = "deck_c/warning.txt";
constexpr const char* kOkLayout = "deck_c/dlg_text_ok.txt";

} // namespace

void LayOutMenuText(CLocalizedTextBox& box, const String& text, int32_t width, ColorRef colour, int32_t lineHeight)
{
    COwnerHolder<CTextLayout> holder;
    CTextLayout& layout = *InitLocalizedTextBox(holder);
    layout.SetAnchor(text.c_str());
    layout.face = LanguageVariant(1);
    layout.SetFontSize(CWarningDialog::kTextSize);
    if (lineHeight > 0)
        layout.lineHeight = lineHeight;
    layout.width = width;
    layout.colour = colour;
    box.SetLayout(layout);
    box.Layout();
    box.Draw(-1);
}

void CWarningScrollBar::Update()
{
    CScrollBar::Update();
    if (pressedPart != kPartNone || heldPart == kPartThumb)
        if (CGameMouse* mouse = Mouse())
            mouse->Reset();
}

int CWarningScrollBar::Draw(CCanvas* target)
{
    if (!target || !shown)
        return 0;
    const int32_t px = x + dx, py = y + dy + arrowLength + ThumbOffset();
    const Rect thumb{px, py, px + thickness, py + thumbLength};
    auto* surface = dynamic_cast<CSurface*>(target);
    if (!surface)
        return 0;
    const ColorRef saved = surface->GetFillColorRef();
    surface->SetFillColor(kThumbColour);
    const int result = surface->Fill(&thumb);
    surface->SetFillColor(saved);
    return result;
}

CWarningDialog::CWarningDialog(const String& message, const WidgetInput& input, int32_t cx, int32_t cy)
    : CDialog(input), scrollBar(input)
{
    CResourceList::LoadFromData(frames, kFrameLayout);
    priority = kPriority;
    int32_t w = 0, h = 0;
    PictureSizeOf(frames.GetPicture(0), w, h);
    body.Recreate(std::max(w, 1), std::max(h, 1), false);
    x = bodyX = cx - w / 2;
    y = bodyY = cy - h / 2;
    scrollBar.thickness = kBarThickness;
    scrollBar.arrowLength = kBarThickness;
    scrollBar.thumbLength = kBarThickness;
    scrollBar.trackLength = kViewHeight - 2 * kBarThickness;
    scrollBar.page = kViewHeight;
    SetText(message);
    counter = 0;
    state = kOpening;
}

CWarningDialog::~CWarningDialog() { buttons.clear(); }

int32_t CWarningDialog::TextHeight()
{
    int32_t w = 0, h = 0;
    PictureSizeOf(textBox.GetCanvas(), w, h);
    return h;
}

void CWarningDialog::SetText(const String& message)
{
    buttons.clear();
    ImageButton::Load(okButton, kOkLayout, Input());
    int32_t ox = 0, oy = 0;
    ImageButton::LayoutOffset(okButton, ox, oy);
    okButton.SetPosition(bodyX + ox, bodyY + oy);
    okButton.priority = kButtonPriority;
    AddButton(&okButton);
    // The dialog updates and draws its button itself.
    okButton.enabled = 0;

    scrollBar.shown = 1;
    scrollBar.pressedPart = CScrollBar::kPartNone;
    scrollBar.SetPosition(bodyX + kBarX, bodyY + kBarY);

    text = message + "<HR>";
    LayOutMenuText(textBox, text, kTextWidth, kTextColour);

    const int32_t height = TextHeight();
    scrollBar.minimum = 0;
    scrollBar.value = 0;
    if (height > kViewHeight) {
        scrollBar.maximum = height - kViewHeight;
    } else {
        scrollBar.maximum = 0;
        scrollBar.shown = 0;
    }

    int32_t w = 0, h = 0;
    PictureSizeOf(okButton.pictures.GetPicture(0), w, h);
    GlideCursorTo(okButton.x + w / 2, okButton.y + h / 2);
}

void CWarningDialog::Update()
{
    GetScreenPos(bodyX, bodyY);
    if (state == kOpen && CancelPressed()) {
        CloseCancelled();
        SoundBank::Play(kCancelCue, 0);
    }
    CActionMap* actions = Input().actions;
    if (state == kOpen) {
        int32_t ox = 0, oy = 0;
        ImageButton::LayoutOffset(okButton, ox, oy);
        okButton.SetPosition(bodyX + ox, bodyY + oy);
        if (okButton.UpdateButton()) {
            answer = 0;
            okButton.clicked = 0;
            counter = 0;
            state = kClosingChosen;
            GlideCursorTo(homeX, homeY);
            SoundBank::Play(kDecideCue, 0);
        }
    }
    if (scrollBar.shown && actions) {
        int32_t v = scrollBar.value;
        if (actions->IsDown(kActionRight))
            v += scrollBar.page;
        if (actions->IsDown(kActionLeft))
            v -= scrollBar.page;
        if (actions->IsDown(kActionDown))
            ++v;
        if (actions->IsDown(kActionUp))
            --v;
        scrollBar.value = std::clamp(v, scrollBar.minimum, scrollBar.maximum);
    }
    scrollBar.SetPosition(bodyX + kBarX, bodyY + kBarY);
    scrollBar.Update();
    UpdateDialog();
}

void CWarningDialog::DrawBody()
{
    if (CSurface* frame = frames.GetPicture(0))
        body.Blt(frame, 0, 0, nullptr, nullptr, nullptr);
    if (CSurface* words = textBox.GetCanvas()) {
        int32_t w = 0, h = 0;
        words->GetSize(w, h);
        const int32_t top = scrollBar.shown ? scrollBar.value : 0;
        const Rect source{0, top, w, std::min(h, top + kViewHeight)};
        if (source.right > source.left && source.bottom > source.top)
            body.DrawAuto(words, TextX(), TextY(), &source, nullptr, nullptr);
    }
    scrollBar.SetOffset(kBarX - scrollBar.x, kBarY - scrollBar.y);
    scrollBar.Draw(&body);
    scrollBar.SetOffset(0, 0);
}

void CWarningDialog::Draw(CCanvas* target)
{
    if (!target || page == 1 || state == kMade)
        return;
    DrawBody();
    DrawFrame(target, &body);
    if (state == kOpen)
        okButton.Draw(target);
}

void CWarningDialog::OnClosed()
{
    page = 1;
    enabled = 0;
}
