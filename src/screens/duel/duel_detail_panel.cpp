#include "screens/duel/duel_detail_panel.h"

#include "gfx/canvas.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/card_pictures.h"
#include "ui/base/resource_list.h"

CDuelDetailPanel::CDuelDetailPanel(const WidgetInput& input) : CCardDetailPanel(input), bar_(input)
{
    CResourceList::LoadFromData(pictures_, kListName);
    bar_.Setup(pictures_.GetPicture(kScrollBarEntry));
    SetScrollBar(&bar_);
    left = 8;
    top = 365;
    right = 184;
    bottom = 526;
    nameColour = 0x86088A;
    typeColour = 0x1E49B4;
    textColour = 0xDF0101;
    statsColour = 0xDF0101;
}

CDuelDetailPanel::~CDuelDetailPanel() { pictures_.ReleaseAllUpTo(0x7FFFFFFF); }

void CDuelDetailPanel::Update()
{
    ScrollByInput();
    if (requested_ == shown_)
        return;
    CSurface* background = pictures_.GetPicture(kBackgroundEntry);
    if (CSurface* face = FacePicture(CardFaceLayouts::FullList(), requested_); background && face)
        background->Blt(face, kFaceX, kFaceY, nullptr, nullptr, nullptr);
}

void CDuelDetailPanel::DrawBackground(CCanvas* canvas)
{
    if (CSurface* background = pictures_.GetPicture(kBackgroundEntry); canvas && background)
        canvas->Blt(background, 0, 0, nullptr, nullptr, nullptr);
}

void CDuelDetailPanel::DrawStatsBacking(CCanvas* canvas, int32_t y)
{
    if (CSurface* backing = pictures_.GetPicture(kStatsBackingEntry); canvas && backing)
        canvas->Blt(backing, left - 1, y, nullptr, nullptr, nullptr);
}
