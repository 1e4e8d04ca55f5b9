#pragma once
// The whole board a whole-card row can read, pictured before the card's effect and after it,
// and again each time the turn goes on (the end of the turn, the opponent's next turn, the
// player's own next turn). A row's check says what it expects to change by reading it through
// the fixture's readers (Life, Hand, IdAt, Atk, MenuOffer, ...); any other change fails the row,
// so a consequence the card's words leave out cannot pass silently.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/effect_scenario.h"

namespace Catalogue {

// What of the board a reader reads.
enum class Field : uint8_t {
    Life,
    Hand,
    Deck,
    Extra, // the extra deck
    Graveyard,
    Banished,
    Card,   // a zone's card, its face and its position
    Stats,  // a monster zone's ATK and DEF
    Offers, // whether the action menu offers the use of a zone's card, a hand card or a pile of side 0
};
inline constexpr int kAllZones = -1;

// Marks a field of a side (and zone, 0-10, or kAllZones) as read by the row: its change is
// expected. The fixture's readers call it; a row names a change it reads some other way with it.
void Seen(Field field, int side, int zone = kAllZones);

// The times the turn goes on after the effect, at which a row may expect more changes.
enum class Later : uint8_t {
    EndOfTurn,    // the end phase of the turn it was used in has run and the turn has passed
    NextTurn,     // the other side's next turn, up to the end of its standby phase
    YourNextTurn, // the same side's next turn, up to the end of its standby phase
};
const char* NameOf(Later when);
// A row's check at a later time: reads what it expects to have changed since the last picture.
using LaterCheck = std::function<void(Later)>;

struct BoardPicture {
    struct Zone {
        uint16_t id = 0;
        bool faceUp = false;
        bool defence = false;
        int atk = 0;
        int def = 0;
        uint16_t offers = 0;
    };
    struct Side {
        int life = 0;
        int hand = 0;
        int deck = 0;
        int extra = 0;
        int graveyard = 0;
        int banished = 0;
        Zone zones[11];
        // The ids in the hand and piles 12-15, in pile order.
        std::vector<uint16_t> piles[5];
        // Side 0 only: the offers of each card of the hand (id, offers), sorted; those of the piles.
        std::vector<std::pair<uint16_t, uint16_t>> handOffers;
        uint16_t pileOffers[4] = {};
    };
    Side sides[2];
};

// The board as the rules read it now; offers as side 0's main phase 1 would make them.
BoardPicture ReadBoard();

// The changes from one picture to the next that nobody marked as seen, one line each; the card
// under test (own, 0 for none) coming and going is left out: its runner checks where it ends.
std::vector<std::string> UnexpectedChanges(const BoardPicture& before, const BoardPicture& after, uint16_t own = 0);

// The engine runs a phase routine of a side's turn from its first step, as a turn does, the
// state checks before each step; false when it did not settle.
bool RunPhase(TestSupport::EffectScenario& s, int side, int turnPhase, int enginePhase, int (*routine)());
// The change of turn, run until it has handed the turn over and never again after.
int TurnChangeUntilHandedOver();
// The side's turn ends: its end phase, then the change of turn.
bool EndTheTurn(TestSupport::EffectScenario& s, int side);
// The side's turn starts and runs to the end of its standby phase.
bool StartTheTurn(TestSupport::EffectScenario& s, int side);

// The card a board sets to answer: the first effect card it puts in a spell and trap zone, or
// failing that on the field; 0 when there is none.
uint16_t AnsweringCard(const TestSupport::ScenarioSetup& setup);

class BoardWatch {
public:
    // Pictures the board as it stands: the row's set-up, before the card (0 for none) is used.
    explicit BoardWatch(uint16_t card);
    ~BoardWatch();
    BoardWatch(const BoardWatch&) = delete;
    BoardWatch& operator=(const BoardWatch&) = delete;

    // Forgets the reads made so far: call right before the row's check.
    void StartReading() { ForgetReads(); }
    static void ForgetReads();
    // After the row's check: every change since the last picture that the check did not read
    // fails the row. Pictures the board again.
    void Compare(const char* when);
    // The turn goes on from where the row left it, through the times of Later; at each, the
    // row's later check (if any) reads what it expects and the board is compared again. The
    // draw of each new turn is expected.
    void FollowTheTurn(TestSupport::EffectScenario& s, const LaterCheck& later);

private:
    BoardPicture last_;
    uint16_t own_;
};

} // namespace Catalogue
