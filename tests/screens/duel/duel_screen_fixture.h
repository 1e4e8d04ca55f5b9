#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "app/frame_counter.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/blend_tables.h"
#include "gfx/surface.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/field_geometry.h"
#include "support/base_folder_scope.h"
#include "support/duel_data_cache.h"
#include "support/duel_data_writer.h"
#include "support/surface_factory.h"
#include "support/synthetic_cards.h"
#include "support/temp_dir.h"

// A cleared duel with side 0 at the bottom, the duel screen's data set in a base folder, a
// headless 32-bit display and the card lists held for the test's life.
class DuelScreenTest : public ::testing::Test {
protected:
    DuelScreenTest()
    {
        BlendTables::EnsureBlendTables(); // the screen builds them at start-up
        TestSupport::WriteDuelDataSet(dir_.Path());
        base_ = std::make_unique<TestSupport::BaseFolderScope>(dir_.Path());
        Duel().ClearRecords();
        Duel().mode = 0;
        FieldGeometry::State() = DuelFieldGeometry{};
        FrameCounter = 0;
        CardFaceLayouts::Acquire();
        screen_.Recreate(800, 600, false);
    }
    ~DuelScreenTest() override
    {
        CardFaceLayouts::Release();
        CardSpriteHover::Set(nullptr, false);
        FieldGeometry::State() = DuelFieldGeometry{};
        Duel().ClearRecords();
        Duel().mode = 0;
    }

    // Cards 1.. with the given ATK/DEF, in the order named.
    uint16_t Monster(int atk, int def, int type = 1, int attribute = 1)
    {
        return cards_.Plain({.atk = atk, .def = def, .type = type, .attribute = attribute});
    }

    // One frame of a sprite: update, then draw onto the cleared screen.
    void Frame(CCardSprite& s)
    {
        s.Update();
        ClearScreen();
        s.Draw(&screen_);
    }
    uint32_t PixelAt(int x, int y) { return TestSupport::SurfacePixelAt(screen_, x, y) & 0xFFFFFF; }
    void ClearScreen()
    {
        screen_.SetFillColor(0);
        screen_.Fill(nullptr);
    }

    TestSupport::TempDir dir_;
    TestSupport::DuelDataOptions options_;
    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    std::unique_ptr<TestSupport::BaseFolderScope> base_;
    TestSupport::SyntheticCards cards_;
    TestSupport::Board board_{Duel()};
    CSurface screen_;
};
