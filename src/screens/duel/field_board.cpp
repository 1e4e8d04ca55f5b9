#include "screens/duel/field_board.h"

#include <new>

#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/field_geometry.h"

namespace {

CFieldBoard* g_board = nullptr;

} // namespace

CFieldBoard::CFieldBoard()
{
    for (int side = 0; side < 2; ++side) {
        Half& h = halves_[side];
        h.extra.Init(side, kExtra, false);
        h.deck.Init(side, kDeck, false);
        h.graveyard.Init(side, kGraveyard, false);
        h.banished.Init(side, kBanished, false);
    }
    g_board = this;
}

CFieldBoard::~CFieldBoard()
{
    if (g_board == this)
        g_board = nullptr;
    CardSpriteHover::Set(nullptr, false);
}

CFieldBoard* CFieldBoard::Current() { return g_board; }

CCardSprite* CFieldBoard::SpriteAt(int side, int pile, int index) const
{
    const Half& h = halves_[side & 1];
    if (pile == kHand)
        return index >= 0 && index < static_cast<int>(h.hand.size()) ? h.hand[index].Get() : nullptr;
    if (pile < 0 || pile > 10 || index < 0)
        return nullptr;
    if (pile + index <= 10)
        return h.places[pile + index].Get();
    if (index > 15)
        return pile < kBattleZones ? h.battle[pile].Get() : nullptr;
    return h.places[pile].Get();
}

CCardSprite* CFieldBoard::SpriteAtRest(int side, int pile, int index, bool& atRest) const
{
    CCardSprite* sprite = SpriteAt(side, pile, index);
    atRest = sprite && sprite->progress == CCardSprite::kAtRest;
    return sprite;
}

CCardPile* CFieldBoard::PileAt(int side, int pile)
{
    Half& h = halves_[side & 1];
    switch (pile) {
    case kExtra: return &h.extra;
    case kDeck: return &h.deck;
    case kGraveyard: return &h.graveyard;
    case kBanished: return &h.banished;
    default: return nullptr;
    }
}

CFieldBoard::Holder* CFieldBoard::HolderOf(uint16_t location)
{
    Half& h = halves_[CardLocation::Side(location)];
    const int pile = CardLocation::Pile(location), index = CardLocation::Index(location);
    if (pile >= CardLocation::kBoardPlaces || pile == kHand)
        return nullptr;
    // A card travelling out of a pile may come from any depth of it (a search deep into the
    // deck): only a monster zone's index names its battle record.
    if (pile > kHand)
        return &h.places[pile];
    if (index >= 16)
        return pile < kBattleZones ? &h.battle[pile] : nullptr;
    if (pile >= 10)
        return &h.places[pile];
    // A place past the last zone of its row names nothing.
    return pile + index <= 10 ? &h.places[pile + index] : nullptr;
}

void CFieldBoard::Drop(Holder& holder)
{
    if (const CCardSprite* sprite = holder.Get()) {
        live_.erase(sprite);
        if (CardSpriteHover::Sprite() == sprite)
            CardSpriteHover::Set(nullptr, false);
    }
    holder.Release();
}

CCardSprite* CFieldBoard::Adopt(CCardSprite* sprite)
{
    if (sprite)
        live_[sprite] = nextSerial_++;
    return sprite;
}

SpriteRef CFieldBoard::Track(const CCardSprite* sprite) const
{
    const auto it = live_.find(sprite);
    return it == live_.end() ? SpriteRef{} : SpriteRef{sprite, it->second};
}

CCardSprite* CFieldBoard::Resolve(const SpriteRef& ref) const
{
    if (!ref.sprite)
        return nullptr;
    const auto it = live_.find(ref.sprite);
    if (it == live_.end() || it->second != ref.serial)
        return nullptr;
    return const_cast<CCardSprite*>(ref.sprite);
}

CCardSprite* CFieldBoard::CreateSprite(int32_t card, uint16_t location)
{
    const int side = CardLocation::Side(location), pile = CardLocation::Pile(location);
    Holder* holder = nullptr;
    if (pile != kHand) {
        holder = HolderOf(location);
        if (!holder)
            return nullptr;
    }
    CCardSprite* sprite = Adopt(new (std::nothrow) CCardSprite(card));
    if (pile == kHand) {
        if (!sprite)
            return nullptr;
        halves_[side].hand.emplace_back(sprite, true);
        DuelHand::Add(side);
        location = CardLocation::WithIndex(location, HandCount(side) - 1);
    } else {
        Drop(*holder);
        holder->Init(sprite, true);
        if (CCardPile* p = PileAt(side, pile)) {
            p->RemoveTop();
            const int top = pile == kDeck ? 0 : p->count - 1;
            if (p->count > 0)
                p->SetCard(Duel().PileCardAt(side, pile, top));
        }
    }
    if (!sprite)
        return nullptr;
    sprite->SetLocation(location);
    sprite->SnapToPlace();
    return sprite;
}

void CFieldBoard::RemoveSprite(uint16_t location)
{
    Holder taken = Take(location);
    Drop(taken);
}

CFieldBoard::Holder CFieldBoard::Take(uint16_t location)
{
    const int side = CardLocation::Side(location), pile = CardLocation::Pile(location);
    Holder out;
    if (pile == kHand) {
        std::vector<Holder>& hand = halves_[side].hand;
        const int index = CardLocation::Index(location);
        if (index >= static_cast<int>(hand.size()))
            return out;
        out = std::move(hand[index]);
        hand.erase(hand.begin() + index);
        DuelHand::Remove(side, index);
        RenumberHand(side);
        return out;
    }
    if (Holder* holder = HolderOf(location))
        out = std::move(*holder);
    return out;
}

bool CFieldBoard::Put(Holder sprite, uint16_t location)
{
    const int side = CardLocation::Side(location), pile = CardLocation::Pile(location);
    if (pile == kHand) {
        halves_[side].hand.push_back(std::move(sprite));
        DuelHand::Add(side);
        RenumberHand(side);
        return true;
    }
    Holder* holder = HolderOf(location);
    if (!holder) {
        Drop(sprite);
        return false;
    }
    Drop(*holder);
    *holder = std::move(sprite);
    return true;
}

bool CFieldBoard::MoveSprite(uint16_t from, uint16_t to)
{
    const int toPile = CardLocation::Pile(to);
    if (toPile != kHand && !HolderOf(to))
        return false;
    Holder sprite = Take(from);
    CCardSprite* s = sprite.Get();
    if (!s)
        return false;
    if (toPile == kHand)
        to = CardLocation::WithIndex(to, HandCount(CardLocation::Side(to)));
    Put(std::move(sprite), to);
    s->SetLocation(to);
    return true;
}

bool CFieldBoard::RelocateSprite(uint16_t from, uint16_t to)
{
    if (!MoveSprite(from, to))
        return false;
    CCardSprite* s = CardLocation::Pile(to) == kHand
                         ? halves_[CardLocation::Side(to)].hand.back().Get()
                         : SpriteAt(CardLocation::Side(to), CardLocation::Pile(to), CardLocation::Index(to));
    if (!s)
        if (Holder* holder = HolderOf(to))
            s = holder->Get();
    if (s)
        s->SnapToPlace();
    return true;
}

bool CFieldBoard::SwapSprites(uint16_t a, uint16_t b)
{
    // Hand cards keep their places in the list, so only places swap here.
    Holder* ha = HolderOf(a);
    Holder* hb = HolderOf(b);
    if (!ha || !hb || ha == hb)
        return false;
    Holder sa = std::move(*ha);
    Holder sb = std::move(*hb);
    if (CCardSprite* s = sa.Get())
        s->SetLocation(b);
    if (CCardSprite* s = sb.Get())
        s->SetLocation(a);
    *ha = std::move(sb);
    *hb = std::move(sa);
    return true;
}

void CFieldBoard::RetargetSprite(uint16_t location)
{
    CCardSprite* sprite = nullptr;
    if (CardLocation::Pile(location) == kHand) {
        sprite = SpriteAt(CardLocation::Side(location), kHand, CardLocation::Index(location));
    } else if (Holder* holder = HolderOf(location)) {
        sprite = holder->Get();
    }
    if (sprite)
        sprite->SetLocation(location);
}

void CFieldBoard::RenumberHand(int side)
{
    std::vector<Holder>& hand = halves_[side & 1].hand;
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (CCardSprite* s = hand[i].Get())
            s->location = CardLocation::WithIndex(s->location, static_cast<int>(i));
}

bool CFieldBoard::AnySpriteBusy() const
{
    for (const Half& h : halves_) {
        for (const Holder& p : h.places)
            if (p && p->IsBusy())
                return true;
        for (const Holder& b : h.battle)
            if (b && b->IsBusy())
                return true;
        for (auto it = h.hand.rbegin(); it != h.hand.rend(); ++it)
            if (*it && (*it)->IsBusy())
                return true;
    }
    return false;
}

bool CFieldBoard::IsBusy() const
{
    if (AnySpriteBusy())
        return true;
    for (const Half& h : halves_)
        if (h.deck.IsBusy() || h.extra.IsBusy() || h.graveyard.IsBusy() || h.banished.IsBusy())
            return true;
    return false;
}

void CFieldBoard::HoverTest(int32_t x, int32_t y)
{
    const int local = LocalSide();
    const int32_t limit = DuelZone::Point(local, kDeck, 0).y + CardFaceLayouts::Sizes().miniHeight / 2;
    const bool lower = y >= 300;
    Half& h = halves_[lower ? local : 1 - local];
    const int32_t e = lower ? y : 600 - y;
    const bool highlight = CardSpriteHover::Highlight();
    const CCardSprite* hovered = CardSpriteHover::Sprite();
    auto tryPile = [&](CCardPile& pile) {
        if (pile.HitTest(x, y))
            hovered = &pile;
    };
    if (e < limit) {
        tryPile(halves_[0].banished);
        tryPile(halves_[1].banished);
        tryPile(h.deck);
        tryPile(h.extra);
        tryPile(h.graveyard);
        for (Holder& p : h.places)
            if (p && p->HitTest(x, y)) {
                hovered = p.Get();
                break;
            }
    } else if (e <= 599) {
        bool found = false;
        for (auto it = h.hand.rbegin(); it != h.hand.rend() && !found; ++it)
            if (*it && (*it)->HitTest(x, y)) {
                hovered = it->Get();
                found = true;
            }
        if (!found) {
            tryPile(h.deck);
            tryPile(h.extra);
        }
    }
    CardSpriteHover::Set(hovered, highlight);
}

void CFieldBoard::SyncPiles()
{
    for (int side = 0; side < 2; ++side) {
        for (int pile : {kExtra, kDeck, kGraveyard, kBanished}) {
            CCardPile& p = *PileAt(side, pile);
            p.count = Duel().PileCount(side, pile);
            if (pile == kDeck) {
                p.SetCard(p.count > 0 ? Duel().PileCardAt(side, pile, 0) : 0);
                p.location = CardLocation::WithIndex(p.location, 0);
            } else {
                p.SetCard(p.count > 0 ? Duel().PileCardAt(side, pile, p.count - 1) : 0);
                p.location = CardLocation::WithIndex(p.location, p.count > 0 ? p.count - 1 : 0);
            }
        }
    }
}

void CFieldBoard::ResetDeckPile(int side)
{
    CCardPile& deck = *PileAt(side, kDeck);
    deck.count = Duel().PileCount(side & 1, kDeck);
    deck.SetCard(deck.count > 0 ? Duel().PileCardAt(side & 1, kDeck, 0) : 0);
}

void CFieldBoard::Update()
{
    const int local = LocalSide();
    for (int side = 0; side < 2; ++side) {
        Half& h = halves_[side];
        for (int pile = kExtra; pile <= kBanished; ++pile) {
            Holder& incoming = h.places[pile];
            if (!incoming || incoming->IsBusy())
                continue;
            const uint16_t at = incoming->location;
            const bool show = !(CardLocation::Pile(at) == kDeck && CardLocation::Index(at) != 0);
            PileAt(side, pile)->AddCard(incoming->card, show);
            Drop(incoming);
        }
        for (int i = 0; i < kPlaces; ++i)
            if (CCardSprite* s = h.places[i].Get())
                s->priority = s->progress == CCardSprite::kAtRest ? 256 : 2064 - i;
        const bool shown = side == local || Duel().IsHandRevealed(side) != 0;
        for (std::size_t i = 0; i < h.hand.size(); ++i) {
            CCardSprite* s = h.hand[i].Get();
            if (!s)
                continue;
            const int32_t step = 16 * static_cast<int32_t>(i);
            if (s->IsBusy()) {
                s->priority = 2048 + step;
                continue;
            }
            s->priority = 512 + step;
            if (CardLocation::IsFaceUp(s->location) != shown)
                s->SetLocation(CardLocation::WithFace(s->location, shown));
        }
    }
}

bool FieldBoardIsBusy() { return g_board && g_board->IsBusy(); }

void SetCardFocusFlag() { CardSpriteHover::Set(CardSpriteHover::Sprite(), true); }
