#pragma once
#include <cstdint>

#include "app/game_mouse.h"
#include "core/owner_holder.h"

// What the controls and the image buttons share: a position, a drawing offset added to it when
// drawing only, and the mouse they read, held as a reference in the game's ring of holders.
class CWidgetPlacement {
public:
    CWidgetPlacement() = default;
    virtual ~CWidgetPlacement() { input_.Release(); }
    CWidgetPlacement(const CWidgetPlacement&) = delete;
    CWidgetPlacement& operator=(const CWidgetPlacement&) = delete;

    virtual void SetPosition(int32_t newX, int32_t newY)
    {
        x = newX;
        y = newY;
    }
    virtual void GetPosition(int32_t& outX, int32_t& outY) const
    {
        outX = x;
        outY = y;
    }
    virtual void SetOffset(int32_t newDx, int32_t newDy)
    {
        dx = newDx;
        dy = newDy;
    }
    virtual void GetOffset(int32_t& outDx, int32_t& outDy) const
    {
        outDx = dx;
        outDy = dy;
    }
    // Calls the notification, then lets go of the present mouse and shares the given holder's.
    virtual void SetInputSource(const COwnerHolder<CGameMouse>& holder)
    {
        OnInputSourceChanging();
        input_.Assign(holder);
    }
    virtual COwnerHolder<CGameMouse> GetInputSource() { return input_; }
    // Called before the mouse changes.
    virtual void OnInputSourceChanging() {}

    CGameMouse* Mouse() const { return input_.Get(); }

    int32_t x = 0, y = 0;
    int32_t dx = 0, dy = 0;

private:
    COwnerHolder<CGameMouse> input_;
};
