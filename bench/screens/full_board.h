#pragma once
// A full duel board at 800x600 in the 32-bit display format, for the duel screen's
// benchmarks: 10 zone sprites, two hands of 6, 8 piles and the backdrop, over the tests' data
// set in a folder of its own.
#include <memory>
#include <vector>

#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pile.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_geometry.h"
#include "support/base_folder_scope.h"
#include "support/duel_data_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace BenchSupport {

using CardLocation::Make;

struct FullBoard {
    TestSupport::TempDir dir;
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    std::unique_ptr<TestSupport::BaseFolderScope> base;
    std::unique_ptr<CFieldBackdrop> backdrop;
    std::vector<std::unique_ptr<CCardSprite>> sprites;
    std::vector<std::unique_ptr<CCardPile>> piles;
    CSurface screen;

    FullBoard()
    {
        TestSupport::DuelDataWriter(dir.Path()).WriteAll();
        base = std::make_unique<TestSupport::BaseFolderScope>(dir.Path());
        Duel().ClearRecords();
        FieldGeometry::State() = DuelFieldGeometry{};
        screen.Recreate(800, 600, false);
        backdrop = std::make_unique<CFieldBackdrop>();
        for (int side = 0; side < 2; ++side) {
            for (int zone = 0; zone < 5; ++zone)
                Add(1 + zone, Make(side, zone < 3 ? zone : 5 + zone, 0, zone == 1, zone != 4));
            for (int i = 0; i < 6; ++i) {
                DuelHand::Add(side);
                Add(6 + i, Make(side, 11, i, false, side == 0));
            }
            const int codes[] = {12, 13, 14};
            for (int code : codes) {
                piles.push_back(std::make_unique<CCardPile>());
                piles.back()->Init(side, code, code == 14);
                piles.back()->count = 20;
                piles.back()->SetCard(3);
            }
            piles.push_back(std::make_unique<CBanishedPile>());
            piles.back()->Init(side, 15, true);
            piles.back()->count = 3;
        }
    }
    void Add(int32_t card, uint16_t location)
    {
        sprites.push_back(std::make_unique<CCardSprite>(card));
        sprites.back()->SetLocation(location);
        sprites.back()->SnapToPlace();
    }
    void Frame()
    {
        DuelHand::Ease();
        backdrop->Update();
        for (auto& p : piles)
            p->Update();
        for (auto& s : sprites)
            s->Update();
        backdrop->Draw(&screen);
        for (auto& p : piles)
            p->Draw(&screen);
        for (auto& s : sprites)
            s->Draw(&screen);
    }
    // Every sprite sent to the other side mid-flight, face toggled: the rasteriser path.
    void StartTravel()
    {
        for (auto& s : sprites) {
            const uint16_t at = s->GetLocation();
            s->SetLocation(static_cast<uint16_t>((at ^ 1) ^ CardLocation::kFaceBit));
            s->Update();
            s->Update();
        }
    }
};

} // namespace BenchSupport
