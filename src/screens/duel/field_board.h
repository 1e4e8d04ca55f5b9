#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/owner_holder.h"
#include "screens/duel/card_pile.h"
#include "screens/duel/card_sprite.h"

// A reference to a sprite the holder does not own: it resolves to nothing once the board has
// let the sprite go, even when a new sprite later takes the same address.
struct SpriteRef {
    const CCardSprite* sprite = nullptr;
    uint64_t serial = 0;
};

// The card sprites of the duel screen: the hands, the places of both sides, the monsters in a
// battle record, the cards travelling into a pile, and the four piles of each side. It moves
// sprites on request, answers which sprite shows a place, finds the card under the pointer and
// orders the sprites for drawing once per frame.
class CFieldBoard {
public:
    static constexpr int kPlaces = 16;
    static constexpr int kBattleZones = 5;
    static constexpr int kHand = 11;
    static constexpr int kExtra = 12;
    static constexpr int kDeck = 13;
    static constexpr int kGraveyard = 14;
    static constexpr int kBanished = 15;

    using Holder = COwnerHolder<CCardSprite>;

    struct Half {
        std::vector<Holder> hand;
        Holder places[kPlaces]; // 11 stays empty; 12-15 the card travelling into that pile
        Holder battle[kBattleZones];
        CCardPile deck;
        CCardPile extra;
        CCardPile graveyard;
        CBanishedPile banished;
    };

    // Both halves with their piles; the board becomes the current one.
    CFieldBoard();
    ~CFieldBoard();
    CFieldBoard(const CFieldBoard&) = delete;
    CFieldBoard& operator=(const CFieldBoard&) = delete;

    static CFieldBoard* Current();

    CCardSprite* SpriteAt(int side, int pile, int index) const;
    CCardSprite* SpriteAtRest(int side, int pile, int index, bool& atRest) const;
    CCardPile* PileAt(int side, int pile);
    CCardSprite* CreateSprite(int32_t card, uint16_t location);
    void RemoveSprite(uint16_t location);
    // False when from holds no sprite or either location names no place.
    bool MoveSprite(uint16_t from, uint16_t to);
    bool RelocateSprite(uint16_t from, uint16_t to);
    bool SwapSprites(uint16_t a, uint16_t b);
    void RetargetSprite(uint16_t location);
    void RenumberHand(int side);
    bool AnySpriteBusy() const;
    bool IsBusy() const;
    int HandCount(int side) const { return static_cast<int>(halves_[side & 1].hand.size()); }

    void HoverTest(int32_t x, int32_t y);
    void SyncPiles();
    // The deck pile shows the duel's deck again (its count and top) after a shuffle.
    void ResetDeckPile(int side);
    void Update();

    SpriteRef Track(const CCardSprite* sprite) const;
    CCardSprite* Resolve(const SpriteRef& ref) const;

    Half& HalfOf(int side) { return halves_[side & 1]; }

private:
    // The holder of a place, an incoming pile card or a battle record; null for the hand and
    // for a location that names none.
    Holder* HolderOf(uint16_t location);
    // Takes the sprite out of its holder (or the hand); an empty holder when none.
    Holder Take(uint16_t location);
    // Puts the sprite in the location's holder (or the hand's end); false when none.
    bool Put(Holder sprite, uint16_t location);
    void Drop(Holder& holder);
    CCardSprite* Adopt(CCardSprite* sprite);

    Half halves_[2];
    std::unordered_map<const CCardSprite*, uint64_t> live_;
    uint64_t nextSerial_ = 1;
};

bool FieldBoardIsBusy();
// Asks for the hovered sprite's highlight in this frame.
void SetCardFocusFlag();
