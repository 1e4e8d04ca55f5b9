#include "screens/duel/duel_help.h"

#include <algorithm>

#include "core/cos_table.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/engine/duel_input.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_geometry.h"
#include "ui/base/resource_list.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kEnterAction = 6;
constexpr int32_t kAngleStep = 8;
constexpr int32_t kFullOpenAfter = 15;

bool SamePlace(uint16_t a, uint16_t b)
{
    return CardLocation::Side(a) == CardLocation::Side(b) && CardLocation::Pile(a) == CardLocation::Pile(b) &&
           CardLocation::Index(a) == CardLocation::Index(b);
}

} // namespace

CDuelHelp::CDuelHelp() : CTask(kMask)
{
    priority = kPriority;
    CResourceList::LoadFromData(pictures_, "duel/help/help.txt");
}

void CDuelHelp::Update()
{
    if (progress_ < kOpened)
        progress_ += kOpenStep;
    const CCardSprite* hovered = CardSpriteHover::Sprite();
    const int topic = DuelHelp::Topic();
    if (!hovered || CardSpriteHover::Highlight()) {
        shownTopic_ = kNoTopic;
    } else if (shownTopic_ != kNoTopic) {
        if (shownTopic_ != topic || !SamePlace(hovered->GetLocation(), location_))
            shownTopic_ = kNoTopic;
    } else if (topic >= 0) {
        const uint16_t at = hovered->GetLocation();
        IDuelInput& input = DuelInput::Get();
        const bool asked = input.PrimaryPressed() || input.IsTriggered(kEnterAction);
        if (asked && (topic == DuelHelp::kTopicPickPlace || CardLocation::Side(at) == LocalSide())) {
            location_ = at;
            shownTopic_ = topic;
            progress_ = 0;
        }
    }
    DuelHelp::SetTopic(DuelHelp::kNoTopic);
}

CDuelHelp::Placement CDuelHelp::Place(uint16_t location, int32_t w, int32_t h, int32_t progress)
{
    const int side = CardLocation::Side(location), pile = CardLocation::Pile(location);
    const ScreenPoint p = DuelZone::PointWithOffset(side, pile, CardLocation::Index(location));
    const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
    const int32_t d = pile == kPileHand ? sizes.fullHeight / 2 : sizes.miniHeight;
    const int32_t top = p.y - d / 2;
    const int32_t s = progress > kFullOpenAfter ? 256 : Sin512(progress * kAngleStep) >> 8;
    const int32_t cx = std::min(p.x, kScreenWidth - w / 2);
    const int32_t cy = std::max(top, h) - h / 2;
    const int32_t height = s * h / 256;
    return {cx - w / 2, cy - height / 2, w, height};
}

void CDuelHelp::Draw(CCanvas* canvas)
{
    CSurface* dst = AsSurface(canvas);
    if (shownTopic_ == kNoTopic || !dst)
        return;
    CSurface* bubble = pictures_.GetPicture(shownTopic_);
    int32_t w = 0, h = 0;
    if (bubble)
        bubble->GetSize(w, h);
    if (w <= 0 || h <= 0)
        return;
    const Placement at = Place(location_, w, h, progress_);
    if (at.height <= 0)
        return;
    const Size size{at.width, at.height};
    dst->DrawAuto(bubble, at.x, at.y, nullptr, &size, nullptr);
}
