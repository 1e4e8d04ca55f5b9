#pragma once
// Checks a blit's several-pixel rows against its one-pixel rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "blit_test_pictures.h"
#include "gfx/blit/blit_path.h"

namespace BlitTest {

// draw(picture) on copies of dst with the one-pixel rules and with each wider form of the
// rows; every copy must be byte for byte equal. False (with a failure) where one is not.
inline bool BothFormsAgree(const Picture& dst, const std::function<int(Picture&)>& draw, const std::string& what)
{
    using BlitPath::RowForm;
    Picture single = dst;
    BlitPath::Limit(RowForm::kOnePixel);
    const int singleResult = draw(single);
    for (const RowForm form : {RowForm::kSse2, RowForm::kAvx2}) {
        const std::string how = what + (form == RowForm::kSse2 ? " (4-pixel rows)" : " (widest rows)");
        Picture rows = dst;
        BlitPath::Limit(form);
        EXPECT_EQ(draw(rows), singleResult) << how;
        BlitPath::Limit(RowForm::kAvx2);
        for (int y = 0; y < dst.height; ++y)
            for (int x = 0; x < dst.width; ++x)
                if (rows.Get(x, y) != single.Get(x, y)) {
                    ADD_FAILURE() << how << ": pixel " << x << "," << y << " is " << std::hex << rows.Get(x, y)
                                  << " with the rows, " << single.Get(x, y) << " pixel by pixel (was " << dst.Get(x, y)
                                  << ")";
                    return false;
                }
        EXPECT_TRUE(rows.SameBytes(single)) << how << ": guard bytes differ";
    }
    BlitPath::Limit(RowForm::kAvx2);
    return !::testing::Test::HasFailure();
}

} // namespace BlitTest
