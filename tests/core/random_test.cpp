#include "core/random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int kN = CRandom::kStateWords;

// The older seeding, written out here from its definition: each word takes the high half
// of one step of Knuth's 69069 generator and the high half of the next.
std::vector<uint32_t> KnuthSeededState(uint32_t seed)
{
    std::vector<uint32_t> words(kN);
    for (int i = 0; i < kN; ++i) {
        uint32_t hi = seed & 0xFFFF0000u;
        seed = seed * 69069u + 1u;
        words[i] = hi | (seed >> 16);
        seed = seed * 69069u + 1u;
    }
    return words;
}

// std::mt19937's own seeding, which the game's generator does not use.
std::vector<uint32_t> StdSeededState(uint32_t seed)
{
    std::vector<uint32_t> words(kN);
    words[0] = seed;
    for (uint32_t i = 1; i < kN; ++i)
        words[i] = 1812433253u * (words[i - 1] ^ (words[i - 1] >> 30)) + i;
    return words;
}

void Load(CRandom& random, const std::vector<uint32_t>& words, uint32_t index)
{
    CByteStreamBuffer stream;
    for (uint32_t w : words)
        stream.XferU32(w);
    stream.XferU32(index);
    stream.BeginRead();
    random.Transfer(stream);
    ASSERT_FALSE(stream.ReadPastEnd());
}

std::vector<uint32_t> Saved(CRandom& random, uint32_t& index)
{
    CByteStreamBuffer stream;
    random.Transfer(stream);
    EXPECT_EQ(stream.Bytes().size(), 4u * (kN + 1));
    stream.BeginRead();
    std::vector<uint32_t> words(kN);
    for (uint32_t& w : words)
        stream.XferU32(w);
    stream.XferU32(index);
    return words;
}

} // namespace

TEST(CRandom, MatchesStdMt19937FromTheSameState)
{
    CRandom random;
    Load(random, StdSeededState(5489), 624);
    std::mt19937 reference(5489);
    uint32_t last = 0;
    for (int i = 0; i < 10000; ++i) {
        last = random.Next();
        ASSERT_EQ(last, reference()) << "output " << i;
    }
    EXPECT_EQ(last, 4123659995u);
}

TEST(CRandom, SeedingIsTheOlderKnuthRoutine)
{
    for (uint32_t seed : {0u, 1u, 4357u, 5489u, 0xFFFFFFFFu}) {
        CRandom random;
        random.Seed(seed);
        uint32_t index = 0;
        EXPECT_EQ(Saved(random, index), KnuthSeededState(seed)) << "seed " << seed;
        EXPECT_EQ(index, 624u);
    }
    // And it is not std::mt19937's seeding.
    CRandom random;
    random.Seed(5489);
    EXPECT_NE(random.Next(), std::mt19937(5489)());
}

TEST(CRandom, UnseededGeneratorStartsFromSeed4357)
{
    CRandom unseeded;
    CRandom seeded;
    seeded.Seed(4357);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(unseeded.Next(), seeded.Next());
}

TEST(CRandom, ReseedingRestartsTheSequence)
{
    CRandom a, b;
    a.Seed(99);
    b.Seed(99);
    std::vector<uint32_t> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(a.Next());
        ASSERT_EQ(first.back(), b.Next());
    }
    a.Seed(99);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.Next(), first[static_cast<std::size_t>(i)]);
}

TEST(CRandom, TransferRoundTripContinuesMidSequence)
{
    CRandom a;
    a.Seed(12345);
    for (int i = 0; i < 300; ++i)
        a.Next();
    uint32_t index = 0;
    const std::vector<uint32_t> words = Saved(a, index);
    EXPECT_EQ(index, 300u);
    CRandom b;
    Load(b, words, index);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.Next(), b.Next());
}

TEST(CRandom, DamagedIndexNeverReadsOutsideTheState)
{
    for (uint32_t index : {0x80000000u, 0xFFFFFFFFu, 5000u}) {
        CRandom random;
        Load(random, KnuthSeededState(7), index);
        CRandom reference;
        Load(reference, KnuthSeededState(7), 624);
        EXPECT_EQ(random.Next(), reference.Next()) << "index " << index;
    }
}
