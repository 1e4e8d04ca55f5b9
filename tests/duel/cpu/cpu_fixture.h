#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/cpu/ai.h"
#include "duel/cpu/ai_state.h"

// A target filter for tests: any occupied place is a target.
inline int AnyOccupied(ChainLink&, uint16_t place)
{
    const int slot = place >> 8;
    return slot <= kPileField && CardIndexOf(Duel().Slot(place & 1, slot).card) != 0;
}

// A cleared duel over synthetic cards for the computer's decisions: each case lays out a
// small board, asks one question and compares the answer.
class CpuTest : public CardRulesTest {
public:
    // Set-ups in tables reach the board and the cards too.
    using CardRulesTest::board_;
    using CardRulesTest::cards_;

    // A plain monster of these stats at (side, zone), there since an earlier turn (free to
    // change its position): its card index.
    uint16_t Put(int side, int zone, const MonsterSpec& spec, bool faceUp = true, bool defence = false)
    {
        return Place(side, zone, cards_.Plain(spec), faceUp, defence);
    }
    // A monster of a named id at (side, zone), the same way.
    uint16_t PutId(int side, int zone, uint16_t id, const MonsterSpec& spec = {}, bool faceUp = true,
                   bool defence = false)
    {
        return Place(side, zone, cards_.Monster(id, spec), faceUp, defence);
    }
    uint16_t Place(int side, int zone, uint16_t index, bool faceUp, bool defence)
    {
        board_.Monster(side, zone, index, faceUp, defence);
        Duel().Slot(side, zone).flags &= ~kZonePositionLocked;
        return index;
    }
    void ToHand(int side, uint16_t index) { board_.ToPile(side, kPileHand, index); }
    void ToGraveyard(int side, uint16_t index) { board_.ToPile(side, kPileGraveyard, index); }
    void ToDeck(int side, uint16_t index) { board_.ToPile(side, kPileDeck, index); }
    static void Life(int side, int lifePoints) { Duel().Player(side).lifePoints = static_cast<uint16_t>(lifePoints); }
    static uint32_t RngState() { return Duel().rng.state; }
    // Numbers drawn from the duel's generator since the state was s (at most 1000).
    static int DrawsSince(uint32_t s)
    {
        Lcg probe{s};
        for (int n = 0; n <= 1000; ++n) {
            if (probe.state == Duel().rng.state)
                return n;
            probe.Next();
        }
        return -1;
    }
    static int Word(int side, int zone) { return ZoneKey(side, zone); }
};
