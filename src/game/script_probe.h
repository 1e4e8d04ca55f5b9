#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CGame;
class CSurface;
class CTask;

// What a test script may look at in the running game, read only: the scene, the open dialogs,
// where their buttons are and what they say, and the hosts the LAN connect screen lists.
// Nothing here changes the game.
namespace ScriptProbe {

struct Point {
    int32_t x = 0, y = 0;
};

// What one shown part says to the player: its words as drawn, or, where the words are in a
// picture, how many of the picture's pixels stand out from its face (a word or a mark drawn
// on it); a blank face has none.
struct Label {
    std::string words;
    // -1 when no picture carries it (the words do).
    int32_t ink = -1;
};

struct Dialog {
    // The dialog's class name, as "CQuestionDialog": scripts wait for a dialog by it.
    std::string kind;
    int32_t state = 0;
    // The centres of its buttons in focus order.
    std::vector<Point> buttons;
    // Read only when asked for (Read's withWords): the message, and each button's label in
    // the order of buttons.
    Label text;
    std::vector<Label> labels;
    // A list of cards (the selection window) has no message: its labels are the rows it shows,
    // its buttons their cards. How many cards it lists, -1 for a dialog that is no list, and
    // whether the player must pick (such a list, empty, would hold the player for good).
    int32_t listed = -1;
    bool mustPick = false;
    // A look at a pile: how many cards the pile holds (-1 for other lists).
    int32_t pileHolds = -1;
};

// The action cursor over a card or pile of the duel: the choices it offers there, each with
// what its cursor picture says beyond the plain pointer.
struct ActionCursor {
    struct Choice {
        std::string name;
        Label label;
        // The choice keeps the plain pointer (a pile's list opens on a click): no label.
        bool plainPointer = false;
    };
    // Where the pointer is ("hand", "monster", "deck", ...); empty while nothing is offered.
    std::string place;
    // The choice the cursor shows now.
    std::string shown;
    std::vector<Choice> choices;
};

struct State {
    int32_t scene = -1;
    // Players in the LAN session: 2 while both are in.
    int32_t lanPlayers = 0;
    // The dialogs that are opening or open, oldest first.
    std::vector<Dialog> dialogs;
    // The LAN connect screen's host list, a row a host, while it shows (withWords only).
    bool hostList = false;
    std::vector<std::string> hostRows;
    // While the duel offers the player actions (withWords only).
    ActionCursor actionCursor;
    // The newest dialog's kind, "none" without one.
    std::string DialogKind() const;
};

// The menus' dialogs are known here; the screens above this layer install readers for their
// own. A dialog reader describes a task it knows and shows (true), words too when asked; a
// scene reader adds what the current scene lists.
using DialogReader = bool (*)(const CTask& task, bool withWords, Dialog& dialog);
using SceneReader = void (*)(CGame& game, State& state);
void InstallReaders(DialogReader dialogs, SceneReader scenes);

// Reading the words costs a look at every picture: the frame log, read each frame, leaves them.
State Read(CGame& game, bool withWords = false);

// The pixels of the picture's middle that stand out from its commonest colour there (its face),
// the colour of its top-left pixel (its key) left out; 0 without a picture.
int32_t Ink(CSurface* picture);
// The ink that a cursor picture adds to the plain pointer: the pixels where it differs from the
// plain one laid on the same hot spot, measured as Ink measures a picture; 0 when it adds
// nothing, or only a blank box.
int32_t InkBeyond(CSurface* picture, Point hotSpot, CSurface* plain, Point plainHotSpot);
// A marked-up text as the player reads it: its lines ("<BR>" and line feeds), tags removed,
// blanks squeezed, empty lines kept.
std::vector<std::string> PlainLines(const std::string& marked);

// The centre of entry E of the layout list L ("data/J/" + L): the entry's number places its
// picture's top-left corner (x * 1000 + y), as image buttons and menus read it. False when the
// list or its picture does not load.
bool EntryCentre(const std::string& list, int32_t entry, Point& centre);

} // namespace ScriptProbe
