#include "screens/list_scene_panel.h"

#include "gfx/canvas.h"
#include "screens/deck/deck_detail_panel.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/card_pictures.h"
#include "ui/base/resource_list.h"

namespace {

constexpr int32_t kReleaseAll = 0x7FFFFFFF;

void Unpack(int32_t level, int32_t& x, int32_t& y)
{
    x = level / 1000;
    y = level % 1000;
}

} // namespace

CListScrollBar::CListScrollBar(const WidgetInput& input) : CPictureScrollBar(input)
{
    page = kPage;
    horizontal = 0;
}

void CListScrollBar::Load(const std::string& path)
{
    CResourceList::LoadFromData(pictures, path);
    const int32_t level = pictures.GetLevel(kTrack);
    thickness = level / 10000000;
    arrowLength = level / 100000 % 100;
    thumbLength = level / 1000 % 100;
    trackLength = level % 1000;
}

int32_t CListScrollBar::StatePicture(int32_t first, int32_t part) const
{
    if (pressedPart == part || heldPart == part)
        return first + 2;
    return hoverPart == part ? first + 1 : first;
}

int CListScrollBar::DrawAt(CCanvas* target, int32_t picture, int32_t along)
{
    CSurface* part = pictures.GetPicture(picture);
    if (!part)
        return 0;
    int32_t ox = 0, oy = 0;
    Unpack(pictures.GetLevel(picture), ox, oy);
    return target->DrawAuto(part, x + dx - ox, y + dy + along - oy, nullptr, nullptr, nullptr);
}

int CListScrollBar::Draw(CCanvas* target)
{
    if (!target)
        return 0;
    int result = 0;
    if (CSurface* track = pictures.GetPicture(kTrack))
        result |= target->DrawAuto(track, x + dx, y + dy, nullptr, nullptr, nullptr);
    result |= DrawAt(target, StatePicture(kUpArrow, kPartFirstArrow), 0);
    result |= DrawAt(target, StatePicture(kDownArrow, kPartSecondArrow), arrowLength + trackLength);
    result |= DrawAt(target, StatePicture(kThumb, kPartThumb), arrowLength + ThumbOffset());
    return result;
}

CListDetailPanel::CListDetailPanel(const WidgetInput& input, const std::string& barName)
    : CCardDetailPanel(input), bar_(input)
{
    CResourceList::LoadFromData(pictures_, kListName);
    bar_.Load("list/" + barName);
    bar_.SetPosition(kBarX, kBarY);
    SetScrollBar(&bar_);
    ApplyDeckPanelLook(*this);
    int32_t w = 0, h = 0;
    if (CSurface* panel = pictures_.GetPicture(kPanel))
        panel->GetSize(w, h);
    if (w > 0 && h > 0 && composed_.Create(w, h, false, false) == 0)
        composed_.Blt(pictures_.GetPicture(kPanel), 0, 0, nullptr, nullptr, nullptr);
}

CListDetailPanel::~CListDetailPanel() { pictures_.ReleaseAllUpTo(kReleaseAll); }

void CListDetailPanel::DrawBackground(CCanvas* canvas)
{
    // The face follows the card the text shows, whenever in the frame the card was set.
    if (faceCard_ != shown_) {
        faceCard_ = shown_;
        if (CSurface* panel = pictures_.GetPicture(kPanel)) {
            composed_.Blt(panel, 0, 0, nullptr, nullptr, nullptr);
            int32_t fx = 0, fy = 0;
            Unpack(pictures_.GetLevel(kPanel), fx, fy);
            if (CSurface* face = FacePicture(CardFaceLayouts::FullList(), shown_))
                composed_.Blt(face, fx, fy, nullptr, nullptr, nullptr);
        }
    }
    int32_t w = 0, h = 0;
    composed_.GetSize(w, h);
    if (canvas && w > 0)
        canvas->Blt(&composed_, 0, 0, nullptr, nullptr, nullptr);
}

void CListDetailPanel::DrawStatsBacking(CCanvas* canvas, int32_t y)
{
    if (CSurface* backing = pictures_.GetPicture(kStatsBacking); canvas && backing)
        canvas->Blt(backing, kStatsBackingX, y, nullptr, nullptr, nullptr);
}
