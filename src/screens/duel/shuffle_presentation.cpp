#include <new>

#include "duel/rules/log/presented_changes.h"
#include "screens/duel/card_location.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"
#include "screens/duel/placement_presentation.h"
#include "screens/duel/removal_effects.h"

using namespace HandlerStep;

namespace {

constexpr int kOpenSound = 6;
constexpr int32_t kAnimationTimer = 512;
// The hand card picked at random is shown cycling over the hand for this many frames.
constexpr int kPickFrames = 33;

bool IsZone(int zone) { return zone >= 0 && zone <= kPileField; }

CCardSprite* SpriteAt(int side, int pile, int index)
{
    const CFieldBoard* board = CFieldBoard::Current();
    return board ? board->SpriteAt(side, pile, index) : nullptr;
}

// The hand card's sprite, when the duel's hand has that card.
CCardSprite* HandSprite(int side, int index)
{
    if (index < 0 || index >= Duel().Player(side).handCount)
        return nullptr;
    return SpriteAt(side, kPileHand, index);
}

// The rules change a zone's card where it stands; its sprite plays the animation. An empty zone
// or a zone that does not exist shows nothing.
void PresentZoneMark(SpriteAnimation animation)
{
    StartThenWait(
        [animation] {
            const int p = Player(), zone = Command().a;
            if (!IsZone(zone) || CardIndexOf(Duel().Slot(p, zone).card) == 0) {
                ApplyAndFinish();
                return false;
            }
            Apply();
            if (CCardSprite* sprite = SpriteAt(p, zone, 0))
                sprite->SetAnimation(animation, kAnimationTimer);
            return true;
        },
        BoardDone);
}

// A zone's sprite after the shuffle: the card the zone now holds, where it now stands.
void RestartShuffledSprite(CFieldBoard& board, int side, int zone)
{
    DuelState& d = Duel();
    const uint16_t card = d.PileCardAt(side, zone, 0);
    const auto at = static_cast<uint16_t>(PresentedChange::ShownPlace(d, side, zone, 0));
    constexpr uint16_t kLook = CardLocation::kDefenceBit | CardLocation::kFaceBit;
    CCardSprite* sprite = board.SpriteAt(side, zone, 0);
    if (card == 0) {
        board.RemoveSprite(at);
        return;
    }
    if (!sprite) {
        sprite = board.CreateSprite(card, at);
    } else {
        sprite->SetCard(card);
        if ((sprite->GetLocation() & kLook) != (at & kLook))
            sprite->SetLocation(at);
    }
    if (sprite)
        sprite->SetAnimation(SpriteAnimation::Shuffle, kAnimationTimer);
}

} // namespace

void PresentHandCardReveal()
{
    const int p = Player(), index = Command().b;
    StartThenWait(
        [&] {
            Apply(); // the side's hand-reveal mark
            if (CCardSprite* sprite = HandSprite(p, index)) {
                sprite->SetLocation(CardLocation::WithFace(sprite->GetLocation(), true));
                sprite->SetAnimation(SpriteAnimation::Blink, kAnimationTimer);
            }
        },
        [&] {
            if (const CCardSprite* sprite = HandSprite(p, index))
                CardSpriteHover::Set(sprite, CardSpriteHover::Highlight());
            return BoardDone();
        });
}

void PresentPileOpen()
{
    StartThenWait(
        [] {
            const int pile = Command().b;
            if (pile < kPileExtra || pile > kPileBanished) {
                ApplyAndFinish();
                return false;
            }
            Apply();
            CFieldBoard* board = CFieldBoard::Current();
            if (CCardPile* shown = board ? board->PileAt(Player(), pile) : nullptr) {
                PlayCardMoveSound(kOpenSound);
                shown->Open();
            }
            return true;
        },
        BoardDone);
}

void PresentHandRandomPick()
{
    const int p = Player(), n = Duel().Player(p).handCount;
    const int step = DuelProgress::Step(Duel());
    if (n < 2 || step >= kPickFrames)
        return ApplyAndFinish();
    CardSpriteHover::Set(HandSprite(p, step / 2 % n), true);
    Advance();
}

void PresentMonsterShuffle()
{
    StartThenWait(
        [] {
            const DuelLogEntry& e = Command();
            const int p = Player();
            int zones = 0;
            for (int z = 0; z <= 4; ++z)
                zones += e.c >> z & 1;
            if (zones < 2) {
                ApplyAndFinish();
                return false;
            }
            Apply();
            if (CFieldBoard* board = CFieldBoard::Current())
                for (int z = 0; z <= 4; ++z)
                    if (e.c >> z & 1)
                        RestartShuffledSprite(*board, p, z);
            return true;
        },
        BoardDone);
}

void PresentHandShuffle()
{
    StartThenWait(
        [] {
            if (!EffectsDone())
                return false;
            DuelState& d = Duel();
            const int p = Player();
            const bool shuffles = d.Player(p).handCount >= 2 && !d.IsHandRevealed(p);
            Apply();
            // Each hand sprite takes the card the shuffled hand has at its index half-way through.
            if (CFieldBoard* board = CFieldBoard::Current(); board && shuffles)
                for (int i = 0; i < board->HandCount(p); ++i)
                    if (CCardSprite* sprite = board->SpriteAt(p, kPileHand, i))
                        sprite->SetAnimation(SpriteAnimation::Shuffle, kAnimationTimer);
            return true;
        },
        BoardDone);
}

void PresentDeckShuffle()
{
    const int p = Player();
    StartThenWait(
        [p] {
            // One card or none: nothing to show, and the rules leave the generator alone.
            if (Duel().Player(p).deckCount < 2) {
                ApplyAndFinish();
                return false;
            }
            AddDuelEffect(new (std::nothrow) CDeckShuffleEffect(p));
            if (CFieldBoard* board = CFieldBoard::Current())
                board->PileAt(p, kPileDeck)->Pause();
            return true;
        },
        [p] {
            if (!EffectsDone())
                return false;
            Apply();
            if (CFieldBoard* board = CFieldBoard::Current())
                board->ResetDeckPile(p);
            return true;
        });
}

void PresentAddCardCounter() { PresentZoneMark(SpriteAnimation::CounterChange); }

void PresentSetCardTurnCount() { PresentZoneMark(SpriteAnimation::TurnCountChange); }
