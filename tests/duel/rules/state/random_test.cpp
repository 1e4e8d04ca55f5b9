#include "core/lcg.h"
#include "duel/rules/state/random.h"
#include "lcg_reference.h"
#include "rules_fixture.h"

namespace {

using namespace LcgReference;

TEST(Lcg, FirstOutputsAfterSeedingOne)
{
    Lcg lcg{};
    lcg.Seed(1);
    for (int expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(lcg.Next(), expected);
}

TEST(Lcg, SeedGivingHelperIsRight)
{
    Lcg lcg{};
    lcg.Seed(SeedGiving(32767, 1, 0x1234));
    EXPECT_EQ(lcg.Next(), 32767);
}

class RandomBelowTest : public RulesTest {};

TEST_F(RandomBelowTest, OldRecordsTakeTheRemainder)
{
    save_.version = 999;
    Random::Srand(12345);
    uint32_t s = 12345;
    for (int i = 0; i < 50; ++i) {
        s = Step(s);
        EXPECT_EQ(Random::Below(6), Out(s) % 6);
    }
}

TEST_F(RandomBelowTest, NewerRecordsScaleTheValue)
{
    for (int version : {1000, 1200, 1300}) {
        save_.version = version;
        Random::Srand(SeedGiving(16384));
        EXPECT_EQ(Random::Below(6), 3) << version;
        uint32_t s = 777;
        Random::Srand(s);
        for (int i = 0; i < 50; ++i) {
            s = Step(s);
            EXPECT_EQ(Random::Below(52), 52 * Out(s) / 32767) << version;
        }
    }
}

TEST_F(RandomBelowTest, TopValueStaysBelowTheRange)
{
    struct Case {
        int version;
        int n;
        int expected;
    };
    for (Case c : {Case{1300, 6, 5}, Case{1300, 1, 0}, Case{1000, 40, 39}, Case{999, 6, 32767 % 6}}) {
        save_.version = c.version;
        Random::Srand(SeedGiving(32767));
        EXPECT_EQ(Random::Below(c.n), c.expected) << c.version << " " << c.n;
    }
}

TEST_F(RandomBelowTest, EmptyRangeGivesZeroAndKeepsTheSequence)
{
    for (int version : {999, 1300}) {
        save_.version = version;
        Random::Srand(5);
        EXPECT_EQ(Random::Below(0), 0);
        EXPECT_EQ(Random::Rand(), Out(Step(Step(5))));
    }
}

TEST_F(RandomBelowTest, TheGeneratorBelongsToTheCurrentDuel)
{
    DuelState other{};
    Random::Srand(1);
    DuelState* previous = SetCurrentDuel(&other);
    Random::Srand(99);
    SetCurrentDuel(previous);
    EXPECT_EQ(Random::Rand(), 41);
    SetCurrentDuel(&other);
    EXPECT_EQ(Random::Rand(), Out(Step(99)));
    SetCurrentDuel(nullptr);
}

} // namespace
