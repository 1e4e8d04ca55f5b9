#pragma once
#include <cstdint>

// The action kinds the hovered card offers the human (a mask, bit k = action kind k), and the
// human's per-frame action input. A refusal of the local side sets the duel help topic that
// says why an action is missing.
namespace ActionChoice {

// Compute; with nothing offered the choice is closed. Returns the open flag.
int Refresh();
// Fills the offered mask for the hovered place; returns the open flag.
int Compute();
uint16_t BitsForHovered();
uint16_t BitsForCard(uint16_t cardIndex);
uint16_t HandCardBits(uint16_t cardIndex, int side, int handIndex);
uint16_t MonsterZoneBits(uint16_t cardIndex, int side, int zone);
// Spell/trap zone z (0-4), or the field zone with z = 5.
uint16_t SpellZoneBits(uint16_t cardIndex, int side, int z);
int CanActivateMonsterEffect(uint16_t cardIndex, int side, int zone);
// Piles 12-15: 0x1000 (view) or 0; 8 (activate) or 0.
uint16_t PileViewBits(int side, int pileCode);
uint16_t PileActivateBits(int side, int pileCode);

} // namespace ActionChoice

namespace DuelAction {
// Once per frame while the human may act: 1 while the action input runs, 0 when it is off.
int HumanInputStep();
// The input step as the main phase and the battle steps run it: 1 while an action the human
// chose is to run or running (they wait), else 0.
int HumanStep();
} // namespace DuelAction
