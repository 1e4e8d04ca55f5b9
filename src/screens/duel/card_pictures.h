#pragma once
#include <cstdint>

#include "core/owner_holder.h"
#include "gfx/surface.h"

class CPictureListBase;
class CFolderPictureList;

// The card sizes every card picture shares: those of entry 0 (the back) of each list.
struct CardFaceSizes {
    int32_t fullWidth = 0;
    int32_t fullHeight = 0;
    int32_t miniWidth = 0;
    int32_t miniHeight = 0;
};

// The two card-face lists, full size and mini, shared by everything that shows cards (the duel
// screen and the menus): made and loaded by the first user, deleted with the last. Entry index
// is the card index, entry 0 the back.
namespace CardFaceLayouts {
inline constexpr char kFullListName[] = "cata/card/list_card.txt";
inline constexpr char kMiniListName[] = "cata/mini/list_card.txt";

void Acquire();
void Release();
int Users();
// Null while nobody holds the lists, or when they were refused (an entry 0 of no size, which
// would leave the card sizes without a scale).
CFolderPictureList* FullList();
CFolderPictureList* MiniList();
const CardFaceSizes& Sizes();
} // namespace CardFaceLayouts

// A list picture turned by a quarter-turn angle and scaled, made once and drawn again after
// the display rebuilds its surfaces.
class CRotatedCardPicture : public CSurface {
public:
    CRotatedCardPicture(CPictureListBase* list, int32_t entry, int32_t angle, int32_t scale);

    // Itself, rendered; null when the source picture is missing or of no size.
    CSurface* GetPicture();
    int OnRestored() override;

    int32_t Angle() const { return angle_; }
    // Renders of all rotated pictures so far: a made picture is never rendered again unless
    // the display rebuilt it.
    static uint64_t RenderCount();

private:
    int32_t angle_;
    int32_t scale_; // 16.16; 0 unscaled
    uint8_t dirty_ = 1;
    CPictureListBase* list_;
    int32_t entry_;
};

// The rotated pictures of one card, made on first use and kept until the card changes.
class CCardPictureCache {
public:
    CCardPictureCache();
    ~CCardPictureCache();
    CCardPictureCache(const CCardPictureCache&) = delete;
    CCardPictureCache& operator=(const CCardPictureCache&) = delete;

    void SetCard(int32_t card);
    int32_t Card() const { return card_; }
    // At half size: 180 degrees, or 0 for any other angle. Null when nothing can be drawn.
    CSurface* FullPicture(int32_t angle);
    // At the mini size: 90, 180 and 270 turned; any other angle the list's own picture.
    CSurface* MiniPicture(int32_t angle);

private:
    void ReleaseCardPictures();
    CSurface* Rotated(COwnerHolder<CRotatedCardPicture>& holder, bool full, int32_t angle);

    int32_t card_ = -1;
    COwnerHolder<CRotatedCardPicture> mini90_;
    COwnerHolder<CRotatedCardPicture> mini180_;
    COwnerHolder<CRotatedCardPicture> mini270_;
    COwnerHolder<CRotatedCardPicture> full0_;
    COwnerHolder<CRotatedCardPicture> full180_;
};
