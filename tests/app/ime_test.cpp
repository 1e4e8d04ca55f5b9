#include "app/ime.h"

#include <gtest/gtest.h>

TEST(Ime, StateFollowsTheLastSwitch)
{
    EXPECT_EQ(Ime::State(), Ime::kUntouched);
    const int32_t after[] = {Ime::kDisabled, Ime::kDisabled, Ime::kEnabled, Ime::kEnabled, Ime::kDisabled};
    int i = 0;
    for (bool enable : {false, false, true, true, false}) {
        enable ? Ime::Enable() : Ime::Disable();
        EXPECT_EQ(Ime::State(), after[i++]);
    }
}
