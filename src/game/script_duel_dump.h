#pragma once
#include <string>

class CGame;

// A test hook, never a game feature: what a script's "dump" writes at the end of a duel, so that
// a test can compare the two machines of a LAN duel. One "key value..." line each: the scene;
// whether the duel was a LAN duel, the local side, the peer-left bit and the result (1 win, 2
// loss, 3 draw, this side's view); a digest of each side's board by side number (the sides are
// the same on both machines; the attack masks, which only the turn player's machine works out,
// are left out); the turn counter; the save's statistics, streak and last outcome; then
// "commands N" and the duel record's N commands, "code a b c" in hexadecimal.
namespace ScriptDuelDump {
std::string Text(CGame& game);
} // namespace ScriptDuelDump
