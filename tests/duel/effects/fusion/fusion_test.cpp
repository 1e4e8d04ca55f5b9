#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "card_rules_fixture.h"
#include "duel/effects/fusion/fusion.h"

namespace {

using TestSupport::Board;
using TestSupport::MonsterSpec;

constexpr MonsterSpec kFusion{.frame = 2};
constexpr FusionPlace Zone(int z) { return static_cast<FusionPlace>(kFusionZonePlace | z); }
constexpr FusionPlace Hand(int i) { return static_cast<FusionPlace>(kFusionHandPlace | i); }

class FusionTest : public CardRulesTest {
public:
    void NewCase()
    {
        Reset();
        places_ = std::make_unique<Board>(Duel());
    }

    uint16_t Card(int id) { return cards_.Monster(static_cast<uint16_t>(id)); }
    uint16_t FusionCard(int id) { return cards_.Monster(static_cast<uint16_t>(id), kFusion); }
    void InHand(std::initializer_list<int> ids)
    {
        for (int id : ids)
            places_->ToPile(0, kPileHand, Card(id));
    }
    void OnField(int zone, int id, bool faceUp = true) { places_->Monster(0, zone, Card(id), faceUp); }
    // Fills the side's free monster zones with plain monsters.
    void FillZones()
    {
        for (int z = 0; z <= 4; ++z)
            if (CardIndexOf(Duel().Slot(0, z).card) == 0)
                places_->Monster(0, z, cards_.Plain());
    }
    // Card 1320 of the opponent blocks a zone of side 0.
    void BlockZone(int zone)
    {
        places_->SpellTrap(1, 5, cards_.Spell(1320));
        places_->Link(0, kSideSlot, 1, 5, 2, zone);
    }
    void Card1162() { places_->SpellTrap(1, 8, cards_.Trap(1162)); }
    // With field card 333 active (field code 5), a face-up 1326 is protected from spells.
    void Protected1326(int zone)
    {
        Duel().fieldTerrain = 5;
        OnField(zone, 1326);
    }
    void ForOpponent(int id)
    {
        places_->ToPile(1, kPileHand, Card(id));
        places_->Monster(1, 0, Card(id));
    }
    TestSupport::SyntheticCards& Cards() { return cards_; }

private:
    std::unique_ptr<Board> places_;
};

// Whether side 0 can summon the fusion monster, and the places found (out[0] first).
struct SummonRow {
    const char* name;
    std::function<uint16_t(FusionTest&)> setUp; // returns the fusion monster's index
    int result;
    std::vector<FusionPlace> places = {};
};

TEST_F(FusionTest, CanSummon)
{
    const SummonRow rows[] = {
        {"612 with one 424", [](FusionTest& t) { return t.InHand({424}), t.FusionCard(612); }, 0},
        {"612 with two 424: the second search leaves out the first place",
         [](FusionTest& t) {
             return t.InHand({424, 424}), t.FusionCard(612);
         },
         1,
         {Hand(1), Hand(0)}},
        {"14: material 1 and a wildcard",
         [](FusionTest& t) {
             return t.InHand({141, 108}), t.FusionCard(14);
         },
         1,
         {Hand(1), Hand(0)}},
        {"14: a wildcard for material 1 and material 2",
         [](FusionTest& t) {
             return t.InHand({292, 257}), t.FusionCard(14);
         },
         1,
         {Hand(0), Hand(1)}},
        {"14: two wildcards",
         [](FusionTest& t) {
             return t.InHand({108, 268}), t.FusionCard(14);
         },
         0},
        {"379: never",
         [](FusionTest& t) {
             return t.InHand({108, 257, 268, 641}), t.FusionCard(379);
         },
         0},
        {"441 from the variants 2392, 2602, 2625",
         [](FusionTest& t) {
             return t.InHand({2625, 2602, 2392}), t.FusionCard(441);
         },
         1,
         {Hand(0), Hand(1), Hand(2)}},
        {"2441 uses the row of 441",
         [](FusionTest& t) {
             return t.InHand({392, 602, 625}), t.FusionCard(2441);
         },
         1,
         {Hand(2), Hand(1), Hand(0)}},
        {"441 with wildcards for materials 2 and 3",
         [](FusionTest& t) {
             return t.InHand({392, 108, 257}), t.FusionCard(441);
         },
         0},
        {"441 with wildcards for materials 1 and 2",
         [](FusionTest& t) {
             return t.InHand({625, 108, 257}), t.FusionCard(441);
         },
         0},
        {"441 with wildcards for materials 1 and 3",
         [](FusionTest& t) {
             return t.InHand({602, 108, 257}), t.FusionCard(441);
         },
         0},
        {"not of the fusion frame",
         [](FusionTest& t) {
             return t.InHand({141, 292}), t.Cards().Monster(14, {.frame = 1});
         },
         0},
        {"no free zone, both materials in the hand",
         [](FusionTest& t) {
             t.InHand({141, 292});
             t.FillZones();
             return t.FusionCard(14);
         },
         0},
        {"no free zone, one material on the field in an unblocked zone",
         [](FusionTest& t) {
             t.InHand({292});
             t.OnField(2, 141);
             t.FillZones();
             return t.FusionCard(14);
         },
         1,
         {Hand(0), Zone(2)}},
        {"no free zone, the field material's zone blocked",
         [](FusionTest& t) {
             t.InHand({292});
             t.OnField(2, 141);
             t.FillZones();
             t.BlockZone(2);
             return t.FusionCard(14);
         },
         0},
        {"a card without a row",
         [](FusionTest& t) {
             return t.InHand({141, 292}), t.Cards().Plain(kFusion);
         },
         0},
    };
    for (const SummonRow& row : rows) {
        SCOPED_TRACE(row.name);
        NewCase();
        const uint16_t fusion = row.setUp(*this);
        FusionPlace out[3] = {kNoFusionPlace, kNoFusionPlace, kNoFusionPlace};
        EXPECT_EQ(Fusion::CanSummon(0, fusion, out), row.result);
        for (size_t i = 0; i < row.places.size(); ++i)
            EXPECT_EQ(out[i], row.places[i]) << "place " << i;
    }
}

// Named cards on the field, then in the hand, then a wildcard on the field, then in the hand;
// face-down monsters count.
struct FindRow {
    const char* name;
    std::function<void(FusionTest&)> setUp;
    int material;
    FusionPlace excluded1, excluded2;
    FusionPlace expected;
};

TEST_F(FusionTest, FindMaterialOrder)
{
    const FindRow rows[] = {
        {"a face-down monster before the hand",
         [](FusionTest& t) {
             t.InHand({141});
             t.OnField(3, 141, false);
         },
         141, kNoFusionPlace, kNoFusionPlace, Zone(3)},
        {"the hand when the zone is excluded",
         [](FusionTest& t) {
             t.InHand({292, 141});
             t.OnField(3, 141);
         },
         141, Zone(3), kNoFusionPlace, Hand(1)},
        {"a named hand card before a wildcard on the field",
         [](FusionTest& t) {
             t.OnField(0, 108);
             t.InHand({141});
         },
         141, kNoFusionPlace, kNoFusionPlace, Hand(0)},
        {"a wildcard on the field before one in the hand",
         [](FusionTest& t) {
             t.InHand({257});
             t.OnField(1, 641);
         },
         141, kNoFusionPlace, kNoFusionPlace, Zone(1)},
        {"the hand wildcard past an excluded field one",
         [](FusionTest& t) {
             t.InHand({257});
             t.OnField(1, 641);
         },
         141, Zone(1), kNoFusionPlace, Hand(0)},
        {"none past two excluded places",
         [](FusionTest& t) {
             t.InHand({257});
             t.OnField(1, 641);
         },
         141, Zone(1), Hand(0), kNoFusionPlace},
        {"a variant of the material",
         [](FusionTest& t) {
             t.InHand({292, 2141});
         },
         141, kNoFusionPlace, kNoFusionPlace, Hand(1)},
        {"cards negated by card 1162 do not count",
         [](FusionTest& t) {
             t.InHand({141, 108});
             t.OnField(0, 141);
             t.Card1162();
         },
         141, kNoFusionPlace, kNoFusionPlace, kNoFusionPlace},
        {"a monster protected from spells does not count", [](FusionTest& t) { t.Protected1326(1); }, 1326,
         kNoFusionPlace, kNoFusionPlace, kNoFusionPlace},
        {"the opponent's cards do not count", [](FusionTest& t) { t.ForOpponent(141); }, 141, kNoFusionPlace,
         kNoFusionPlace, kNoFusionPlace},
    };
    for (const FindRow& row : rows) {
        SCOPED_TRACE(row.name);
        NewCase();
        row.setUp(*this);
        EXPECT_EQ(Fusion::FindMaterial(0, row.material, row.excluded1, row.excluded2), row.expected);
    }
}

TEST_F(FusionTest, TableQueries)
{
    NewCase();
    const uint16_t m424 = Card(424), m392 = Card(392), m625 = Card(625);
    EXPECT_EQ(Fusion::MaterialCount(FusionCard(612)), 2);
    EXPECT_EQ(Fusion::MaterialOf(FusionCard(612), 0), m424);
    EXPECT_EQ(Fusion::MaterialOf(FusionCard(612), 1), m424);
    EXPECT_EQ(Fusion::MaterialOf(FusionCard(612), 2), 0);
    EXPECT_EQ(Fusion::MaterialCount(FusionCard(2441)), 3);
    EXPECT_EQ(Fusion::MaterialOf(FusionCard(2441), 0), m392);
    EXPECT_EQ(Fusion::MaterialOf(FusionCard(441), 2), m625);
    EXPECT_EQ(Fusion::MaterialCount(FusionCard(379)), 3);
    EXPECT_EQ(Fusion::MaterialOf(FusionCard(379), 0), 0);
    EXPECT_EQ(Fusion::MaterialCount(Cards().Plain(kFusion)), 0);
    EXPECT_EQ(Fusion::MaterialOf(Cards().Plain(kFusion), 0), 0);
}

TEST_F(FusionTest, MaterialCardAt)
{
    NewCase();
    InHand({141, 292});
    OnField(4, 424);
    EXPECT_EQ(Fusion::MaterialCardAt(0, Hand(1)), Card(292));
    EXPECT_EQ(Fusion::MaterialCardAt(0, Zone(4)), Card(424));
    EXPECT_EQ(Fusion::MaterialCardAt(0, Zone(0)), 0);
    EXPECT_EQ(Fusion::MaterialCardAt(0, Zone(7)), 0);
    EXPECT_EQ(Fusion::MaterialCardAt(0, kNoFusionPlace), 0);
    EXPECT_EQ(Fusion::MaterialCardAt(0, 2), 0);
    EXPECT_EQ(Fusion::MaterialCardAt(1, Hand(0)), 0);
}

} // namespace
