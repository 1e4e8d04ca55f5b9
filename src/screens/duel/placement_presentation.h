#pragma once
#include <cstdint>

// The handlers of the commands that put cards onto the field, take them off, move them between
// places, reveal, pick and shuffle them and mark them with counters and turn counts. Each reads
// the command being presented and follows the contract of command_presentation.h: the rules'
// change is applied at the step whose picture shows it, and the board move it made is latched
// from the change's facts, so a card animates from its old look into its new one.

// Cards entering the field.
void PresentHandMonsterPlace();       // 206
void PresentHandMonsterPlacePacked(); // 196
void PresentHandSpellPlace();         // 207
void PresentHandSpellPlacePacked();   // 197
void PresentPlaceCard();              // 119
void PresentPlaceCardDirect();        // 244
void PresentReplaceCard();            // 255
void PresentGraveyardTop();           // 223
void PresentGraveyardToField();       // 216

// Cards leaving and moving.
void PresentCardBreak();       // 121
void PresentCardExplode();     // 124
void PresentSlotCardExplode(); // 122
void PresentSlotCleared();     // 60
void PresentTribute();         // 149
void PresentCardMoveRequest(); // 181
void PresentCardToZone();      // 142
void PresentCardToZoneById();  // 143
void PresentCardSwapZone();    // 144

// Reveals, picks, shuffles, counters and turn counts.
void PresentHandCardReveal();   // 31
void PresentPileOpen();         // 32
void PresentHandRandomPick();   // 33
void PresentMonsterShuffle();   // 174
void PresentHandShuffle();      // 198
void PresentDeckShuffle();      // 96
void PresentAddCardCounter();   // 139
void PresentSetCardTurnCount(); // 151

// The graveyard pile slides a card in as its new top (with the card-move sound) when it does
// not show it yet.
void SlideInGraveyardTop(int side, uint16_t card);
