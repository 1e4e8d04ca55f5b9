#pragma once

class CGameMouse;
class CActionMap;
class CCursorLayer;

// What the mouse-and-keyboard widgets read: the game's polled mouse, its action map and the
// cursor layer that glides the pointer when the keyboard moves the focus. The game root fills
// one and hands it to the screens; each may be null (a widget without a mouse sees no pointer,
// without an action map no keys, without a cursor layer the pointer is not moved).
struct WidgetInput {
    CGameMouse* mouse = nullptr;
    CActionMap* actions = nullptr;
    CCursorLayer* cursor = nullptr;
};
