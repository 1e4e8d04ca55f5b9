#pragma once
#include <gtest/gtest.h>

#include "duel/rules/log/headless_screen.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "rules_fixture.h"
#include "support/duel_playback_stubs.h"

// A cleared duel seen from side 0 on the headless board, with the texts the pointer and the
// action choice show.
namespace PointerCards {
inline constexpr uint16_t kMonster = Cards::kMonster;
inline constexpr uint16_t kTrap = Cards::kTrap;
inline constexpr uint16_t kSpell = Cards::kSpell;
inline constexpr uint16_t kCard71 = 20;  // a monster activated from the hand
inline constexpr uint16_t kCard424 = 21; // a monster that discards itself to activate
} // namespace PointerCards

inline TestSupport::CardDbContent PointerTestCards()
{
    TestSupport::CardDbContent c = RulesTestCards();
    c.SetCard(PointerCards::kCard71, 71, TestSupport::MonsterProp(2, 3, 1, 800, 600));
    c.SetCard(PointerCards::kCard424, 424, TestSupport::MonsterProp(3, 2, 2, 300, 200));
    c.dialog[6] = "Surrender?";
    c.dialog[2500] = "Hello";
    c.dialog[2502] = "Nice move";
    c.dialog[2514] = "Good game";
    return c;
}

class PointerFixture : public RulesTest {
public:
    PointerFixture() : RulesTest(PointerTestCards()) {}

    CHeadlessDuelScreen& screen() { return scope_.screen; }

    // Puts a card into a zone 0-10 of a side.
    void Place(int side, int zone, uint16_t card, bool faceUp, bool defence, int serial = 0)
    {
        FieldSlot& s = duel().Slot(side, zone);
        s.card = Entry(card, side, serial);
        s.state = static_cast<uint16_t>((faceUp ? kSlotFaceUp : 0) | (defence ? kSlotDefence : 0));
    }
    void Hand(int side, std::initializer_list<uint16_t> cards)
    {
        DuelPlayerState& p = duel().Player(side);
        p.handCount = 0;
        for (uint16_t c : cards)
            p.hand[p.handCount++] = Entry(c, side);
    }

    TestSupport::HeadlessScreenScope scope_;
};
