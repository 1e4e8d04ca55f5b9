#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "screens/deck/deck_editor.h"

namespace TestSupport {

// The deck editor with its pictures, dialogs, sounds and pointer recorded instead of shown,
// and the swap panel's balance kept as the panel keeps it (a change past 15 either way is
// ignored).
class RecordingDeckEditor : public CDeckEditor {
public:
    struct Flight {
        uint32_t card;
        int32_t fromX, fromY, toX, toY;
        bool operator==(const Flight&) const = default;
    };
    struct Layout {
        int32_t list;
        bool atOnce, fromOldSlots;
        bool operator==(const Layout&) const = default;
    };

    void LayoutList(int32_t list, bool atOnce, bool fromOldSlots) override
    {
        layouts.push_back({list, atOnce, fromOldSlots});
    }
    void LayoutListOrTrunk(int32_t list) override { laidOut.push_back(list); }
    void AddFlyingCard(uint32_t card, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override
    {
        flights.push_back({card, fromX, fromY, toX, toY});
    }
    void CreateSwapPanel() override { ++swapPanels; }
    int32_t SwapPanelBalance() const override { return balance; }
    void SwapPanelIncrease(int32_t n) override
    {
        if (balance + n <= 15)
            balance += n;
    }
    void SwapPanelDecrease(int32_t n) override
    {
        if (balance - n >= -15)
            balance -= n;
    }
    void ScrollTrunkTo(int32_t pos) override
    {
        scrolls.push_back(pos);
        CDeckEditor::ScrollTrunkTo(pos);
    }
    void OpenDialog(int32_t kind) override { dialogKinds.push_back(kind); }
    void PlaySound(SoundHandle handle) override { sounds.push_back(handle); }
    void PointerPosition(int32_t& x, int32_t& y) const override
    {
        x = pointerX;
        y = pointerY;
    }
    void MovePointerTo(int32_t x, int32_t y) override { pointerMoves.push_back({x, y}); }
    void SetCursorShape(int32_t shape) override { cursorShapes.push_back(shape); }

    void ForgetRecords()
    {
        layouts.clear();
        laidOut.clear();
        flights.clear();
        scrolls.clear();
        dialogKinds.clear();
        sounds.clear();
        pointerMoves.clear();
        cursorShapes.clear();
    }

    std::vector<Layout> layouts;
    std::vector<int32_t> laidOut;
    std::vector<Flight> flights;
    int swapPanels = 0;
    int32_t balance = 0;
    std::vector<int32_t> scrolls;
    std::vector<int32_t> dialogKinds;
    std::vector<SoundHandle> sounds;
    int32_t pointerX = 0, pointerY = 0;
    std::vector<std::pair<int32_t, int32_t>> pointerMoves;
    std::vector<int32_t> cursorShapes;
};

} // namespace TestSupport
