#include "screens/duel/duel_dialog.h"

#include <algorithm>
#include <new>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "app/language.h"
#include "core/cos_table.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/card_db.h"
#include "gfx/surface.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/image_button.h"

namespace {

constexpr int32_t kFixedOne = 65536;
// The frame falls from this far above its place.
constexpr int32_t kFallHeight = 600;
constexpr int32_t kBounceHeight = 32;
constexpr int32_t kFallEnd = 128;
constexpr int32_t kFlashStep = 32;
constexpr int32_t kBarFlashStep = 64;
constexpr int32_t kFlashFrames = 4;
constexpr int32_t kFullOpacity = 256;
constexpr int32_t kGlowStep = 16;

// The picture drawn with its centre at (cx, cy), at an opacity below 256 when given.
void DrawCentred(CCanvas* target, CSurface* picture, int32_t cx, int32_t cy, int32_t opacity = kFullOpacity)
{
    if (!picture)
        return;
    int32_t w, h;
    PictureSizeOf(picture, w, h);
    if (opacity >= kFullOpacity)
        target->DrawAuto(picture, cx - w / 2, cy - h / 2, nullptr, nullptr, nullptr);
    else if (opacity > 0)
        target->DrawBlendAuto(picture, cx - w / 2, cy - h / 2, opacity, nullptr, nullptr, nullptr);
}

// The shared button pictures and the number of live buttons holding them.
CFolderPictureList* g_buttonPictures = nullptr;
int32_t g_liveButtons = 0;

} // namespace

String CDuelDialogButton::ListFile(char letter)
{
    String path = "duel/dialog/button_";
    if (letter != '\0')
        path += letter;
    return path + ".txt";
}

CFolderPictureList* CDuelDialogButton::Pictures() { return g_buttonPictures; }

CDuelDialogButton::CDuelDialogButton(int32_t buttonKind, int32_t option, const WidgetInput& input)
    : CControl(input), kind(buttonKind), optionIndex(option)
{
    if (g_liveButtons++ == 0) {
        g_buttonPictures = new (std::nothrow) CFolderPictureList;
        // Each name is tried as written: file systems that tell letter cases apart find only
        // the spelling the data has.
        const char letters[] = {GetLanguageLetter(), kFallbackLetter, '\0'};
        if (g_buttonPictures)
            for (char letter : letters)
                if (CResourceList::LoadFromData(*g_buttonPictures, ListFile(letter)) == 0)
                    break;
    }
}

CDuelDialogButton::~CDuelDialogButton()
{
    if (--g_liveButtons == 0) {
        delete g_buttonPictures;
        g_buttonPictures = nullptr;
    }
}

void CDuelDialogButton::SetPosition(int32_t newX, int32_t newY)
{
    CFolderPictureList* list = Pictures();
    x = newX + (list ? list->GetLevel(Entry(kShape)) : 0);
    y = newY + (list ? list->GetLevel(Entry(kRest)) : 0);
}

void CDuelDialogButton::Click()
{
    clicked = 1;
    flash = kFlashStart;
}

bool CDuelDialogButton::HitTest()
{
    CGameMouse* mouse = Mouse();
    CFolderPictureList* list = Pictures();
    if (!mouse || !list)
        return false;
    CSurface* shape = list->GetPicture(Entry(kShape));
    if (!shape)
        return false;
    int32_t px, py, w, h;
    mouse->GetPosition(px, py);
    PictureSizeOf(shape, w, h);
    const ScreenPoint c = Centre();
    return shape->GetAlphaAt(px - (c.x - w / 2), py - (c.y - h / 2)) != 0;
}

bool CDuelDialogButton::Update()
{
    over_ = HitTest();
    hoverFrames = over_ ? std::min(hoverFrames + 1, kMaxHoverFrames) : 0;
    CGameMouse* mouse = Mouse();
    if (!mouse)
        return over_;
    if (over_) {
        if (mouse->IsLeftPressed()) {
            pressed = 1;
        } else if (pressed && mouse->IsLeftReleased()) {
            pressed = 0;
            Click();
        }
        mouse->Reset();
        return true;
    }
    // Pressed here and released elsewhere: no click.
    if (!mouse->IsLeftDown())
        pressed = 0;
    return false;
}

int CDuelDialogButton::Draw(CCanvas* target)
{
    if (!target || !shown || !Pictures())
        return 0;
    if (kind == kOptionBar)
        DrawOptionBar(target);
    else
        DrawButton(target);
    return 0;
}

void CDuelDialogButton::DrawButton(CCanvas* target)
{
    CFolderPictureList& list = *Pictures();
    const ScreenPoint c = Centre();
    if (flash != 0) {
        flash = std::max(flash - kFlashStep, 0);
        DrawCentred(target, list.GetPicture(Entry(kPressed)), c.x, c.y);
        // Frames 17, 18, 19, then the last one until the flash ends: 8 frames.
        const int32_t frame = std::min((kFlashStart - kFlashStep - flash) / kFlashStep, kFlashFrames - 1);
        DrawCentred(target, list.GetPicture(kFirstFlash + frame), c.x + list.GetLevel(Entry(kHover)), c.y);
        return;
    }
    const int32_t picture = !over_ ? kRest : pressed ? kPressed : kHover;
    DrawCentred(target, list.GetPicture(Entry(picture)), c.x, c.y);
}

void CDuelDialogButton::DrawOptionBar(CCanvas* target)
{
    CFolderPictureList& list = *Pictures();
    const ScreenPoint c = Centre();
    const bool lit = over_ || flash != 0;
    if (lit) {
        if (!pressed && flash == 0)
            DrawCentred(target, list.GetPicture(kBarGlow), c.x, c.y + 3,
                        std::min(hoverFrames * kGlowStep, kFullOpacity));
        else
            DrawCentred(target, list.GetPicture(kBarPressed), c.x, c.y + 3);
        DrawCentred(target, list.GetPicture(kBarSeparatorLit), c.x, c.y - 9);
        DrawCentred(target, list.GetPicture(kBarSeparatorLit), c.x, c.y + 14);
    } else {
        if (optionIndex == 0)
            DrawCentred(target, list.GetPicture(kBarSeparator), c.x, c.y - 9);
        DrawCentred(target, list.GetPicture(kBarSeparator), c.x, c.y + 14);
    }
    if (flash != 0)
        flash = std::max(flash - kBarFlashStep, 0);
}

CDuelDialog::CDuelDialog(const WidgetInput& input) : CDuelPopup(input) {}

CDuelDialog::~CDuelDialog() { framePictures.ReleaseAllUpTo(0x7fffffff); }

int32_t CDuelDialog::FrameInset() const { return std::max(0, 2 * framePictures.GetLevel(kFrameBody) / 1000); }

int32_t CDuelDialog::HeaderHeight() const { return std::max(0, framePictures.GetLevel(kFrameBody) % 1000); }

int32_t CDuelDialog::BottomCapReach() const { return framePictures.GetLevel(kFrameBottom); }

int32_t CDuelDialog::TextWidth()
{
    int32_t w, h;
    PictureSizeOf(textBox.GetCanvas(), w, h);
    return w;
}

int32_t CDuelDialog::TextHeight()
{
    int32_t w, h;
    PictureSizeOf(textBox.GetCanvas(), w, h);
    return h;
}

void CDuelDialog::Init(int32_t messageId, int32_t withButtonRow)
{
    const char* message =
        messageId >= 0 && messageId < kMessageIdLimit ? DialogText(static_cast<uint32_t>(messageId)) : nullptr;
    Init(String(message ? message : ""), withButtonRow);
}

void CDuelDialog::Init(const String& message, int32_t withButtonRow)
{
    centreX = kCentreX;
    centreY = kCentreY;
    CResourceList::LoadFromData(framePictures, "duel/dialog/dialog.txt");
    buttonRow = withButtonRow;
    SetSize(0, 0);
    // One page: the text box stops at the mark.
    text = message + "<HR>";
    LayOut();
    fade = kFadeStart;
}

void CDuelDialog::LayOut()
{
    wrapWidth_ = width - kWrapInset;
    // A frame narrower than its margins leaves no room: the dialog stays empty.
    if (wrapWidth_ <= 0) {
        wrapWidth_ = 0;
        SetSize(0, 0);
        return;
    }
    CTextLayout& layout = *InitLocalizedTextBox(layout_);
    layout.SetAnchor(text.c_str());
    layout.face = LanguageVariant(1);
    layout.bold = 1;
    layout.SetFontSize(kFontSize);
    layout.lineHeight = kLineHeight;
    layout.width = wrapWidth_;
    textBox.SetLayout(layout);
    textBox.Layout();
    SetSize(TextWidth(), TextHeight() + kTextPadding);
}

void CDuelDialog::SetSize(int32_t newWidth, int32_t newHeight)
{
    int32_t w0, h0;
    PictureSizeOf(framePictures.GetPicture(kFrameBody), w0, h0);
    width = std::max(0, w0 - FrameInset());
    height = std::max(0, newHeight);
    height += height & 1;
    if (buttonRow)
        height += kButtonRowHeight;
}

void CDuelDialog::Update()
{
    CDuelPopup::Update();
    if (fade == 0)
        textBox.Draw(1);
}

void CDuelDialog::Draw(CCanvas* canvas)
{
    if (!canvas)
        return;
    if (fade != 0)
        return DrawSliding(canvas);
    DrawFrame(canvas, centreX, centreY, nullptr);
    DrawText(canvas);
}

void CDuelDialog::DrawText(CCanvas* canvas)
{
    if (CSurface* words = textBox.GetCanvas(); words && TextWidth() > 0)
        canvas->DrawAuto(words, centreX - TextWidth() / 2, Top() + kTextTop, nullptr, nullptr, nullptr);
}

void CDuelDialog::DrawFrame(CCanvas* canvas, int32_t x, int32_t y, const ScreenPoint* offset)
{
    if (!canvas)
        return;
    if (offset)
        y += offset->y;
    CSurface* body = framePictures.GetPicture(kFrameBody);
    int32_t w0, h0;
    PictureSizeOf(body, w0, h0);
    const int32_t left = x - w0 / 2;
    const int32_t header = HeaderHeight();
    const Rect cut{0, 0, w0, std::min(h0, header + height)};
    if (body && !cut.IsEmpty())
        canvas->DrawAuto(body, left, y - height / 2 - header, &cut, nullptr, nullptr);
    if (CSurface* bottom = framePictures.GetPicture(kFrameBottom))
        canvas->DrawAuto(bottom, left, y + height - height / 2 - BottomCapReach(), nullptr, nullptr, nullptr);
}

int32_t CDuelDialog::SlideOffset(int32_t f)
{
    if (f > kFallEnd)
        return (kFallHeight * kFallEnd - f * kFallHeight) / kFallEnd;
    if (f > 0)
        return -kBounceHeight * Cos512((640 - 2 * f) % 512) / kFixedOne;
    if (f > -kFadeStart)
        return kFallHeight * Sin512((f + kFadeStart) / 2) / kFixedOne - kFallHeight;
    return -kFallHeight;
}

void CDuelDialog::DrawSliding(CCanvas* canvas)
{
    const ScreenPoint offset{0, SlideOffset(fade)};
    DrawFrame(canvas, centreX, centreY, &offset);
}

bool CDuelDialog::HitTest()
{
    int32_t px, py;
    ReadPointer(px, py);
    int32_t w0, h0;
    CSurface* body = framePictures.GetPicture(kFrameBody);
    PictureSizeOf(body, w0, h0);
    const int32_t column = px - (centreX - w0 / 2);
    if (py < Bottom())
        return body && body->GetAlphaAt(column, HeaderHeight() + height / 2 + py - centreY) != 0;
    CSurface* bottom = framePictures.GetPicture(kFrameBottom);
    return bottom && bottom->GetAlphaAt(column, BottomCapReach() + py - Bottom()) != 0;
}

void CDuelDialog::DeclineAtOnce(int32_t value)
{
    answered = 1;
    result = value;
    DuelEvent::SetChoiceAnswer(value);
    enabled = 0;
}

bool CDuelDialog::RightHeld() const { return Input().mouse && Input().mouse->IsRightDown(); }

bool CDuelDialog::Triggered(int action) const { return Input().actions && Input().actions->IsTriggered(action); }

bool CDuelDialog::TakeCancel(CGameMouse& mouse)
{
    if (!mouse.IsRightReleased() && !Triggered(kActionCancel))
        return false;
    mouse.Reset();
    if (Input().actions)
        Input().actions->DisableForFrame();
    return true;
}

void CDuelDialog::GlideTo(int32_t gx, int32_t gy) const
{
    if (Input().cursor)
        Input().cursor->MoveCursorTo(gx, gy);
}

void CDuelDialog::FocusGlideTo(int32_t gx, int32_t gy) const
{
    if (Input().cursor)
        Input().cursor->FocusMoveTo(gx, gy);
}
