#pragma once
#include <gtest/gtest.h>

#include "duel/rules/engine/duel_help.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "rules_fixture.h"
#include "support/rules_stand_ins.h"
#include "support/synthetic_cards.h"

// A cleared duel at its starting life points over a database of the cards the test names.
// Face-up serials start at 1, so that every placed card can win a comparison of serials.
class CardRulesTest : public DuelTest {
protected:
    CardRulesTest() { Reset(); }

    void Reset()
    {
        ClearDuel();
        Duel().faceUpSerial = 1;
        Duel().Player(0).lifePoints = Duel().Player(1).lifePoints = kStartLifePoints;
        DuelHelp::SetTopic(DuelHelp::kNoTopic);
    }

    TestSupport::SyntheticCards cards_;
    TestSupport::Board board_{Duel()};
};

using TestSupport::MonsterSpec;
