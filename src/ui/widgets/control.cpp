#include "ui/widgets/control.h"

CControl::CControl(const WidgetInput& input) : input_(input.mouse, false) {}

CControl::~CControl() = default;

void CControl::SetPosition(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
}

void CControl::GetPosition(int32_t& outX, int32_t& outY) const
{
    outX = x;
    outY = y;
}

void CControl::SetOffset(int32_t newDx, int32_t newDy)
{
    dx = newDx;
    dy = newDy;
}

void CControl::GetOffset(int32_t& outDx, int32_t& outDy) const
{
    outDx = dx;
    outDy = dy;
}

int CControl::Draw(CCanvas* target) { return DrawFirstHook(target) | DrawSecondHook(target); }

void CControl::SetInputSource(const COwnerHolder<CGameMouse>& holder)
{
    OnInputSourceChanging();
    input_.Assign(holder);
}
