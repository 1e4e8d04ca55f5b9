#include "screens/duel/card_pictures.h"

#include <memory>

#include "gfx/mul_div.h"
#include "gfx/pixel_format.h"
#include "gfx/poly/turned_draw.h"
#include "ui/picture_list.h"

namespace {

struct FaceLists {
    int users = 0;
    std::unique_ptr<CFolderPictureList> full;
    std::unique_ptr<CFolderPictureList> mini;
    bool usable = false;
    CardFaceSizes sizes;
};

FaceLists g_faces;
uint64_t g_renders = 0;

bool EntrySize(CFolderPictureList& list, int32_t& width, int32_t& height)
{
    width = height = 0;
    if (CSurface* back = list.GetPicture(0))
        back->GetSize(width, height);
    return width > 0 && height > 0;
}

// The list's entry for a card: cards outside the list show the back.
int32_t SourceEntry(CPictureListBase* list, int32_t card) { return card >= 0 && card < list->GetCount() ? card : 0; }

} // namespace

namespace CardFaceLayouts {

void Acquire()
{
    if (g_faces.users++ > 0)
        return;
    g_faces.full = std::make_unique<CFolderPictureList>();
    g_faces.mini = std::make_unique<CFolderPictureList>();
    CResourceList::LoadFromData(*g_faces.full, kFullListName);
    CResourceList::LoadFromData(*g_faces.mini, kMiniListName);
    CardFaceSizes s;
    const bool fullOk = EntrySize(*g_faces.full, s.fullWidth, s.fullHeight);
    const bool miniOk = EntrySize(*g_faces.mini, s.miniWidth, s.miniHeight);
    // A back of no size would leave the sprite's scale without a divisor: show no cards at all.
    g_faces.usable = fullOk && miniOk;
    g_faces.sizes = g_faces.usable ? s : CardFaceSizes{};
}

void Release()
{
    if (g_faces.users <= 0 || --g_faces.users > 0)
        return;
    g_faces.full.reset();
    g_faces.mini.reset();
    g_faces.usable = false;
    g_faces.sizes = {};
}

int Users() { return g_faces.users; }
CFolderPictureList* FullList() { return g_faces.usable ? g_faces.full.get() : nullptr; }
CFolderPictureList* MiniList() { return g_faces.usable ? g_faces.mini.get() : nullptr; }
const CardFaceSizes& Sizes() { return g_faces.sizes; }

} // namespace CardFaceLayouts

CRotatedCardPicture::CRotatedCardPicture(CPictureListBase* list, int32_t entry, int32_t angle, int32_t scale)
    : angle_(angle), scale_(scale), list_(list), entry_(entry)
{
}

CSurface* CRotatedCardPicture::GetPicture()
{
    CSurface* source = list_ ? list_->GetPicture(SourceEntry(list_, entry_)) : nullptr;
    if (!source)
        return nullptr;
    if (Format() == kPixelNone) {
        int32_t w = 0, h = 0;
        source->GetSize(w, h);
        if (scale_ != 0) {
            w = MulDiv(w, scale_, 65536);
            h = MulDiv(h, scale_, 65536);
        }
        if (angle_ == 90 || angle_ == 270)
            std::swap(w, h);
        if (w <= 0 || h <= 0 || Recreate(w, h, false) != 0)
            return nullptr;
    }
    if (dirty_) {
        dirty_ = 0;
        ++g_renders;
        DrawQuarterTurn(this, source, 0, 0, angle_, scale_);
        // The copy keeps the key of its picture. Keyed by its own top-left pixel it would take
        // another corner of the card, often the card's ground, and the board would show
        // through every turned card.
        SetColorKey(ColorFromPixel(source->Format(), source->GetColorKey()));
    }
    return this;
}

int CRotatedCardPicture::OnRestored()
{
    dirty_ = 1;
    return 0;
}

uint64_t CRotatedCardPicture::RenderCount() { return g_renders; }

CCardPictureCache::CCardPictureCache() { CardFaceLayouts::Acquire(); }

CCardPictureCache::~CCardPictureCache()
{
    ReleaseCardPictures();
    mini90_.Release();
    mini180_.Release();
    mini270_.Release();
    full0_.Release();
    full180_.Release();
    CardFaceLayouts::Release();
}

void CCardPictureCache::ReleaseCardPictures()
{
    if (card_ < 0)
        return;
    if (CFolderPictureList* full = CardFaceLayouts::FullList())
        full->Release(card_);
    if (CFolderPictureList* mini = CardFaceLayouts::MiniList())
        mini->Release(card_);
}

void CCardPictureCache::SetCard(int32_t card)
{
    if (card == card_)
        return;
    ReleaseCardPictures();
    card_ = card;
    mini90_.Release();
    mini180_.Release();
    mini270_.Release();
    full0_.Release();
    full180_.Release();
}

CSurface* CCardPictureCache::Rotated(COwnerHolder<CRotatedCardPicture>& holder, bool full, int32_t angle)
{
    CFolderPictureList* list = full ? CardFaceLayouts::FullList() : CardFaceLayouts::MiniList();
    if (!list || card_ < 0)
        return nullptr;
    if (!holder)
        holder.Init(new CRotatedCardPicture(list, card_, angle, full ? 0x8000 : 0), true);
    return holder->GetPicture();
}

CSurface* CCardPictureCache::FullPicture(int32_t angle)
{
    if (angle == 180)
        return Rotated(full180_, true, 180);
    return Rotated(full0_, true, 0);
}

CSurface* CCardPictureCache::MiniPicture(int32_t angle)
{
    switch (angle) {
    case 90: return Rotated(mini90_, false, 90);
    case 180: return Rotated(mini180_, false, 180);
    case 270: return Rotated(mini270_, false, 270);
    default: {
        CFolderPictureList* list = CardFaceLayouts::MiniList();
        if (!list || card_ < 0)
            return nullptr;
        CSurface* picture = list->GetPicture(SourceEntry(list, card_));
        int32_t w = 0, h = 0;
        if (picture)
            picture->GetSize(w, h);
        return w > 0 && h > 0 ? picture : nullptr;
    }
    }
}
