#pragma once
#include <cstdint>

#include "app/game_mouse.h"
#include "core/owner_holder.h"
#include "ui/widgets/widget_input.h"

class CCanvas;

// The base of the mouse widgets that are not tasks of their own (their owner updates and
// draws them): a position, a drawing offset and the mouse they read.
class CControl {
public:
    // The mouse is referenced, never owned.
    explicit CControl(const WidgetInput& input);
    virtual ~CControl();
    CControl(const CControl&) = delete;
    CControl& operator=(const CControl&) = delete;

    virtual void SetPosition(int32_t newX, int32_t newY);
    virtual void GetPosition(int32_t& outX, int32_t& outY) const;
    virtual void SetOffset(int32_t newDx, int32_t newDy);
    virtual void GetOffset(int32_t& outDx, int32_t& outDy) const;
    // The OR of the two drawing hooks.
    virtual int Draw(CCanvas* target);
    virtual int DrawFirstHook(CCanvas* target) { return 0; }
    virtual int DrawSecondHook(CCanvas* target) { return 0; }
    // Lets go of the present mouse and shares the given holder's.
    virtual void SetInputSource(const COwnerHolder<CGameMouse>& holder);
    virtual COwnerHolder<CGameMouse> GetInputSource() { return input_; }
    // Called before the mouse changes.
    virtual void OnInputSourceChanging() {}

    CGameMouse* Mouse() const { return input_.Get(); }

    int32_t x = 0, dx = 0, y = 0, dy = 0;

private:
    COwnerHolder<CGameMouse> input_;
};
