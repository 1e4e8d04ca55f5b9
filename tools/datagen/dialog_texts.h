#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

// The dialog texts: what the duel asks and tells, the names of the monster types and
// attributes, the quick messages of a LAN duel, the menus' notices and the lessons' texts.
namespace Datagen {

// One duel text and what the program fills into it: each "s" of `fills` stands for a "%s"
// (a card's name or another text), each "d" for a "%d" (a number), in the text's order.
// `options` is the number of choices the dialog offers as the text's last lines (a choice
// dialog with two or three bars), 0 for every other dialog.
struct DuelText {
    uint32_t id;
    const char* fills;
    int options;
    const char* text;
};

// The duel's texts (ids below 500), ascending.
std::span<const DuelText> DuelTexts();

// Every dialog text id the program reads, ascending.
std::vector<uint32_t> ProgramTextIds();

// Every dialog text of one language; ids the program never reads are empty.
std::map<uint32_t, std::string> DialogTexts(int language);

// The names the type and attribute pickers and the card panel show, by type 1-20 and
// attribute 1-9; empty out of range.
std::string MonsterTypeName(int type);
std::string AttributeName(int attribute);

// Whether a text is only a category word and a number (the filler of unwritten texts).
bool IsBareCategoryText(const std::string& text);

} // namespace Datagen
