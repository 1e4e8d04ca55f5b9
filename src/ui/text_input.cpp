#include "ui/text_input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/keyboard_chars.h"
#include "app/language.h"
#include "gfx/surface.h"
#include "ui/saturate.h"

namespace {

// Runs of spaces followed by another character: the caret stands one pixel further left for
// each, where the measured width would put it past the space.
int32_t InnerSpaceRuns(const String& prefix)
{
    int32_t runs = 0;
    for (size_t i = 0; i + 1 < prefix.size(); ++i)
        if (prefix[i] == ' ' && prefix[i + 1] != ' ')
            ++runs;
    return runs;
}

int32_t Length(const String& text) { return static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)); }

} // namespace

bool CTextInput::IsAccepted(uint8_t c) { return c != ' ' && !std::strchr("\"*/:<>?\\|", c); }

int32_t CTextInput::ClampedCaret() const { return std::clamp(caret_, 0, Length(text_)); }

void CTextInput::SetText(const String& text)
{
    CTextStyle& style = picture_.Style();
    style.SetFace(LanguageVariant(0));
    style.SetSize(kTextSize);
    style.SetShadowColour(kNoColor);
    style.SetColour(colour_);
    // Whole pixels only: the picture has no alpha and is drawn with a colour-keyed copy, so
    // smoothed edges, blended with the picture's black ground, would smear dark over the box.
    style.SetQuality(CTextStyle::kQualityCodeNonAntialiased);
    caretTable_.assign(1, 0);
    caretTable_.reserve(text.size() + 1);
    for (size_t d = 0; d < text.size(); ++d) {
        const String prefix = text.substr(0, d + 1);
        style.SetText(prefix);
        int32_t width = 0, height = 0;
        style.Measure(width, height);
        caretTable_.push_back(width - InnerSpaceRuns(prefix) - 5);
    }
    text_ = text;
    style.SetText(text_);
    picture_.Render();
}

void CTextInput::InsertChar(uint8_t c, int32_t position)
{
    const int32_t length = Length(text_);
    if (position < 0)
        position = length;
    if (position > length)
        return;
    String changed = text_;
    changed.insert(size_t(position), 1, static_cast<char>(c));
    SetText(changed);
    caret_ = std::min(ClampedCaret() + 1, Length(text_));
}

void CTextInput::DeleteAt(int32_t position)
{
    if (position < 0 || position >= Length(text_))
        return;
    String changed = text_;
    changed.erase(size_t(position), 1);
    SetText(changed);
}

void CTextInput::CaretFromX(int32_t x)
{
    int32_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (size_t i = 0; i < caretTable_.size(); ++i) {
        const int64_t distance = std::llabs(int64_t(left_) + caretTable_[i] - x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int32_t>(i);
        }
    }
    caret_ = best;
    blink_ = 0;
}

bool CTextInput::Repeats(int32_t action)
{
    return keys_.IsTriggered(action) || (keys_.IsDown(action) && keys_.IdleFrames() > kRepeatDelay);
}

void CTextInput::Type(const char* typed)
{
    if (!typed || text_.size() >= kTypingLimit)
        return;
    // Copied first: each insertion renders the text again.
    const String batch = typed;
    for (char c : batch) {
        if (!IsAccepted(static_cast<uint8_t>(c)))
            return;
        InsertChar(static_cast<uint8_t>(c), ClampedCaret());
    }
}

void CTextInput::HandleKeys()
{
    if (!active_)
        return;
    caret_ = ClampedCaret();
    const int32_t length = Length(text_);
    if (Repeats(kKeyRight)) {
        caret_ = std::min(caret_ + 1, length);
        blink_ = 0;
    }
    if (Repeats(kKeyLeft)) {
        caret_ = std::max(caret_ - 1, 0);
        blink_ = 0;
    }
    if (keys_.IsTriggered(kKeyHome)) {
        caret_ = 0;
        blink_ = 0;
    }
    if (keys_.IsTriggered(kKeyEnd)) {
        caret_ = length;
        blink_ = 0;
    }
    if (KeyboardChars && KeyboardChars->State() == CKeyboardChars::kTyped)
        Type(KeyboardChars->Text());
    if (Repeats(kKeyDelete)) {
        DeleteAt(ClampedCaret());
        blink_ = 0;
    }
    if (Repeats(kKeyBackspace)) {
        if (const int32_t at = ClampedCaret(); at > 0) {
            DeleteAt(at - 1);
            caret_ = at - 1;
        }
        blink_ = 0;
    }
}

void CTextInput::Draw(CSurface* target)
{
    keys_.UpdateIdle();
    if (target)
        DrawBox(*target);
    blink_ = static_cast<uint8_t>((blink_ + kBlinkStep) & 0xFF);
}

void CTextInput::DrawBox(CSurface& target)
{
    target.DrawAuto(&picture_, left_, top_, nullptr, nullptr, nullptr);
    if (active_ && blink_ < kBlinkShown) {
        const size_t at = std::min<size_t>(size_t(ClampedCaret()), caretTable_.size() - 1);
        const int32_t x = SaturateToInt32(int64_t(left_) + caretTable_[at]);
        const Rect caretLine{x, top_, SaturateToInt32(int64_t(x) + 1), SaturateToInt32(int64_t(bottom_) - 1)};
        const ColorRef saved = target.GetFillColorRef();
        target.SetFillColor(colour_);
        target.Fill(&caretLine);
        target.SetFillColor(saved);
    }
}
