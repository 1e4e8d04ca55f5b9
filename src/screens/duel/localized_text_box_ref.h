#pragma once
#include "core/owner_holder.h"
#include "ui/text/text_factory.h"
#include "ui/text/text_layout.h"

// Owns a text box of the current language and forwards every operation to it, so that panels
// and dialogs lay text out without knowing which language's box they hold. The box kind is the
// one of the language in force when the reference was made.
class CLocalizedTextBoxRef final : public CLocalizedTextBox {
public:
    CLocalizedTextBoxRef() { MakeTextBox(box_); }

    void SetLayout(const CTextLayout& layout) override { box_->SetLayout(layout); }
    CSurface* GetCanvas() override { return box_->GetCanvas(); }
    void Layout() override { box_->Layout(); }
    void Draw(int32_t n) override { box_->Draw(n); }
    bool IsFinished() override { return box_->IsFinished(); }
    bool HasMoreText() override { return box_->HasMoreText(); }
    void Commit() override { box_->Commit(); }
    const std::vector<Rect>& GetRects() override { return box_->GetRects(); }
    void ApplyRunStyle(CTextStyle& style, const CTextLayout& layout, const String& text) override
    {
        box_->ApplyRunStyle(style, layout, text);
    }

private:
    COwnerHolder<CLocalizedTextBox> box_;
};

// A text layout record suited to the current language, in the holder given.
inline COwnerHolder<CTextLayout>& InitLocalizedTextBox(COwnerHolder<CTextLayout>& holder)
{
    MakeLineLayout(holder);
    return holder;
}
