#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "duel/rules/state/duel_state.h"
#include "support/card_db_writer.h"
#include "support/rules_stand_ins.h"

// Rule tests name cards by their ids: "card 1099 equipped to a 1550-ATK monster". The
// database below gives every id a test names a CardIndex and valid properties, and loads
// itself again after each change so that the rules see the cards at once. Ids that no test
// names do not exist in it.
namespace TestSupport {

struct MonsterSpec {
    int atk = 1000;
    int def = 1000;
    int type = 1;
    int attribute = 1;
    int level = 4;
    int frame = 0;
};

class SyntheticCards {
public:
    explicit SyntheticCards(int language = 1);

    // The index of the card id, given these properties (naming an id again replaces them).
    uint16_t Monster(uint16_t id, const MonsterSpec& spec = {});
    uint16_t Spell(uint16_t id, int magicKind = 0);
    uint16_t Trap(uint16_t id, int magicKind = 0);
    uint16_t Card(uint16_t id, uint32_t prop);
    // A monster with a fresh id (1600 and up, ids no card rule names).
    uint16_t Plain(const MonsterSpec& spec = {});
    // The index of a named id; 0 when the test has not named it.
    uint16_t IndexOf(uint16_t id) const;
    // Message texts by dialog text id (replacing those given before).
    void Dialogs(std::map<uint32_t, std::string> texts);

private:
    uint16_t IndexFor(uint16_t id);
    void Reload();

    int language_;
    CardDbContent content_;
    MemoryCardFiles files_;
    std::map<uint16_t, uint16_t> indexById_;
    uint16_t nextIndex_ = 1;
    uint16_t nextPlainId_ = 1600;
};

// The kind word of a modifier entry.
constexpr uint16_t ModifierKindWord(int kind, int value = 0, int duration = 0)
{
    return static_cast<uint16_t>((kind & 0xF) | (duration & 0xF) << 4 | (value & 0xFF) << 8);
}

// Puts cards on a duel's board the way the placements do, each with its owner's next uid
// serial, and links them with modifier entries.
class Board {
public:
    explicit Board(DuelState& duel) : duel_(duel) {}

    CardEntry Monster(int side, int zone, uint16_t index, bool faceUp = true, bool defence = false);
    CardEntry SpellTrap(int side, int zone, uint16_t index, bool faceUp = true);
    // A card of an owner at the end of one of a side's piles (11-15; the deck's end is its
    // bottom, the graveyard's its top).
    CardEntry ToPile(int side, int pile, uint16_t index, int owner = -1);
    // An entry in (side, zone)'s list whose source is the card in (srcSide, srcZone).
    void Link(int side, int zone, int srcSide, int srcZone, int kind = 1, int value = 0);
    // A card-valued entry: a CardIndex or an encoded number.
    void CardValue(int side, int zone, uint16_t source, int kind = 3, int value = 0, int duration = 0);

private:
    CardEntry NextEntry(int owner, uint16_t index);

    DuelState& duel_;
    int nextSerial_[2] = {1, 1};
};

} // namespace TestSupport
