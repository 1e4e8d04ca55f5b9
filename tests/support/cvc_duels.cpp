#include "support/cvc_duels.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "duel/rules/state/card_db.h"
#include "duel/rules/state/rules_utils.h"

namespace TestSupport {

namespace {

// The duel set-up kind of a duel between two computers: both computer bits set at Init.
constexpr int kSetupComputers = 7;

constexpr int kPlainCount = 100;
constexpr uint16_t kFirstPlainId = 1600;

enum class Kind : uint8_t { Vanilla, Effect, Flip, Fusion, Spell, Trap };
struct CardKind {
    uint16_t id;
    Kind kind;
    int magicKind = 0;
};

// Stats that vary with the id, so that monsters win and lose battles against each other.
uint32_t MonsterOf(uint16_t id, int frame, int level = 0)
{
    const int lv = level ? level : 1 + id % 4 + (id % 9 == 0 ? 3 : 0);
    const int atk = 500 + static_cast<int>(id * 37 % 21) * 100;
    const int def = 400 + static_cast<int>(id * 53 % 19) * 100;
    return MonsterProp(1 + id % 20, lv, 1 + id % 6, atk, def, frame);
}

// Every card these duels use. The kinds are this harness's choice: a spell where a table
// activates the card in the main phase, a trap where it answers, a monster where its effect
// is a monster's; equips, fields, continuous cards, quick spells and counter traps take the
// magic kinds the rules read (4, 2, 3, 5, 1).
std::vector<CardKind> AllCards()
{
    std::vector<CardKind> out;
    auto add = [&out](Kind kind, std::initializer_list<int> ids, int magicKind = 0) {
        for (int id : ids)
            out.push_back({static_cast<uint16_t>(id), kind, magicKind});
    };
    // The starter deck.
    add(Kind::Vanilla, {528, 722, 531, 1409, 77, 760, 800, 1503, 1502, 63, 3, 1339, 1345, 808, 1523, 1115, 47, 573});
    add(Kind::Fusion, {812});
    add(Kind::Spell, {671, 1008, 1027, 1003, 1023, 1080});
    add(Kind::Spell, {1079}, 5);
    add(Kind::Spell, {1429, 1344}, 3);
    add(Kind::Trap, {1203, 1425, 969, 1095, 1214, 1147});
    add(Kind::Trap, {1029}, 1);
    // Flip monsters and the monsters the computer flips, turns or activates.
    add(Kind::Flip, {83, 223, 500, 540, 601, 640, 561, 762, 585, 1521, 590, 1106, 1163, 1255, 1338});
    add(Kind::Effect, {94, 119, 15, 81, 390, 428, 511, 730, 742, 1334, 1510, 1432, 1433, 1444, 1112, 845, 419, 685});
    add(Kind::Effect, {378, 1350, 1514, 1515, 1520, 726, 727, 766});
    // Main-phase spells.
    add(Kind::Spell, {1312, 1061, 1009, 1004, 1545, 1157, 1158, 337,  338,  339,  340,  341,  1006, 1315, 346,
                      345,  344,  342,  343,  1007, 1070, 1071, 1077, 1081, 1024, 1177, 657,  1010, 1065, 968,
                      1040, 349,  335,  336,  652,  655,  659,  661,  662,  663,  1036, 1037, 1220, 1451, 1059,
                      1001, 1213, 1160, 1159, 1091, 1034, 958,  1043, 967,  1221, 1205, 1539, 1067, 1314, 424});
    add(Kind::Spell, {329, 330, 331, 1069, 1125, 1547}, 2);
    add(Kind::Spell, {300, 301, 302, 303, 304, 305, 310, 311, 656, 651, 653, 1058, 1060, 1046, 1047}, 4);
    add(Kind::Spell, {1421, 347, 1230, 1063, 1320, 1311, 1538, 1352, 1427, 1426, 1417, 954, 1078, 1054}, 3);
    add(Kind::Spell, {1180}, 5);
    // Response and chain cards.
    add(Kind::Trap, {990,  1317, 1529, 1055, 1056, 1424, 1099, 960,  1214, 1098, 348,  1323, 1245, 1902, 945,
                     650,  1204, 1015, 1075, 1415, 1016, 1076, 1082, 1534, 370,  371,  372,  680,  681,  1002,
                     1140, 1304, 1141, 1142, 1325, 1134, 1135, 950,  1301, 1179, 1094, 1045, 1151, 1303, 1423,
                     1528, 1305, 1152, 1306, 660,  1038, 1302, 964,  1145, 1447, 1090, 1418, 1527, 1097, 1146,
                     1536, 1533, 939,  1032, 1092, 1150, 1178, 1005, 1532, 1019, 1022, 1021, 1062, 689});
    add(Kind::Trap, {1154, 1033, 1525, 1321, 1531}, 1);
    return out;
}

uint32_t PropOf(const CardKind& c)
{
    switch (c.kind) {
    case Kind::Vanilla: return MonsterOf(c.id, 0);
    case Kind::Effect: return MonsterOf(c.id, 1);
    case Kind::Flip: return MonsterOf(c.id, 1, 1 + c.id % 4);
    case Kind::Fusion: return MonsterOf(c.id, 2, 7);
    case Kind::Spell: return SpellProp(c.magicKind);
    case Kind::Trap: return TrapProp(c.magicKind);
    }
    return 0;
}

// The decks' effect cards, besides the plain monsters that fill each deck to 30.
constexpr uint16_t kOpeners[] = {345, 344, 342, 343,  1007, 1070, 1071, 1077, 1081, 1010, 1065, 968,
                                 300, 301, 329, 1008, 671,  1004, 1009, 424,  1312, 1061, 1024, 1091};
constexpr uint16_t kResponses[] = {1203, 1204, 1015, 1016, 1214, 960,  990,  1317, 1098, 1029, 1033, 1154,
                                   1079, 1094, 370,  1134, 1301, 1179, 1147, 1145, 1321, 1525, 1447, 1090};
constexpr uint16_t kMonsters[] = {83, 223, 500, 540, 601, 640, 561, 762,  585, 1521, 590,  1106,
                                  94, 119, 15,  81,  390, 428, 730, 1334, 845, 419,  1520, 378};

} // namespace

CvcCards::CvcCards()
{
    content_ = CardDbContent::Default();
    for (uint16_t& id : content_.ids)
        id = 0;
    uint16_t index = 1;
    for (const CardKind& c : AllCards()) {
        if (IndexOf(c.id) != 0)
            continue; // named twice: the first kind stands
        content_.SetCard(index++, c.id, PropOf(c));
    }
    for (int n = 0; n < kPlainCount; ++n) {
        const uint16_t id = static_cast<uint16_t>(kFirstPlainId + n);
        content_.SetCard(index++, id, MonsterOf(id, 0, n % 10 == 9 ? 5 + n % 3 : 1 + n % 4));
    }
    files_ = std::make_unique<MemoryCardFiles>(WriteCardDbFiles(content_, 1));
    EXPECT_EQ(CardDb::Load(1), 0);
}

CvcCards::~CvcCards() { CardDb::Unload(); }

uint16_t CvcCards::IndexOf(uint16_t id) const
{
    for (size_t i = 1; i < content_.ids.size(); ++i)
        if (content_.ids[i] == id)
            return static_cast<uint16_t>(i);
    return 0;
}

uint16_t CvcCards::Plain(int n) const { return IndexOf(static_cast<uint16_t>(kFirstPlainId + n % kPlainCount)); }

const char* CvcDeckName(CvcDeck deck)
{
    switch (deck) {
    case CvcDeck::Starter: return "starter";
    case CvcDeck::Openers: return "openers";
    case CvcDeck::Responses: return "responses";
    case CvcDeck::Monsters: return "monsters";
    }
    return "?";
}

DeckList MakeCvcDeck(const CvcCards& cards, CvcDeck deck)
{
    DeckList d{};
    auto add = [&](uint16_t index) {
        EXPECT_NE(index, 0) << "a deck card the database does not hold";
        if (index != 0 && d.mainCount < 80)
            d.main[d.mainCount++] = index;
    };
    auto addEffects = [&](const uint16_t* ids, size_t n, int plainOffset) {
        for (size_t i = 0; i < n; ++i) {
            add(cards.IndexOf(ids[i]));
            if (i % 4 == 3)
                add(cards.Plain(plainOffset + static_cast<int>(i)));
        }
        for (int n2 = 0; d.mainCount < 30; ++n2)
            add(cards.Plain(plainOffset + 40 + n2));
    };
    switch (deck) {
    case CvcDeck::Starter:
        for (int i = 1; i <= kStarterMainDeck[0]; ++i)
            add(cards.IndexOf(kStarterMainDeck[i]));
        for (int i = 1; i <= kStarterExtraDeck[0]; ++i)
            d.extra[d.extraCount++] = cards.IndexOf(kStarterExtraDeck[i]);
        break;
    case CvcDeck::Openers: addEffects(kOpeners, std::size(kOpeners), 0); break;
    case CvcDeck::Responses: addEffects(kResponses, std::size(kResponses), 20); break;
    case CvcDeck::Monsters: addEffects(kMonsters, std::size(kMonsters), 40); break;
    }
    return d;
}

CvcSetup CvcSetupOf(const CvcCase& c)
{
    CvcSetup s;
    s.seed = c.seed;
    s.firstPlayer = c.seed & 1;
    s.decks[0] = c.first;
    s.decks[1] = c.second;
    return s;
}

HeadlessDuelRunner::Setup CvcRunnerSetup(const CvcSetup& setup)
{
    HeadlessDuelRunner::Setup s;
    s.localSide = 0;
    s.firstPlayer = setup.firstPlayer;
    s.seed = setup.seed;
    s.keepComputer = true;
    s.turnCap = setup.turnCap;
    s.turnFrameCap = setup.turnFrameCap;
    return s;
}

HeadlessDuelRunner::Outcome RunCvcDuel(const CvcCards& cards, SaveLinkStub& save, const CvcSetup& setup)
{
    save.decks[0] = MakeCvcDeck(cards, setup.decks[0]);
    save.decks[1] = MakeCvcDeck(cards, setup.decks[1]);
    const int kind = save.setupKind;
    save.setupKind = kSetupComputers;
    HeadlessDuelRunner runner(setup.holdFrames);
    HeadlessDuelRunner::Outcome out = runner.RunDuel(CvcRunnerSetup(setup));
    save.setupKind = kind;
    return out;
}

} // namespace TestSupport
