#include "datagen/dialog_texts.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "datagen/content.h"

namespace Datagen {

namespace {

// What the duel asks and tells, by the id the rules show it under. A "\n" starts a new line;
// a choice dialog's bars lie over its last lines, one choice each, in the order of the answers
// the rules read (the first line answers 0).
constexpr DuelText kDuelTexts[] = {
    // Summons and their tributes.
    {1, "", 0, "Summoning this monster needs one tribute. Choose the monster to tribute?"},
    {2, "", 0, "Summoning this monster needs two tributes. Choose the monsters to tribute?"},
    {4, "", 0, "Choose the second monster to tribute."},
    {6, "", 0, "Do you want to surrender this duel?"},
    // A card activated: whether to answer it with a card of one's own.
    {7, "s", 0, "The effect of the monster %s was activated. Answer it with a card?"},
    {8, "s", 0, "%s was activated. Answer it with a card?"},
    // Questions and prompts of the card effects.
    {11, "", 0, "Use the effect of this card?"},
    {13, "s", 0, "Use the effect on %s?"},
    {14, "s", 0, "Use the effect of %s?"},
    {15, "", 0, "Choose another monster of yours for the attack to target."},
    {17, "", 0, "Choose a monster to send to the graveyard."},
    {19, "s", 0, "Choose a face-up monster for the effect of %s."},
    {20, "", 0, "Choose a spell card in your hand to discard."},
    {21, "", 0, "There is no card in your deck that can be chosen."},
    {22, "", 0, "Choose a card in your deck to add to your hand."},
    {23, "s", 0, "Use the effect of %s?"},
    {24, "s", 0, "Pay 500 life points to use %s?"},
    {25, "", 0, "Choose a monster to special summon."},
    {26, "", 0, "Choose a monster in your extra deck to special summon."},
    {27, "", 0, "Choose a card in your extra deck to send to the graveyard."},
    {28, "s", 0, "Add another %s from your deck to your hand?"},
    {29, "", 0, "Pay 2000 life points to use this effect?"},
    {30, "", 0, "Use the effect on a card in your hand?"},
    {31, "", 0, "Choose a card in your hand."},
    {32, "", 0, "Choose a card from the list."},
    {35, "", 0, "Choose another monster from your hand?"},
    {36, "s", 0, "Choose a %s monster in your hand."},
    {39, "", 0, "The effect of the card is applied."},
    {40, "", 0, "Discard another card from your hand?"},
    {41, "", 0, "Discard a card from your hand."},
    {43, "", 0, "Choose five cards of your deck to put on top."},
    {45, "", 0, "Set a spell or trap card from your hand?"},
    {46, "", 0, "Choose a card in your hand."},
    {47, "", 0, "Use the effect of this card?"},
    {48, "", 0, "Choose a monster in your deck to special summon."},
    {49, "", 0, "Add a card from your deck to your hand?"},
    {50, "", 0, "Add a card from your deck to your hand?"},
    {51, "", 0, "Choose the card to add to your hand."},
    {52, "s", 0, "Special summon another %s from your deck?"},
    {53, "s", 0, "Special summon another %s from your deck?"},
    {55, "", 0, "Choose cards from the list."},
    {56, "", 0, "Call the coin toss: heads or tails?"},
    {57, "ss", 0, "Use the effect of %s and %s?"},
    {60, "", 0, "Choose a card in your deck to add to your hand."},
    {65, "s", 0, "Add %s from your deck to your hand?"},
    {66, "s", 0, "Use the effect of %s?"},
    {67, "s", 0, "Choose a face-up monster to equip with %s."},
    {68, "", 0, "Choose the target of the effect."},
    {71, "s", 0, "Add %s from your deck to your hand?"},
    {72, "s", 0, "Pay 1000 life points to use %s?"},
    {73, "", 0,
     "Choose a monster in your hand, then two spell or trap cards. Your opponent takes one of the three without "
     "looking."},
    {75, "d", 0, "Choose %d spell or trap cards in your hand."},
    {76, "", 0, "Choose a card in your graveyard to return to your hand."},
    {77, "", 0, "Choose a card in your graveyard to return to your hand."},
    {78, "", 0, "Choose a card in your graveyard to return to your hand."},
    {79, "", 0, "Use the effect of this card?"},
    {80, "", 0, "Choose monsters on your side of the field."},
    {86, "", 0, "Choose cards from the list."},
    {87, "", 0, "Choose the target of the effect."},
    {88, "", 0, "Choose two cards from the list."},
    {89, "", 0, "Special summon the monsters from your graveyard?"},
    {90, "", 0, "Choose up to three cards from the list."},
    {91, "", 0, "Choose a card from the list."},
    {92, "", 0, "Choose the two fusion materials."},
    {93, "", 0, "Choose the three fusion materials."},
    {94, "", 0, "Choose a card from the list."},
    // The prompts shown while the player points at the targets of a card.
    {95, "", 0, "Choose the target of the effect."},
    {97, "", 0, "Choose the target of the effect."},
    {98, "", 0, "Choose one of your opponent's face-up monsters."},
    {99, "", 0, "Choose the target of the effect."},
    {100, "", 0, "Choose the target of the effect."},
    {101, "", 0, "Choose a face-up monster to equip."},
    {102, "", 0, "Choose the target of the effect."},
    {103, "", 2, "Which player?\nYou\nYour opponent"},
    {105, "", 0, "Choose the first monster."},
    {106, "", 0, "Choose the second monster."},
    {107, "", 0, "Choose the target of the effect."},
    {108, "s", 0, "Choose a %s monster as the target."},
    {109, "", 0, "Choose a monster on the field."},
    {110, "", 0, "Choose the target of the effect."},
    {111, "", 0, "Choose the target of the effect."},
    {112, "", 0, "Choose the target of the effect."},
    {113, "d", 0, "Choose %d face-down spell or trap cards."},
    {114, "s", 0, "Summon %s without tributes?"},
    {115, "", 0, "Choose a monster as the target?"},
    {117, "", 0, "Choose a second monster as well?"},
    {118, "", 0, "Choose the target of the effect."},
    {119, "", 0, "Choose the target of the effect."},
    {120, "", 0, "Choose the target of the effect."},
    {121, "", 0, "Choose one of your face-up monsters."},
    {122, "", 0, "Choose the target of the effect."},
    {123, "", 0, "Choose the target of the effect."},
    {124, "", 0, "Choose the target of the effect."},
    {125, "", 0, "Choose the target of the effect."},
    {126, "", 0, "Choose the target of the effect."},
    {127, "", 2, "Choose the effect to use.\nThe first effect\nThe second effect"},
    {128, "", 0, "Choose the target of the effect."},
    {129, "", 0, "Choose the target of the effect."},
    {130, "", 0, "Choose the first of your monsters."},
    {131, "", 0, "Choose the second of your monsters."},
    {132, "", 0, "Choose one of your opponent's monsters."},
    {133, "", 0, "Choose the target of the effect."},
    {134, "", 0, "Choose the target of the effect."},
    {135, "", 0, "Choose the target of the effect."},
    {136, "", 0, "Choose the target of the effect."},
    {137, "", 0, "Choose the target of the effect."},
    {138, "s", 0, "Choose a new target for %s."},
    {139, "", 0, "Choose the equip card to move."},
    {140, "s", 0, "Choose the monster that %s moves to."},
    {141, "", 0, "Choose the target of the effect."},
    {142, "", 0, "Choose the target of the effect."},
    {143, "", 0, "Choose the target of the effect."},
    {144, "", 0, "Choose the target of the effect."},
    {145, "", 0, "Name a card."},
    {146, "", 0, "Choose the first face-up monster."},
    {147, "", 0, "Choose the second face-up monster."},
    {148, "", 0, "Choose one of your opponent's monsters."},
    {149, "", 0, "Choose one of your monsters."},
    {150, "", 0, "Choose the target of the effect."},
    {151, "ss", 0, "Choose %s or a %s monster."},
    {152, "s", 0, "Choose a face-up %s monster."},
    {153, "s", 0, "Choose a monster equipped with %s."},
    {154, "", 0, "Choose a monster to send to the graveyard."},
    {155, "d", 0, "Choose %d free monster zones."},
    {156, "", 0, "The effect of the card will apply in the end phase."},
    {157, "", 0, "Choose the target of the effect."},
    {158, "", 0, "Choose the target of the effect."},
    {161, "d", 0, "Choose %d spell or trap cards."},
    {162, "", 0, "The effect of the card now applies."},
    {163, "", 0, "Choose the target of the effect."},
    {164, "", 0, "Choose the monsters to banish."},
    {166, "", 0, "Choose the target of the effect."},
    {167, "", 0, "Choose the target of the effect."},
    {168, "", 0, "Choose the target of the effect."},
    // The answers a card may give: what happened that it could answer.
    {175, "", 0, "You set a monster."},
    {176, "", 0, "Your opponent set a monster."},
    {177, "s", 0, "%s is under attack."},
    {178, "", 0, "A monster changed its battle position."},
    {179, "", 0, "A monster was turned face up."},
    {180, "", 0, "A card was turned face up."},
    {182, "", 0, "You declared an attack."},
    {183, "", 0, "Your opponent declared an attack."},
    {184, "", 0, "A monster was destroyed in battle."},
    {185, "", 0, "You took battle damage."},
    {186, "", 0, "Your opponent took battle damage."},
    {189, "", 0, "You took damage from an effect."},
    {190, "", 0, "Your opponent took damage from an effect."},
    {193, "", 0, "A card left the hand."},
    {194, "", 0, "A card was sent to the graveyard."},
    {195, "", 0, "A card was banished."},
    {196, "", 0, "A card was equipped to a monster."},
    {197, "", 0, "You drew a card."},
    {198, "", 0, "Your opponent drew a card."},
    {199, "", 0, "A card returned to the hand."},
    {200, "", 0, "Cards were sent from a deck to the graveyard."},
    {201, "", 0, "You discarded a card."},
    {202, "", 0, "Your opponent discarded a card."},
    // The summon procedures and the ritual.
    {207, "", 0,
     "Choose the monsters to tribute: their levels must add up to the ritual's level or more, each of them needed to "
     "reach it."},
    {208, "s", 0, "Return %s from your graveyard to your hand?"},
    {209, "ss", 0, "To summon %s, tribute a %s."},
    {210, "s", 0, "Tribute %s."},
    {211, "s", 0, "Tribute %s."},
    {214, "ds", 0, "Banish %d of your %s monsters on the field."},
    {215, "ds", 0, "Banish %d %s monsters from your graveyard."},
    {216, "ds", 0, "Banish %d of your %s monsters on the field."},
    {217, "ds", 0, "Banish %d %s monster from your graveyard."},
    {218, "ss", 0, "Tribute %s or %s."},
    // The battle phase and the end of the turn.
    {220, "", 3, "End this battle phase?\nStart another battle phase\nGo to main phase 2\nKeep battling"},
    {221, "", 3, "End the battle phase?\nGo to main phase 2\nEnd the turn\nKeep battling"},
    {223, "", 0, "Attack your opponent directly?"},
    {224, "", 0, "Choose a monster to send to the graveyard for the attack."},
    {226, "s", 0, "Use the effect of %s?"},
    {227, "s", 0, "Use the effect of %s?"},
    {228, "s", 0, "Pay 500 life points to use %s?"},
    {229, "", 3, "Your monsters can still attack.\nGo to the battle phase\nEnd the turn\nKeep playing"},
    {230, "", 0, "End your turn?"},
    {232, "sd", 0, "Keep %s? It costs %d life points."},
    {233, "s", 0, "Keep %s? It costs a monster sent to the graveyard."},
    {235, "", 0, "Choose the cards to discard from your hand."},
    {236, "", 0, "Choose a monster on the field."},
    {237, "", 0, "Choose a card in your hand."},
    {239, "", 0, "Choose a card in your deck."},
    {240, "", 0, "Choose a card from the list."},
    {241, "", 0, "Declare a monster type."},
    {242, "", 0, "Declare an attribute."},
    {244, "", 0, "Choose a card in your opponent's hand."},
    {245, "", 0, "Look at the cards of your deck."},
    {246, "", 0, "Choose one of the cards."},
    {247, "", 0, "Choose the battle position of the monster."},
    {249, "", 0, "These are the cards of your opponent's deck."},
    {250, "s", 0, "Use the effect of %s?"},
    {251, "", 0, "The end phase begins."},
    {252, "", 0, "You normal summoned a monster."},
    {253, "", 0, "Your opponent normal summoned a monster."},
    {254, "", 0, "You flip summoned a monster."},
    {255, "", 0, "Your opponent flip summoned a monster."},
    {256, "", 0, "You special summoned a monster."},
    {257, "", 0, "Your opponent special summoned a monster."},
    {258, "", 0, "The phase changes."},
    {259, "", 3,
     "Choose the effect to use.\nChange the attacker to defence position\nEquip one of your monsters\nDo both"},
    {260, "", 3, "Which kind of card do you name?\nA monster card\nA spell card\nA trap card"},
    {261, "", 3, "Which kind of monster do you name?\nA normal monster\nAn effect monster\nA fusion or ritual monster"},
    {262, "s", 0, "%s was named."},
    {263, "", 0, "This card cannot be used now."},
    {264, "s", 0, "%s was chosen."},
    {265, "", 0, "Choose the new target of the attack yourself?"},
    {266, "dd", 0, "The battle is calculated: %d against %d."},
    {267, "", 0, "A card was destroyed."},
    {268, "", 0, "A card was sent to the graveyard."},
    {269, "", 0, "Activate a card in answer?"},
    {270, "", 0, "Pay the cost and use the card's effect?"},
    {271, "", 0, "Choose the monster to target."},
    {272, "", 0, "The battle phase ends."},
};

// The generator's own names of the twenty monster types and the nine attributes, as the
// type and attribute pickers and the card panel show them.
constexpr uint32_t kTypeNameBase = 500;
constexpr uint32_t kAttributeNameBase = 530;
const char* const kTypeNames[20] = {"Knight", "Sage",  "Wyrm",  "Brute", "Shade", "Sprite", "Engine",
                                    "Tide",   "Ember", "Stone", "Wing",  "Bloom", "Swarm",  "Storm",
                                    "Husk",   "Fin",   "Deep",  "Scale", "Tusk",  "Hunter"};
const char* const kAttributeNames[9] = {"Sun", "Moon", "Soil", "Rain", "Flame", "Gale", "Star", "Spell", "Trap"};

} // namespace

std::string MonsterTypeName(int type) { return type >= 1 && type <= 20 ? kTypeNames[type - 1] : ""; }
std::string AttributeName(int attribute)
{
    return attribute >= 1 && attribute <= 9 ? kAttributeNames[attribute - 1] : "";
}

namespace {

// What F1 to F12, and with Shift held, send to the other player of a LAN duel.
constexpr uint32_t kQuickTextBase = 2500;
const char* const kQuickTexts[24] = {
    "Hello!",
    "Good luck!",
    "Nice move!",
    "Let me think...",
    "Please wait a moment.",
    "Your turn.",
    "Well played!",
    "Thank you!",
    "Oops!",
    "Sorry!",
    "Good game!",
    "Let's duel again!",
    "Yes.",
    "No.",
    "Hurry, please.",
    "One more time!",
    "Great card!",
    "That hurt!",
    "Wow!",
    "Ha ha!",
    "Are you there?",
    "Ready?",
    "See you!",
    "Bye!",
};

// The notices of the menus.
struct MenuText {
    uint32_t id;
    const char* text;
};
constexpr MenuText kMenuTexts[] = {
    {4137, "The trunk or deck file could not be read."},
    {4138, "Cards you do not own were taken out of the deck."},
    {4140, "The replay could not be saved."},
    {4141, "The replay file could not be read."},
    {4142, "The replay was recorded by another version."},
};

// Every id up to and past the highest one the program reads has an entry.
constexpr uint32_t kDialogTextCount = 4300;

} // namespace

std::span<const DuelText> DuelTexts() { return kDuelTexts; }

std::vector<uint32_t> ProgramTextIds()
{
    std::vector<uint32_t> ids;
    for (const DuelText& t : kDuelTexts)
        ids.push_back(t.id);
    for (uint32_t type = 1; type <= std::size(kTypeNames); ++type)
        ids.push_back(kTypeNameBase + type);
    for (uint32_t attribute = 1; attribute <= std::size(kAttributeNames); ++attribute)
        ids.push_back(kAttributeNameBase + attribute);
    for (uint32_t n = 0; n < std::size(kQuickTexts); ++n)
        ids.push_back(kQuickTextBase + n);
    for (const MenuText& t : kMenuTexts)
        ids.push_back(t.id);
    for (const auto& lesson : LessonTexts())
        ids.push_back(lesson.first);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::map<uint32_t, std::string> DialogTexts(int)
{
    // Every language carries the English texts: no translation is written yet, and English
    // reads better than a filler.
    std::map<uint32_t, std::string> texts;
    for (uint32_t id = 0; id < kDialogTextCount; ++id)
        texts[id] = std::string();
    for (const DuelText& t : kDuelTexts)
        texts[t.id] = t.text;
    for (uint32_t type = 1; type <= std::size(kTypeNames); ++type)
        texts[kTypeNameBase + type] = kTypeNames[type - 1];
    for (uint32_t attribute = 1; attribute <= std::size(kAttributeNames); ++attribute)
        texts[kAttributeNameBase + attribute] = kAttributeNames[attribute - 1];
    for (uint32_t n = 0; n < std::size(kQuickTexts); ++n)
        texts[kQuickTextBase + n] = kQuickTexts[n];
    for (const MenuText& t : kMenuTexts)
        texts[t.id] = t.text;
    for (const auto& [id, text] : LessonTexts())
        texts[id] = text;
    return texts;
}

bool IsBareCategoryText(const std::string& text)
{
    // A few words and a number: "Duel message 119", "Texto del men\xFA 4140", or a number alone.
    const size_t space = text.find_last_of(' ');
    const std::string number = space == std::string::npos ? text : text.substr(space + 1);
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(uint8_t(c)); }))
        return false;
    const std::string words = space == std::string::npos ? std::string() : text.substr(0, space);
    if (std::any_of(words.begin(), words.end(),
                    [](char c) { return std::ispunct(uint8_t(c)) || std::isdigit(uint8_t(c)); }))
        return false;
    return std::count(words.begin(), words.end(), ' ') < 3;
}

} // namespace Datagen
