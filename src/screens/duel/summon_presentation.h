#pragma once
#include <cstdint>

// The handlers of the commands that show summons, activations, card pictures and card facts,
// negations, the fusion summon, card flights, dice and coins, the two instant wins, the chosen
// card, duel messages and the rival's reactions. Each reads the command being presented and
// follows the contract of command_presentation.h: where a command carries a change of the duel,
// the rules apply it at the step whose picture shows it; everything else here is picture only.

// Summons and reactions.
void PresentSummon();                // 111
void PresentSpecialSummonByUid();    // 112
void PresentSpecialSummonFromPile(); // 113
void PresentSpecialSummonPlace();    // 165
void PresentFusionSummon();          // 233
void PresentCardReaction();          // 173
void PresentRivalReaction();         // 7
void PresentReactionAndMusic();      // 230

// Activations, card pictures, facts, negations, the chosen card and duel messages.
void PresentEffectActivation();    // 114
void PresentCardPicture();         // 115
void PresentActivationAllCopies(); // 30
void PresentCardInfo();            // 110, 117, 118
void PresentCardNegated();         // 177
void PresentCardChosen();          // 8
void PresentDuelMessage();         // 245

// Flights, dice, coins and the instant wins.
void PresentCardFlyById();   // 132
void PresentCardFly();       // 178
void PresentDiceRoll();      // 228, 226, 227
void PresentCoinToss();      // 224
void PresentCoinTossMulti(); // 225
void PresentQuelthLetter();  // 229
void PresentQuelthWin();     // 6
void PresentOmbrixWin();     // 5

// What these handlers share about the card a command names by its printed CardId.
namespace PresentedCard {
// The CardIndex of a CardId, 0 for an id the card database does not hold (replays, lessons
// and the peer may name any number): such a card shows no picture.
uint16_t IndexOfId(int cardId);
bool IsMonster(uint16_t index);
// The duel's detail panel shows the card (nothing without a running scene or for index 0).
void ShowInPanel(uint16_t index);
} // namespace PresentedCard
