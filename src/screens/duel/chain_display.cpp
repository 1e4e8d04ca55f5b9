#include "screens/duel/chain_display.h"

#include <algorithm>
#include <memory>

#include "gfx/canvas.h"
#include "gfx/surface.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_geometry.h"
#include "ui/picture_list.h"

namespace {

constexpr int32_t kPriorityBase = 288;
constexpr int32_t kShown = 128;
constexpr int32_t kGone = 192;
constexpr int32_t kStep = 4;
constexpr int32_t kRingFrames = 25;
constexpr int32_t kDigitStrip = 0;
constexpr int32_t kMaxDigits = 10;
constexpr SoundHandle kChainSound = 0x1000001e;

struct SharedChainList {
    int users = 0;
    std::unique_ptr<CFolderPictureList> list;
};
SharedChainList g_chainList;

CTaskHolderList* g_markers = nullptr;

CChainMarker* MarkerAt(std::size_t i) { return static_cast<CChainMarker*>(const_cast<CTask*>((*g_markers)[i].Get())); }

// The picture drawn centred on (x, y), scaled by num / 16 and blended with an opacity of 0..256.
void DrawCentred(CCanvas* canvas, CSurface* picture, const Rect& part, int32_t x, int32_t y, int32_t num,
                 int32_t opacity)
{
    const Size size{part.Width() * num / 16, part.Height() * num / 16};
    if (size.width <= 0 || size.height <= 0 || opacity <= 0)
        return;
    // The blend takes levels 0..255: a full 256 is drawn plainly, or the digits would vanish at rest.
    canvas->DrawBlendAuto(picture, x - size.width / 2, y - size.height / 2, std::min(opacity, 256), &part, &size,
                          nullptr);
}

} // namespace

CChainMarker::CChainMarker(uint16_t location, int32_t linkNumber)
    : CTask(DuelEffectMask::kField), linkNumber(linkNumber), location(location)
{
    priority = linkNumber + kPriorityBase;
    if (g_chainList.users++ == 0) {
        g_chainList.list = std::make_unique<CFolderPictureList>();
        CResourceList::LoadFromData(*g_chainList.list, "duel/chain/chain.txt");
    }
    DuelSoundLink::Play(kChainSound);
}

CChainMarker::~CChainMarker()
{
    if (--g_chainList.users == 0)
        g_chainList.list.reset();
}

bool CChainMarker::IsEnabled() const
{
    if (enabled == 0)
        return false;
    return closing || progress != kShown;
}

void CChainMarker::Update()
{
    if (closing || progress < kShown)
        progress += kStep;
    if (progress >= kGone)
        enabled = 0;
}

void CChainMarker::Draw(CCanvas* canvas)
{
    CFolderPictureList* list = g_chainList.list.get();
    if (progress == 0 || !list || !canvas || linkNumber <= 0)
        return;
    const ScreenPoint p = DuelZone::PointWithOffset(CardLocation::Side(location), CardLocation::Pile(location),
                                                    CardLocation::Index(location));
    int32_t ring, scale, opacity;
    if (progress <= kShown) {
        ring = std::min(progress / kStep, kRingFrames);
        const int32_t h = std::max(progress / kStep - 16, 0);
        scale = 32 - h;
        opacity = h * 16;
    } else {
        const int32_t t = std::min((progress - kShown) / kStep, 15);
        ring = 15 - t;
        scale = 16 + t;
        opacity = (16 - t) * 16;
    }
    if (CSurface* frame = list->GetPicture(ring)) {
        int32_t w = 0, h = 0;
        frame->GetSize(w, h);
        canvas->DrawAuto(frame, p.x - w / 2, p.y - 16 - h / 2, nullptr, nullptr, nullptr);
    }
    CSurface* strip = list->GetPicture(kDigitStrip);
    if (!strip)
        return;
    int32_t w = 0, h = 0;
    strip->GetSize(w, h);
    const int32_t digitWidth = w / 10;
    if (digitWidth <= 0)
        return;
    for (const ChainDisplay::Digit& d : ChainDisplay::DigitLayout(linkNumber, p.x, digitWidth)) {
        const Rect part{d.digit * digitWidth, 0, (d.digit + 1) * digitWidth, h};
        DrawCentred(canvas, strip, part, d.centreX, p.y + 22, scale, opacity);
    }
}

namespace ChainDisplay {

void Install(CTaskHolderList* list) { g_markers = list; }

bool AddMarker(int side, int zone, int32_t linkNumber)
{
    if (!g_markers)
        return false;
    for (std::size_t i = 0; i < g_markers->Size(); ++i)
        if (const CChainMarker* m = MarkerAt(i); m && m->linkNumber == linkNumber)
            return false;
    // The rules give the place as pile code plus index; the board names a zone by its number.
    const int pile = zone >= 0 && zone < CardLocation::kBoardPlaces ? zone : CardLocation::kBoardPlaces;
    g_markers->AppendOwned(new CChainMarker(CardLocation::Make(side, pile, 0, false, true), linkNumber));
    return true;
}

void RemoveMarker(int side, int zone, int32_t linkNumber)
{
    if (!g_markers)
        return;
    for (std::size_t i = 0; i < g_markers->Size(); ++i) {
        CChainMarker* m = MarkerAt(i);
        if (!m)
            continue;
        const bool match = linkNumber != 0
                               ? m->linkNumber == linkNumber
                               : CardLocation::Side(m->location) == (side & 1) &&
                                     CardLocation::Pile(m->location) + CardLocation::Index(m->location) == zone;
        if (match) {
            m->closing = 1;
            return;
        }
    }
}

bool IsBusy()
{
    if (!g_markers)
        return false;
    for (std::size_t i = 0; i < g_markers->Size(); ++i)
        if (const CChainMarker* m = MarkerAt(i); m && m->IsEnabled())
            return true;
    return false;
}

std::vector<Digit> DigitLayout(int32_t linkNumber, int32_t x, int32_t digitWidth)
{
    std::vector<Digit> digits;
    for (int32_t n = linkNumber, k = 0; n > 0 && k < kMaxDigits; n /= 10, ++k)
        digits.push_back({n % 10, x - k * digitWidth});
    return digits;
}

} // namespace ChainDisplay
