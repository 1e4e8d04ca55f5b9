#include "screens/duel/card_highlight.h"

#include "core/cos_table.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/slot_access.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_geometry.h"
#include "ui/base/resource_list.h"

namespace {

using SlotAccess::CardIdOf;
using SlotAccess::FaceUp;
using SlotAccess::Occupied;

constexpr int kLastFieldSlot = kPileField; // zones 0-10 hold cards; 11 is the side-wide slot
constexpr int kMonsterZones = 5;

// Cards whose links get their own shapes.
constexpr int kCardAttributeLinks = 82;
constexpr int kCardTypeLinks = 328;
constexpr int kCardSpecialA = 729;
constexpr int kCardSpecialB = 1332;
constexpr int kCardSelfMark = 1334;

constexpr int kTypeLinked = 1;

// The modifier kinds that link two cards on the field.
bool IsLinkKind(int kind) { return kind >= 1 && kind <= 6 && kind != 3; }

// Shape of a link from outside the monster zones: kinds 2 and 6 take the default shape.
int OutsideShape(int kind) { return kind == 2 || kind == 6 ? HighlightShape::kLink : HighlightShape::kOutsideLink; }

// The shape a card gives its links into a monster zone.
int MonsterLinkShape(int cardId)
{
    if (cardId == kCardAttributeLinks)
        return HighlightShape::kAttributeLink;
    if (cardId == kCardSpecialA || cardId == kCardSpecialB)
        return HighlightShape::kSpecialLink;
    return HighlightShape::kLink;
}

// A modifier entry's source, read from its packed word: zone in the high byte, side in the low.
struct ModifierSource {
    int side;
    int slot;
};
ModifierSource SourceOf(uint16_t word) { return {word & 0xFF, word >> 8}; }
bool IsFieldSlot(const ModifierSource& s) { return (s.side == 0 || s.side == 1) && s.slot <= kLastFieldSlot; }

// The entries of a slot's list that are really there: the count comes from the duel and is
// never trusted past the list's capacity.
int ModifierCount(const FieldSlot& slot)
{
    return slot.modCount < kModifierCapacity ? slot.modCount : kModifierCapacity;
}

class MarkList {
public:
    explicit MarkList(DuelState& d) : d_(d) {}

    void Add(int side, int slot, int shape) { marks_.push_back({side, slot, shape}); }
    std::vector<HighlightMark> Take() { return std::move(marks_); }

    // The hovered monster's own attribute boosts, the type links of card 328, the mark of
    // another face-up 1334 and the field card that strengthens it.
    void MonsterLinks(int s, int z)
    {
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < kMonsterZones; ++b)
                if (d_.ZoneCardAffectsAttribute(s, z, a, b))
                    Add(a, b, HighlightShape::kAttributeLink);
        const FieldSlot& hovered = d_.Slot(s, z);
        if (FaceUp(hovered) && d_.ZoneCardType(s, z) == kTypeLinked)
            for (int a = 0; a < 2; ++a)
                for (int b = kPileSpell; b <= kLastFieldSlot; ++b) {
                    const FieldSlot& slot = d_.Slot(a, b);
                    if (Occupied(slot) && FaceUp(slot) && CardIdOf(slot) == kCardTypeLinks &&
                        !(slot.flags & (kZoneSuppressed | kZoneOnChain)))
                        Add(a, b, HighlightShape::kLink);
                }
        int others = d_.CountFaceUpOnField(kCardSelfMark);
        if (CardIdOf(hovered) == kCardSelfMark)
            --others;
        if (others > 0)
            Add(s, z, HighlightShape::kSpecialLink);
        const int fieldSide = d_.FieldCardAffectingZone(s, z);
        if (fieldSide == 0 || fieldSide == 1)
            Add(fieldSide, kPileField, HighlightShape::kFieldCard);
    }

    // The field card hovered: every face-up monster a field card strengthens.
    void FieldLinks()
    {
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < kMonsterZones; ++b) {
                const FieldSlot& slot = d_.Slot(a, b);
                if (Occupied(slot) && FaceUp(slot) && d_.FieldCardAffectingZone(a, b) != -1)
                    Add(a, b, HighlightShape::kFieldCard);
            }
    }

    // The cards whose modifiers sit on the hovered slot.
    void Sources(int s, int z)
    {
        const FieldSlot& hovered = d_.Slot(s, z);
        const int n = ModifierCount(hovered);
        for (int i = 0; i < n; ++i) {
            const int kind = ModifierKind(hovered.modKind[i]);
            const ModifierSource src = SourceOf(hovered.modSource[i]);
            if (!IsLinkKind(kind) || !IsFieldSlot(src))
                continue;
            const FieldSlot& source = d_.Slot(src.side, src.slot);
            if (!Occupied(source))
                continue;
            const int shape = z < kMonsterZones ? MonsterLinkShape(CardIdOf(source)) : HighlightShape::kLink;
            Add(src.side, src.slot, src.slot < kMonsterZones ? shape : OutsideShape(kind));
        }
    }

    // The cards the hovered one changes: modifiers it is the source of, type links of 328
    // and attribute boosts.
    void Targets(int s, int z)
    {
        const FieldSlot& hovered = d_.Slot(s, z);
        const int hoveredId = CardIdOf(hovered);
        const uint16_t key = ZoneKey(s, z);
        const bool typeLinks = hoveredId == kCardTypeLinks && FaceUp(hovered) && !(hovered.flags & kZoneSuppressed);
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b <= kLastFieldSlot; ++b) {
                const FieldSlot& slot = d_.Slot(a, b);
                if (!Occupied(slot))
                    continue;
                const int n = ModifierCount(slot);
                for (int i = 0; i < n; ++i) {
                    const int kind = ModifierKind(slot.modKind[i]);
                    if (!IsLinkKind(kind) || slot.modSource[i] != key)
                        continue;
                    Add(a, b, z < kMonsterZones ? MonsterLinkShape(hoveredId) : OutsideShape(kind));
                }
                if (typeLinks && FaceUp(slot) && d_.ZoneCardType(a, b) == kTypeLinked)
                    Add(a, b, HighlightShape::kLink);
                if (d_.ZoneCardAffectsAttribute(a, b, s, z))
                    Add(a, b, HighlightShape::kAttributeLink);
            }
    }

private:
    DuelState& d_;
    std::vector<HighlightMark> marks_;
};

} // namespace

namespace CardHighlight {

std::vector<HighlightMark> Marks(DuelState& duel, int hoveredLocation)
{
    if (hoveredLocation < 0)
        return {};
    const auto location = static_cast<uint16_t>(hoveredLocation);
    const int s = CardLocation::Side(location), p = CardLocation::Pile(location);
    const int z = p + CardLocation::Index(location);
    if (z > kLastFieldSlot || !Occupied(duel.Slot(s, z)))
        return {};
    MarkList marks(duel);
    // A zone is named by its row and the index in it, or by its own number with index 0: the
    // slot decides what the card is.
    if (z < kMonsterZones)
        marks.MonsterLinks(s, z);
    if (z == kPileField)
        marks.FieldLinks();
    marks.Sources(s, z);
    marks.Targets(s, z);
    return marks.Take();
}

} // namespace CardHighlight

CCardHighlightOverlay::CCardHighlightOverlay() : CTask(kMask)
{
    priority = kPriority;
    CResourceList::LoadFromData(pictures_, "duel/effect/affect.txt");
    if (CSurface* shape = pictures_.GetPicture(HighlightShape::kOutsideLink)) {
        int32_t w = 0, h = 0;
        shape->GetSize(w, h);
        if (w > 0 && h > 0)
            work_.Recreate(w, h, true);
    }
}

void CCardHighlightOverlay::Update()
{
    t_ = (t_ + kPhaseStep) & 255;
    const CCardSprite* hovered = CardSpriteHover::Sprite();
    if (hovered && hovered != lastPointed_)
        t_ = 0;
    lastPointed_ = hovered;
}

int32_t CCardHighlightOverlay::Opacity() const { return (Sin512(t_) >> 8) * 7 / 8; }

// The texture's window of the mark's height, one row further every frame, wrapping round its
// bottom, then cut out by the shape's mask.
void CCardHighlightOverlay::Compose(int shape)
{
    if (shape == cachedShape_)
        return;
    CSurface* texture = pictures_.GetPicture(kTexture);
    CSurface* mask = pictures_.GetPicture(shape);
    int32_t w = 0, h = 0, tw = 0, h0 = 0;
    work_.GetSize(w, h);
    if (texture)
        texture->GetSize(tw, h0);
    if (!texture || !mask || h0 <= 0 || w <= 0 || h <= 0)
        return;
    ++composeCount_;
    cachedShape_ = shape;
    const int32_t s = (t_ / 8) % h0;
    int32_t e = (s + h) % h0;
    if (e < s) {
        const Rect top{0, 0, w, e};
        work_.Blt(texture, 0, h0 - s, &top, nullptr, nullptr);
        e = h0;
    }
    const Rect window{0, s, w, e};
    work_.Blt(texture, 0, 0, &window, nullptr, nullptr);
    work_.AlphaFromMask(mask, 0, 255, 0, 255, 0, 0, nullptr, nullptr, nullptr);
}

void CCardHighlightOverlay::DrawMarks(CSurface* dst, const std::vector<HighlightMark>& marks)
{
    cachedShape_ = HighlightShape::kNone;
    if (!dst || work_.Format() == kPixelNone)
        return;
    const int32_t level = Opacity();
    for (const HighlightMark& m : marks) {
        if (m.shape < 1 || m.shape > HighlightShape::kCount)
            continue;
        Compose(m.shape);
        if (cachedShape_ != m.shape)
            continue;
        const ScreenPoint p = DuelZone::PointWithOffset(m.side, m.slot, 0);
        dst->DrawAnchored(&work_, p.x, p.y, kAnchorCentre, level);
    }
}

void CCardHighlightOverlay::Draw(CCanvas* canvas)
{
    const CCardSprite* hovered = CardSpriteHover::Sprite();
    if (!hovered)
        return;
    DrawMarks(AsSurface(canvas), CardHighlight::Marks(Duel(), hovered->GetLocation()));
}
