#include "game/duel_transition.h"

#include "game/scene_stage.h"
#include "gfx/poly/screen_wipes.h"
#include "gfx/surface.h"
#include "gfx/surface_dim.h"
#include "ui/picture_list.h"

namespace {

CDuelTransition* g_current = nullptr;
constexpr int32_t kHalf = 128;

bool KnownKind(int32_t kind)
{
    return kind >= CDuelTransition::kCentreDimmed && kind <= CDuelTransition::kCentrePicture;
}
bool AtOnce(int32_t kind) { return kind == CDuelTransition::kDimmedAtOnce || kind == CDuelTransition::kFrozenAtOnce; }

void Copy(CSurface* to, CSurface* from) { to->Blt(from, 0, 0, nullptr, nullptr, nullptr); }

} // namespace

CDuelTransition::CDuelTransition() { g_current = this; }

CDuelTransition::~CDuelTransition()
{
    if (g_current == this)
        g_current = nullptr;
}

CDuelTransition* CDuelTransition::Current() { return g_current; }

void CDuelTransition::StartClosing(int32_t newKind, CPictureListBase* list)
{
    if (shownDirection)
        return;
    requestedDirection = true;
    kind = newKind;
    step = kDefaultStep;
    if (newKind == kCentrePicture)
        pictureList = list;
}

void CDuelTransition::SpotlightCircle(int32_t x, int32_t y, int32_t radius)
{
    centreX = x;
    centreY = y;
    size = radius;
    height = radius;
    StartClosing(kSpotCircle);
}

void CDuelTransition::SpotlightBox(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight)
{
    centreX = x;
    centreY = y;
    size = halfWidth;
    height = halfHeight;
    StartClosing(kSpotBox);
}

void CDuelTransition::Freeze(CSurface* screen, CSurface* layer1, CSurface* layer2)
{
    if (AtOnce(kind)) {
        if (kind == kDimmedAtOnce)
            DimFrom(*layer2, screen, kHalf);
        else
            Copy(layer2, screen);
        level = kClosed;
        return;
    }
    if (kind == kCentreDimmed || kind == kSpotCircle || kind == kSpotBox) {
        // Both layers in one pass over the screen: the frozen picture and its dimmed copy.
        DimFrom(*layer2, screen, kHalf, layer1);
    } else {
        Copy(layer1, screen);
        Copy(layer2, screen);
        if (kind == kCentrePicture && pictureList)
            if (CSurface* picture = pictureList->GetPicture(0)) {
                layer2->DrawAuto(picture, 0, 0, nullptr, nullptr, nullptr);
                pictureList->Release(0);
            }
    }
    level = step / 2;
}

void CDuelTransition::DrawFrame(CSurface* screen, CSurface* layer1, CSurface* layer2)
{
    switch (kind) {
    case kCentreDimmed:
    case kCentre:
    case kCentrePicture: DrawCentreOpenWipe(screen, layer2, layer1, 0, 0, level); break;
    case kSpotCircle:
        Copy(screen, layer2);
        DrawEllipseReveal(screen, layer1, centreX, centreY, size, level);
        break;
    case kSpotBox:
        Copy(screen, layer2);
        DrawBoxReveal(screen, layer1, centreX, centreY, size, height, level);
        break;
    default: break;
    }
}

void CDuelTransition::Step(CCanvas* canvas)
{
    shownDirection = requestedDirection;
    auto* screen = dynamic_cast<CSurface*>(canvas);
    auto* layer1 = stage ? dynamic_cast<CSurface*>(stage->LayerSurface(1)) : nullptr;
    auto* layer2 = stage ? dynamic_cast<CSurface*>(stage->LayerSurface(2)) : nullptr;
    if (!screen || !layer1 || !layer2)
        return;
    const bool closing = shownDirection;
    if (closing && level == 0) {
        if (KnownKind(kind))
            Freeze(screen, layer1, layer2);
        return;
    }
    if (!closing && level == kClosed) {
        if (AtOnce(kind)) {
            level = 0;
        } else if (KnownKind(kind)) {
            Copy(layer2, screen);
            level = kClosed - step / 2;
        }
        return;
    }
    if (level == (closing ? kClosed : 0))
        return;
    DrawFrame(screen, layer1, layer2);
    level += closing ? step : -step;
    if (level >= kClosed) {
        level = kClosed;
        // The finished spotlight stays in layer 2 for the frames while it is closed.
        if (kind == kSpotCircle)
            DrawEllipseReveal(layer2, layer1, centreX, centreY, size, kClosed);
        else if (kind == kSpotBox)
            DrawBoxReveal(layer2, layer1, centreX, centreY, size, height, kClosed);
    } else if (level <= 0) {
        level = 0;
    }
}
