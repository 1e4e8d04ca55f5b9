// The highlight overlay's marks over a small board, compared with a picture a person has
// looked at. Run with VARKEL_UPDATE_GOLDENS=1 to write it again, on purpose only.
#include <memory>
#include <vector>

#include "duel_screen_fixture.h"
#include "golden_image.h"
#include "screens/duel/card_highlight.h"
#include "screens/duel/card_location.h"
#include "support/highlight_pictures.h"

namespace {

class HighlightGolden : public DuelScreenTest {
protected:
    HighlightGolden() { TestSupport::WriteHighlightPictures(dir_.Path()); }

    // A card on the board and its sprite at rest there.
    void Place(int side, int zone, uint16_t index, bool monster)
    {
        if (monster)
            board_.Monster(side, zone, index);
        else
            board_.SpellTrap(side, zone, index);
        auto sprite = std::make_unique<CCardSprite>(index);
        sprite->SetLocation(CardLocation::Make(side, zone, 0, false, true));
        sprite->SnapToPlace();
        sprites_.push_back(std::move(sprite));
    }

    std::vector<std::unique_ptr<CCardSprite>> sprites_;
};

// The hovered monster: an equip from a spell zone (shape 1), a monster's link (shape 2), card
// 82's link (shape 5), another 1334 on the field (shape 4 on itself) and the field card that
// strengthens it (shape 3), at the top of the pulse.
TEST_F(HighlightGolden, MarksOfTheHoveredMonster)
{
    Place(0, 2, cards_.Monster(1700, {.atk = 1200}), true);
    Place(0, 6, cards_.Spell(1702), false);
    Place(1, 1, cards_.Monster(1701), true);
    Place(1, 3, cards_.Monster(82), true);
    Place(1, 4, cards_.Monster(1334), true);
    Place(1, kPileField, cards_.Spell(1069), false);
    board_.Link(0, 2, 0, 6, 1);
    board_.Link(0, 2, 1, 1, 2);
    board_.Link(0, 2, 1, 3, 2);
    Duel().Slot(0, 2).state |= kSlotDefence;

    const std::vector<HighlightMark> marks = CardHighlight::Marks(Duel(), CardLocation::Make(0, 2, 0, false, true));
    const std::vector<HighlightMark> expected{{0, 2, 4}, {1, kPileField, 3}, {0, 6, 1}, {1, 1, 2}, {1, 3, 5}};
    ASSERT_EQ(marks, expected);

    CCardHighlightOverlay overlay;
    CardSpriteHover::Set(sprites_[0].get(), false);
    for (int i = 0; i <= 16; ++i)
        overlay.Update();
    ASSERT_EQ(overlay.Opacity(), 224);
    ClearScreen();
    for (auto& s : sprites_)
        s->Draw(&screen_);
    overlay.Draw(&screen_);
    ExpectFrameMatchesGolden(screen_, "highlight_marks");
}

} // namespace
