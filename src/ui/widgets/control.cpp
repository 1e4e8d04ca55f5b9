#include "ui/widgets/control.h"

CControl::CControl(const WidgetInput& input) { SetInputSource(COwnerHolder<CGameMouse>(input.mouse, false)); }

CControl::~CControl() = default;

int CControl::Draw(CCanvas* target) { return DrawFirstHook(target) | DrawSecondHook(target); }
