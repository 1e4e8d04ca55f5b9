#include "screens/duel/card_detail_panel.h"

#include <algorithm>
#include <cstdio>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "app/language.h"
#include "duel/rules/state/card_db.h"
#include "gfx/canvas.h"
#include "screens/duel/card_pictures.h"
#include "ui/base/resource_list.h"
#include "ui/widgets/scroll_bar.h"

namespace {

uint64_t g_textLayouts = 0;

constexpr int32_t kAttributeStrip = 0;
constexpr int32_t kTypeStrip = 1;
constexpr int32_t kReleaseAll = 0x7FFFFFFF;

} // namespace

String MarkupColour(ColorRef colour)
{
    const uint32_t red = colour & 0xFF, green = colour >> 8 & 0xFF, blue = colour >> 16 & 0xFF;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%x", red << 16 | green << 8 | blue);
    return digits;
}

CCardDetailPanel::CCardDetailPanel(const WidgetInput& input) : CTask(kTaskMask), input_(input)
{
    priority = kPriority;
    CardFaceLayouts::Acquire();
    CResourceList::LoadFromData(icons_, "duel/card/icon.txt");
    InitLocalizedTextBox(layout_);
}

CCardDetailPanel::~CCardDetailPanel()
{
    icons_.ReleaseAllUpTo(kReleaseAll);
    CardFaceLayouts::Release();
}

uint64_t CCardDetailPanel::TextLayouts() { return g_textLayouts; }

bool CCardDetailPanel::IsCard(int32_t card) { return card > 0 && card < kCardCount; }

bool CCardDetailPanel::ShowsMonster() const { return IsCard(shown_) && IsMonsterCard(uint32_t(shown_)) != 0; }

int32_t CCardDetailPanel::TextHeight()
{
    if (!IsCard(shown_))
        return 0;
    int32_t w = 0, h = 0;
    if (CSurface* canvas = textBox_.GetCanvas())
        canvas->GetSize(w, h);
    return h;
}

int32_t CCardDetailPanel::VisibleHeight() const { return bottom - top - (ShowsMonster() ? statsHeight + 1 : 0); }

void CCardDetailPanel::ScrollByInput()
{
    if (!scrollBar_)
        return;
    CScrollBar& bar = *scrollBar_;
    bar.Update();
    if (!bar.shown)
        return;
    const int32_t wheel = input_.mouse ? input_.mouse->WheelDelta() : 0;
    CActionMap* actions = input_.actions;
    if (wheel > 0 || (actions && actions->IsTriggered(kActionPageUp)))
        bar.value = std::max(bar.value - bar.page, bar.minimum);
    else if (wheel < 0 || (actions && actions->IsTriggered(kActionPageDown)))
        bar.value = std::min(bar.value + bar.page, bar.maximum);
}

void CCardDetailPanel::DrawTask(CCanvas* canvas)
{
    Refresh();
    DrawBackground(canvas);
    DrawPanel(canvas);
}

void CCardDetailPanel::UpdateScrollRange()
{
    if (!scrollBar_)
        return;
    CScrollBar& bar = *scrollBar_;
    const int32_t visible = VisibleHeight();
    const int32_t height = TextHeight();
    if (height <= visible) {
        bar.shown = 0;
        return;
    }
    if (!bar.shown) {
        // A press or hold from an earlier card must not act on this one.
        bar.hoverPart = CScrollBar::kPartNone;
        bar.pressedPart = CScrollBar::kPartNone;
        bar.heldPart = CScrollBar::kPartNone;
        bar.dragThumbOffset = 0;
        bar.grab = -1;
        bar.repeatCounter = 0;
    }
    bar.shown = 1;
    bar.minimum = 0;
    bar.maximum = height - visible;
    bar.value = 0;
}

void CCardDetailPanel::Refresh()
{
    if (requested_ == shown_) {
        if (IsCard(shown_))
            textBox_.Draw(1);
        return;
    }
    const int32_t previous = shown_;
    shown_ = requested_;
    if (ShowsMonster())
        RenderStatsLine();
    BuildMarkup();
    if (IsCard(shown_))
        LayOutText();
    UpdateScrollRange();
    if (IsCard(previous))
        if (CFolderPictureList* full = CardFaceLayouts::FullList())
            full->Release(previous);
}

void CCardDetailPanel::StyleStatsLine(CTextStyle& style) const
{
    style.SetShadowColour(kNoColor);
    style.SetFace(LanguageVariant(0));
    style.SetSize(IsJapaneseLanguage() ? 12 : 14);
    style.SetWeight(700);
    style.SetColour(statsColour);
}

void CCardDetailPanel::RenderStatsLine()
{
    CTextStyle& style = stats_.Style();
    StyleStatsLine(style);
    const uint32_t card = uint32_t(shown_);
    style.Format(kStatsFormat, CardAttack(card), CardDefense(card));
    stats_.Render();
}

void CCardDetailPanel::SetUpTextLayout(CTextLayout& layout, const String& markup) const
{
    layout.SetAnchor(markup.c_str());
    layout.face = LanguageVariant(1);
    layout.width = right - left;
    layout.SetFontSize(kTextSize);
}

void CCardDetailPanel::OpenFonts() const
{
    CTextSurface stats;
    StyleStatsLine(stats.Style());
    stats.Style().Format(kStatsFormat, 0, 0);
    int32_t w = 0, h = 0;
    stats.Style().Measure(w, h);
    // A name in bold over a plain line opens both faces of the card text.
    COwnerHolder<CTextLayout> layout;
    InitLocalizedTextBox(layout);
    const String markup = "<B>0</B><BR>0";
    SetUpTextLayout(*layout, markup);
    CLocalizedTextBoxRef box;
    box.SetLayout(*layout);
    box.Layout();
}

void CCardDetailPanel::BuildMarkup()
{
    markup_.clear();
    if (!IsCard(shown_))
        return;
    const uint32_t card = uint32_t(shown_);
    const auto open = [this](ColorRef colour) { markup_ += "<FONT color=\"#" + MarkupColour(colour) + "\">"; };
    open(nameColour);
    markup_ += "<B>";
    markup_ += CardNameFromIndex(card);
    markup_ += "</B></FONT><BR>";
    if (ShowsMonster()) {
        open(typeColour);
        markup_ += "[";
        markup_ += DialogTextPlus500(uint32_t(CardTypeOf(card)));
        markup_ += "]</FONT><BR>";
    }
    open(textColour);
    markup_ += CardDescription(card);
    markup_ += "</FONT><HR>";
}

void CCardDetailPanel::LayOutText()
{
    CTextLayout& layout = *layout_;
    SetUpTextLayout(layout, markup_);
    textBox_.SetLayout(layout);
    textBox_.Layout();
    ++g_textLayouts;
}

void CCardDetailPanel::DrawIcon(CCanvas* canvas, int32_t strip, int32_t frame, int32_t x, int32_t y)
{
    const int32_t frames = icons_.GetLevel(strip);
    if (frames <= 0 || frame < 0 || frame >= frames)
        return;
    CSurface* picture = icons_.GetPicture(strip);
    if (!picture)
        return;
    int32_t w = 0, h = 0;
    picture->GetSize(w, h);
    const int32_t frameWidth = w / frames;
    const Rect source{frame * frameWidth, 0, (frame + 1) * frameWidth, h};
    canvas->BltKeyed(picture, x, y, &source, nullptr, nullptr);
}

void CCardDetailPanel::DrawPanel(CCanvas* canvas)
{
    if (!canvas)
        return;
    if (scrollBar_)
        scrollBar_->Draw(canvas);
    if (ShowsMonster()) {
        const int32_t lineTop = bottom - statsHeight;
        DrawStatsBacking(canvas, lineTop - 1);
        int32_t w = 0, h = 0;
        stats_.GetSize(w, h);
        canvas->BltKeyed(&stats_, right - w, lineTop + (IsJapaneseLanguage() ? 1 : 0), nullptr, nullptr, nullptr);
        const uint32_t card = uint32_t(shown_);
        DrawIcon(canvas, kAttributeStrip, CardAttribute(card) - 1, left - 1, lineTop);
        DrawIcon(canvas, kTypeStrip, CardTypeOf(card) - 1, left + 15, lineTop);
    }
    if (!IsCard(shown_))
        return;
    CSurface* text = textBox_.GetCanvas();
    if (!text)
        return;
    int32_t screenWidth = 0, screenHeight = 0;
    canvas->GetSize(screenWidth, screenHeight);
    Rect band{0, top, screenWidth, top + VisibleHeight()};
    const int32_t position = scrollBar_ ? scrollBar_->GetValue() : 0;
    canvas->BltKeyed(text, left, top - position, nullptr, nullptr, &band);
}
