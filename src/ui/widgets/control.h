#pragma once
#include <cstdint>

#include "ui/widgets/widget_input.h"
#include "ui/widgets/widget_placement.h"

class CCanvas;

// The base of the mouse widgets that are not tasks of their own (their owner updates and
// draws them): a position, a drawing offset and the mouse they read.
class CControl : public CWidgetPlacement {
public:
    // The mouse is referenced, never owned.
    explicit CControl(const WidgetInput& input);
    ~CControl() override;

    // The OR of the two drawing hooks.
    virtual int Draw(CCanvas* target);
    virtual int DrawFirstHook(CCanvas* target) { return 0; }
    virtual int DrawSecondHook(CCanvas* target) { return 0; }
};
