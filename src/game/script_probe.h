#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CGame;

// What a test script may look at in the running game, read only: the scene, the open dialogs
// and where their buttons are. Nothing here changes the game.
namespace ScriptProbe {

struct Point {
    int32_t x = 0, y = 0;
};

struct Dialog {
    // The dialog's class name, as "CQuestionDialog": scripts wait for a dialog by it.
    std::string kind;
    int32_t state = 0;
    // The centres of its buttons in focus order.
    std::vector<Point> buttons;
};

struct State {
    int32_t scene = -1;
    // Players in the LAN session: 2 while both are in.
    int32_t lanPlayers = 0;
    // The dialogs that are opening or open, oldest first.
    std::vector<Dialog> dialogs;
    // The newest dialog's kind, "none" without one.
    std::string DialogKind() const;
};

State Read(CGame& game);

// The centre of entry E of the layout list L ("data/J/" + L): the entry's number places its
// picture's top-left corner (x * 1000 + y), as image buttons and menus read it. False when the
// list or its picture does not load.
bool EntryCentre(const std::string& list, int32_t entry, Point& centre);

} // namespace ScriptProbe
