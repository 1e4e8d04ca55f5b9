#include "ui/text/text_factory.h"

#include <new>
#include <type_traits>

#include "app/language.h"
#include "core/memory.h"
#include "ui/text/rich_text_box.h"
#include "ui/text/rich_text_view.h"

namespace {

// The face table's first Japanese Gothic face.
constexpr int32_t kJapaneseGothicFace = 2;

// Freeing the block is the whole release, so nothing may need destroying.
static_assert(std::is_trivially_destructible_v<CWesternTextFactory>);
static_assert(std::is_trivially_destructible_v<CJapaneseTextFactory>);

template <class Factory>
CTextFactory* NewFactory()
{
    return new (MemAlloc(sizeof(Factory))) Factory();
}

// Built on first use so that a caller from another file's static initialisation finds it
// ready; the initialiser below makes that first use happen at static initialisation anyway.
COwnerHolder<CTextFactory>& FactoryHolder()
{
    static COwnerHolder<CTextFactory> holder(NewFactory<CWesternTextFactory>(), true);
    return holder;
}

[[maybe_unused]] const bool g_factoryReady = (FactoryHolder(), true);

CTextLayout* NewLineLayout()
{
    auto* layout = new CTextLayout();
    layout->wordSpacing = 0;
    return layout;
}

} // namespace

void OwnerDelete<CTextFactory>::Delete(CTextFactory* factory) { MemFree(factory); }

void CWesternTextFactory::MakeLineLayout(COwnerHolder<CTextLayout>& holder) const
{
    holder.Init(NewLineLayout(), true);
}

void CWesternTextFactory::MakeTextBox(COwnerHolder<CLocalizedTextBox>& holder) const
{
    holder.Init(new CSurfaceTextBox(), true);
}

void CJapaneseTextFactory::MakeLineLayout(COwnerHolder<CTextLayout>& holder) const
{
    CTextLayout* layout = NewLineLayout();
    layout->face = kJapaneseGothicFace;
    holder.Init(layout, true);
}

void CJapaneseTextFactory::MakeTextBox(COwnerHolder<CLocalizedTextBox>& holder) const
{
    holder.Init(new CSurfaceTextView(), true);
}

bool SelectTextFactory(int languageIndex)
{
    CTextFactory* factory = nullptr;
    if (languageIndex == 0)
        factory = NewFactory<CJapaneseTextFactory>();
    else if (languageIndex > 0 && languageIndex < kLanguageCount)
        factory = NewFactory<CWesternTextFactory>();
    else
        return false;
    FactoryHolder().Init(factory, true);
    return true;
}

void MakeLineLayout(COwnerHolder<CTextLayout>& holder) { FactoryHolder()->MakeLineLayout(holder); }
void MakeTextBox(COwnerHolder<CLocalizedTextBox>& holder) { FactoryHolder()->MakeTextBox(holder); }
