#pragma once

// The handlers of the battle, the life points, the chain links, the tribute and fusion markers
// and the position changes. Each reads the command being presented and follows the contract of
// command_presentation.h: the rules' change is applied at the step whose picture shows it, and a
// command whose words name no place, side or link it could show is handed to the rules as it is
// (they refuse it or find nothing, as the headless presentation does) and finishes.

// Battle.
void PresentAttackOnMonster(); // 51
void PresentDirectAttack();    // 52
void PresentBattleDamage();    // 49
void PresentAttackRearm();     // 86
void PresentAttackTarget();    // 246

// Life points: gain is 1 for 66, 0 for 67.
void PresentLifePointChange(int gain); // 66, 67
void PresentLifeCounterStop();         // 234

// Chain links and markers.
void PresentChainLinkAdd();       // 10
void PresentChainLinkRemove();    // 11
void PresentSacrificeStart();     // 87
void PresentSacrificeRelease();   // 88
void PresentFusionStart();        // 89
void PresentPositionEffectStop(); // 90

// Positions and faces.
void PresentChangePosition(); // 127
void PresentFlipCard();       // 128
void PresentFlipSummon();     // 145
