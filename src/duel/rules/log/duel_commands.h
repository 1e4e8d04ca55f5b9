#pragma once
#include <cstdint>

// The vocabulary of duel commands: every command number 1..256 with its name, who plays it
// (nobody, a rules-side handler, or the duel screen's presentation), which word carries a
// card that the log turns into a CardId, and whether the rules log it or only recorded duels
// (older replays, tutorial lessons, the LAN peer) carry it. This table is the one place that
// says so; dispatch, the log and the headless presentation all read it.

enum class CommandOwner : uint8_t { None, Rules, Presentation };
enum class CommandIdWord : uint8_t { NoWord, WordA, WordB };
enum class CommandSource : uint8_t { Logged, Recorded };

// X(number, name without the "Cmd" prefix, owner, card word, source)
#define VARKEL_DUEL_COMMANDS(X)                                                                                        \
    X(1, TurnStart, Rules, NoWord, Logged)                                                                             \
    X(2, TurnEnd, Rules, NoWord, Logged)                                                                               \
    X(3, TurnChange, Presentation, NoWord, Logged)                                                                     \
    X(4, DuelResult, Presentation, NoWord, Logged)                                                                     \
    X(5, OmbrixWin, Presentation, NoWord, Logged)                                                                      \
    X(6, QuelthWin, Presentation, NoWord, Logged)                                                                      \
    X(7, RivalReaction, Presentation, NoWord, Logged)                                                                  \
    X(8, CardChosen, Presentation, NoWord, Logged)                                                                     \
    X(9, Unnamed9, None, NoWord, Recorded)                                                                             \
    X(10, ChainLinkAdd, Presentation, NoWord, Logged)                                                                  \
    X(11, ChainLinkRemove, Presentation, NoWord, Logged)                                                               \
    X(12, SetDuelFlag, Presentation, NoWord, Logged)                                                                   \
    X(13, SetSideFlag, Presentation, NoWord, Logged)                                                                   \
    X(14, SetZoneFlag, Presentation, NoWord, Logged)                                                                   \
    X(15, Unnamed15, None, NoWord, Recorded)                                                                           \
    X(16, DuelOpened, None, NoWord, Logged)                                                                            \
    X(17, FieldTerrain, Presentation, NoWord, Logged)                                                                  \
    X(18, NoOp18, Presentation, NoWord, Recorded)                                                                      \
    X(19, NoOp19, Presentation, NoWord, Recorded)                                                                      \
    X(20, DuelStart, Presentation, NoWord, Logged)                                                                     \
    X(21, DuelFlagSwitch, Rules, NoWord, Logged)                                                                       \
    X(22, DuelFlagSwitch22, Rules, NoWord, Logged)                                                                     \
    X(23, DuelFlagSwitch23, Rules, NoWord, Logged)                                                                     \
    X(24, DuelFlagSwitch24, Rules, NoWord, Logged)                                                                     \
    X(25, DuelFlagSwitch25, Rules, NoWord, Logged)                                                                     \
    X(26, DuelFlagSwitch26, Rules, NoWord, Logged)                                                                     \
    X(27, DuelFlagSwitch27, Rules, NoWord, Logged)                                                                     \
    X(28, Unnamed28, None, NoWord, Recorded)                                                                           \
    X(29, Unnamed29, None, NoWord, Recorded)                                                                           \
    X(30, ActivateAllCopies, Presentation, NoWord, Logged)                                                             \
    X(31, RevealAddedCard, Presentation, NoWord, Logged)                                                               \
    X(32, HandCardToPile, Presentation, NoWord, Logged)                                                                \
    X(33, HandRandomPick, Presentation, NoWord, Logged)                                                                \
    X(34, Unnamed34, None, NoWord, Recorded)                                                                           \
    X(35, Unnamed35, None, NoWord, Recorded)                                                                           \
    X(36, Unnamed36, None, NoWord, Recorded)                                                                           \
    X(37, Unnamed37, None, NoWord, Recorded)                                                                           \
    X(38, Unnamed38, None, NoWord, Recorded)                                                                           \
    X(39, Unnamed39, None, NoWord, Recorded)                                                                           \
    X(40, Unnamed40, None, NoWord, Recorded)                                                                           \
    X(41, Unnamed41, None, NoWord, Recorded)                                                                           \
    X(42, Unnamed42, None, NoWord, Recorded)                                                                           \
    X(43, Unnamed43, None, NoWord, Recorded)                                                                           \
    X(44, Unnamed44, None, NoWord, Recorded)                                                                           \
    X(45, Unnamed45, None, NoWord, Recorded)                                                                           \
    X(46, Unnamed46, None, NoWord, Recorded)                                                                           \
    X(47, Unnamed47, None, NoWord, Recorded)                                                                           \
    X(48, BattleRecalc, Rules, NoWord, Logged)                                                                         \
    X(49, BattleDamage, Presentation, NoWord, Logged)                                                                  \
    X(50, BattleStart, Rules, NoWord, Logged)                                                                          \
    X(51, AttackMonster, Presentation, NoWord, Logged)                                                                 \
    X(52, AttackDirect, Presentation, NoWord, Logged)                                                                  \
    X(53, AttackSpent, Rules, NoWord, Logged)                                                                          \
    X(54, Unnamed54, None, NoWord, Recorded)                                                                           \
    X(55, BattleEnd, Rules, NoWord, Logged)                                                                            \
    X(56, BattleResume, Rules, NoWord, Recorded)                                                                       \
    X(57, BattleSkipDamage, Rules, NoWord, Logged)                                                                     \
    X(58, AttackerAtkZero, Rules, NoWord, Logged)                                                                      \
    X(59, AttackCancel, Rules, NoWord, Logged)                                                                         \
    X(60, BattleLeaveZone, Presentation, NoWord, Logged)                                                               \
    X(61, Unnamed61, None, NoWord, Recorded)                                                                           \
    X(62, Unnamed62, None, NoWord, Recorded)                                                                           \
    X(63, Unnamed63, None, NoWord, Recorded)                                                                           \
    X(64, LifePointsZero, Presentation, NoWord, Logged)                                                                \
    X(65, NoOp65, Presentation, NoWord, Recorded)                                                                      \
    X(66, GainLifePoints, Presentation, NoWord, Logged)                                                                \
    X(67, LoseLifePoints, Presentation, NoWord, Logged)                                                                \
    X(68, Unnamed68, None, NoWord, Recorded)                                                                           \
    X(69, Unnamed69, None, NoWord, Recorded)                                                                           \
    X(70, Unnamed70, None, NoWord, Recorded)                                                                           \
    X(71, Unnamed71, None, NoWord, Recorded)                                                                           \
    X(72, Unnamed72, None, NoWord, Recorded)                                                                           \
    X(73, Unnamed73, None, NoWord, Recorded)                                                                           \
    X(74, Unnamed74, None, NoWord, Recorded)                                                                           \
    X(75, Unnamed75, None, NoWord, Recorded)                                                                           \
    X(76, Unnamed76, None, NoWord, Recorded)                                                                           \
    X(77, SetModifierEntry, Rules, NoWord, Logged)                                                                     \
    X(78, Unnamed78, None, NoWord, Recorded)                                                                           \
    X(79, Unnamed79, None, NoWord, Recorded)                                                                           \
    X(80, PhaseDraw, Presentation, NoWord, Logged)                                                                     \
    X(81, PhaseStandby, Presentation, NoWord, Logged)                                                                  \
    X(82, PhaseMain1, Presentation, NoWord, Logged)                                                                    \
    X(83, PhaseBattle, Presentation, NoWord, Logged)                                                                   \
    X(84, PhaseMain2, Presentation, NoWord, Logged)                                                                    \
    X(85, PhaseEnd, Presentation, NoWord, Logged)                                                                      \
    X(86, AttackRearm, Presentation, NoWord, Logged)                                                                   \
    X(87, SacrificeEffect, Presentation, NoWord, Logged)                                                               \
    X(88, SacrificeWait, Presentation, NoWord, Recorded)                                                               \
    X(89, FusionEffect, Presentation, NoWord, Logged)                                                                  \
    X(90, PositionEffectStop, Presentation, NoWord, Logged)                                                            \
    X(91, Unnamed91, None, NoWord, Recorded)                                                                           \
    X(92, Unnamed92, None, NoWord, Recorded)                                                                           \
    X(93, Unnamed93, None, NoWord, Recorded)                                                                           \
    X(94, Unnamed94, None, NoWord, Recorded)                                                                           \
    X(95, Unnamed95, None, NoWord, Recorded)                                                                           \
    X(96, ShuffleDeck, Presentation, NoWord, Logged)                                                                   \
    X(97, Draw, Rules, NoWord, Logged)                                                                                 \
    X(98, MillDeck, Rules, NoWord, Logged)                                                                             \
    X(99, BanishDeckTop, Rules, NoWord, Recorded)                                                                      \
    X(100, DeckToHand, Rules, WordA, Recorded)                                                                         \
    X(101, DeckRemove, Rules, WordA, Recorded)                                                                         \
    X(102, DeckToMonsterZone, Rules, WordA, Recorded)                                                                  \
    X(103, DeckToGraveyard, Rules, WordA, Recorded)                                                                    \
    X(104, DeckToBanished, Rules, WordA, Recorded)                                                                     \
    X(105, Unnamed105, None, NoWord, Recorded)                                                                         \
    X(106, DeckTopInsert, Rules, WordA, Recorded)                                                                      \
    X(107, DeckBottomInsert, Rules, WordA, Recorded)                                                                   \
    X(108, DeckCardToTop, Rules, NoWord, Logged)                                                                       \
    X(109, Unnamed109, None, NoWord, Recorded)                                                                         \
    X(110, InfoPanel, Presentation, NoWord, Recorded)                                                                  \
    X(111, SummonShow, Presentation, NoWord, Logged)                                                                   \
    X(112, SpecialSummonByUid, Presentation, NoWord, Logged)                                                           \
    X(113, SpecialSummonFromPile, Presentation, WordB, Recorded)                                                       \
    X(114, ShowCard, Presentation, NoWord, Logged)                                                                     \
    X(115, AnnounceCard, Presentation, NoWord, Logged)                                                                 \
    X(116, NoOp116, Presentation, NoWord, Recorded)                                                                    \
    X(117, RevealCard, Presentation, NoWord, Logged)                                                                   \
    X(118, InfoPanelAlt, Presentation, NoWord, Recorded)                                                               \
    X(119, PlaceCard, Presentation, WordB, Recorded)                                                                   \
    X(120, ZoneCardBlank, Rules, NoWord, Recorded)                                                                     \
    X(121, CardBreak, Presentation, NoWord, Logged)                                                                    \
    X(122, SlotCardExplode, Presentation, NoWord, Recorded)                                                            \
    X(123, ZoneToBanished, Rules, NoWord, Recorded)                                                                    \
    X(124, BattleDestroy, Presentation, NoWord, Logged)                                                                \
    X(125, GraveyardAddEntry, Rules, WordA, Recorded)                                                                  \
    X(126, BanishedAddEntry, Rules, WordA, Recorded)                                                                   \
    X(127, ChangePosition, Presentation, NoWord, Logged)                                                               \
    X(128, FlipCard, Presentation, NoWord, Logged)                                                                     \
    X(129, ZoneToHand, Rules, NoWord, Recorded)                                                                        \
    X(130, ZoneToDeck, Rules, NoWord, Recorded)                                                                        \
    X(131, MonsterMove, Rules, NoWord, Logged)                                                                         \
    X(132, AttachFlyById, Presentation, NoWord, Recorded)                                                              \
    X(133, ZoneSwap, Rules, NoWord, Logged)                                                                            \
    X(134, AddModifier, Rules, NoWord, Logged)                                                                         \
    X(135, RemoveModifier, Rules, NoWord, Logged)                                                                      \
    X(136, SlotValue, Rules, NoWord, Logged)                                                                           \
    X(137, Unnamed137, None, NoWord, Recorded)                                                                         \
    X(138, SlotCounter, Rules, NoWord, Logged)                                                                         \
    X(139, AddCounter, Presentation, NoWord, Logged)                                                                   \
    X(140, Unnamed140, None, NoWord, Recorded)                                                                         \
    X(141, ClearModifiers, Rules, NoWord, Logged)                                                                      \
    X(142, PileMove, Presentation, NoWord, Logged)                                                                     \
    X(143, ZoneToPileMove, Presentation, NoWord, Logged)                                                               \
    X(144, MoveOrSwap, Presentation, NoWord, Logged)                                                                   \
    X(145, FlipSummon, Presentation, NoWord, Logged)                                                                   \
    X(146, Summoned, Rules, NoWord, Logged)                                                                            \
    X(147, Unnamed147, None, NoWord, Recorded)                                                                         \
    X(148, StateBit9, Rules, NoWord, Logged)                                                                           \
    X(149, Tribute, Presentation, NoWord, Logged)                                                                      \
    X(150, Unnamed150, None, NoWord, Recorded)                                                                         \
    X(151, SetTurnCount, Presentation, NoWord, Logged)                                                                 \
    X(152, Unnamed152, None, NoWord, Recorded)                                                                         \
    X(153, Unnamed153, None, NoWord, Recorded)                                                                         \
    X(154, Unnamed154, None, NoWord, Recorded)                                                                         \
    X(155, Unnamed155, None, NoWord, Recorded)                                                                         \
    X(156, Unnamed156, None, NoWord, Recorded)                                                                         \
    X(157, Unnamed157, None, NoWord, Recorded)                                                                         \
    X(158, Unnamed158, None, NoWord, Recorded)                                                                         \
    X(159, Unnamed159, None, NoWord, Recorded)                                                                         \
    X(160, Unnamed160, None, NoWord, Recorded)                                                                         \
    X(161, NoOp161, Presentation, NoWord, Recorded)                                                                    \
    X(162, ClearModifiersAlt, Rules, NoWord, Recorded)                                                                 \
    X(163, Unnamed163, None, NoWord, Recorded)                                                                         \
    X(164, Unnamed164, None, NoWord, Recorded)                                                                         \
    X(165, SpecialSummonPlace, Presentation, WordB, Logged)                                                            \
    X(166, ZoneCardReplace, Rules, WordB, Recorded)                                                                    \
    X(167, ZoneToPile, Rules, NoWord, Recorded)                                                                        \
    X(168, Unnamed168, None, NoWord, Recorded)                                                                         \
    X(169, Unnamed169, None, NoWord, Recorded)                                                                         \
    X(170, Unnamed170, None, WordB, Recorded)                                                                          \
    X(171, Unnamed171, None, NoWord, Recorded)                                                                         \
    X(172, Unnamed172, None, NoWord, Recorded)                                                                         \
    X(173, CardReaction, Presentation, NoWord, Logged)                                                                 \
    X(174, ShuffleSetMonsters, Presentation, NoWord, Logged)                                                           \
    X(175, Unnamed175, None, NoWord, Recorded)                                                                         \
    X(176, MarkChainLink, Rules, NoWord, Recorded)                                                                     \
    X(177, NegateCard, Presentation, NoWord, Logged)                                                                   \
    X(178, AttachFly, Presentation, NoWord, Logged)                                                                    \
    X(179, Unnamed179, None, NoWord, Recorded)                                                                         \
    X(180, Unnamed180, None, NoWord, Recorded)                                                                         \
    X(181, CardMoveRequest, Presentation, NoWord, Recorded)                                                            \
    X(182, Unnamed182, None, NoWord, Recorded)                                                                         \
    X(183, Unnamed183, None, NoWord, Recorded)                                                                         \
    X(184, Unnamed184, None, NoWord, Recorded)                                                                         \
    X(185, Unnamed185, None, NoWord, Recorded)                                                                         \
    X(186, Unnamed186, None, NoWord, Recorded)                                                                         \
    X(187, Unnamed187, None, NoWord, Recorded)                                                                         \
    X(188, Unnamed188, None, NoWord, Recorded)                                                                         \
    X(189, Unnamed189, None, NoWord, Recorded)                                                                         \
    X(190, Unnamed190, None, NoWord, Recorded)                                                                         \
    X(191, Unnamed191, None, NoWord, Recorded)                                                                         \
    X(192, HandToGraveyard, Rules, NoWord, Recorded)                                                                   \
    X(193, HandToBanished, Rules, NoWord, Recorded)                                                                    \
    X(194, HandRemove, Rules, WordA, Recorded)                                                                         \
    X(195, HandToDeck, Rules, NoWord, Recorded)                                                                        \
    X(196, HandToMonsterZonePacked, Presentation, NoWord, Recorded)                                                    \
    X(197, HandToSpellZonePacked, Presentation, NoWord, Recorded)                                                      \
    X(198, ShuffleHand, Presentation, NoWord, Logged)                                                                  \
    X(199, HandExchange, Rules, NoWord, Logged)                                                                        \
    X(200, Unnamed200, None, NoWord, Recorded)                                                                         \
    X(201, Unnamed201, None, NoWord, Recorded)                                                                         \
    X(202, Unnamed202, None, NoWord, Recorded)                                                                         \
    X(203, HandAdd, Rules, WordA, Recorded)                                                                            \
    X(204, HandToGraveyardMarked, Rules, NoWord, Recorded)                                                             \
    X(205, HandToBanishedMarked, Rules, NoWord, Recorded)                                                              \
    X(206, HandToMonsterZone, Presentation, NoWord, Logged)                                                            \
    X(207, HandToSpellZone, Presentation, NoWord, Logged)                                                              \
    X(208, GraveyardToDeckTop, Rules, NoWord, Recorded)                                                                \
    X(209, GraveyardToDeckBottom, Rules, NoWord, Recorded)                                                             \
    X(210, GraveyardToHand, Rules, WordA, Recorded)                                                                    \
    X(211, GraveyardRemove, Rules, WordA, Recorded)                                                                    \
    X(212, GraveyardToBanished, Rules, WordA, Recorded)                                                                \
    X(213, Unnamed213, None, NoWord, Recorded)                                                                         \
    X(214, GraveyardToDeck, Rules, NoWord, Logged)                                                                     \
    X(215, GraveyardAdd, Rules, WordA, Recorded)                                                                       \
    X(216, GraveyardToField, Presentation, NoWord, Recorded)                                                           \
    X(217, Unnamed217, None, NoWord, Recorded)                                                                         \
    X(218, Unnamed218, None, NoWord, Recorded)                                                                         \
    X(219, Unnamed219, None, NoWord, Recorded)                                                                         \
    X(220, ExtraDeckRemove, Rules, WordA, Recorded)                                                                    \
    X(221, ExtraDeckToGraveyard, Rules, WordA, Recorded)                                                               \
    X(222, BanishedToGraveyard, Rules, WordA, Recorded)                                                                \
    X(223, GraveyardTop, Presentation, NoWord, Logged)                                                                 \
    X(224, CoinToss, Presentation, NoWord, Logged)                                                                     \
    X(225, CoinTossMulti, Presentation, NoWord, Logged)                                                                \
    X(226, DiceRoll1203, Presentation, NoWord, Logged)                                                                 \
    X(227, DiceRoll1204, Presentation, NoWord, Logged)                                                                 \
    X(228, DiceRoll, Presentation, NoWord, Logged)                                                                     \
    X(229, QuelthLetter, Presentation, NoWord, Logged)                                                                 \
    X(230, EventReaction, Presentation, NoWord, Logged)                                                                \
    X(231, Unnamed231, None, NoWord, Recorded)                                                                         \
    X(232, FusionMaterials, Presentation, NoWord, Logged)                                                              \
    X(233, FusionShow, Presentation, NoWord, Logged)                                                                   \
    X(234, LifeCounterStop, Presentation, NoWord, Logged)                                                              \
    X(235, TutorBustupShow, Presentation, NoWord, Recorded)                                                            \
    X(236, TutorBustupHide, Presentation, NoWord, Recorded)                                                            \
    X(237, TutorPopupShow, Presentation, NoWord, Recorded)                                                             \
    X(238, TutorPopupHide, Presentation, NoWord, Recorded)                                                             \
    X(239, TutorPointerShow, Presentation, NoWord, Recorded)                                                           \
    X(240, TutorPointerHide, Presentation, NoWord, Recorded)                                                           \
    X(241, WaitFrames, Presentation, NoWord, Logged)                                                                   \
    X(242, TutorSetFocus, Presentation, NoWord, Recorded)                                                              \
    X(243, TutorWaitPick, Presentation, NoWord, Recorded)                                                              \
    X(244, PlaceCardDirect, Presentation, NoWord, Recorded)                                                            \
    X(245, DuelMessage, Presentation, NoWord, Recorded)                                                                \
    X(246, AttackTarget, Presentation, NoWord, Recorded)                                                               \
    X(247, TutorWaitAck, Presentation, NoWord, Recorded)                                                               \
    X(248, ScriptJumpIf, Presentation, NoWord, Recorded)                                                               \
    X(249, ScriptJump, Presentation, NoWord, Recorded)                                                                 \
    X(250, ScriptLabel, Presentation, NoWord, Recorded)                                                                \
    X(251, ScriptSelect, Presentation, NoWord, Recorded)                                                               \
    X(252, ScriptSelectCard, Presentation, NoWord, Recorded)                                                           \
    X(253, Unnamed253, None, NoWord, Recorded)                                                                         \
    X(254, Unnamed254, None, NoWord, Recorded)                                                                         \
    X(255, ReplaceCardShown, Presentation, NoWord, Recorded)                                                           \
    X(256, TutorBackground, Presentation, NoWord, Recorded)

enum DuelCommand : uint16_t {
#define VARKEL_COMMAND_ENUM(n, name, owner, word, source) Cmd##name = n,
    VARKEL_DUEL_COMMANDS(VARKEL_COMMAND_ENUM)
#undef VARKEL_COMMAND_ENUM
};

inline constexpr int kDuelCommandCount = 256;
inline constexpr uint16_t kCommandPlayer1 = 0x8000;

struct DuelCommandInfo {
    const char* name; // "CmdDraw"
    CommandOwner owner;
    CommandIdWord idWord;
    CommandSource source;
};

namespace DuelCommands {

// The entry of command number n (1..256); numbers outside give an entry owned by nobody.
const DuelCommandInfo& Info(int n);
// The argument the dispatcher passes to the presentation handler of n: 1 gain and 0 loss for
// 66/67, the phase 0..5 for 80-85, else 0.
int PresentationArgument(int n);

} // namespace DuelCommands

constexpr int CommandNumber(uint16_t code) { return code & 0xFFF; }
constexpr int CommandPlayer(uint16_t code) { return code >> 15 & 1; }
constexpr uint16_t CommandCode(int number, int player)
{
    return static_cast<uint16_t>((number & 0xFFF) | ((player & 1) ? kCommandPlayer1 : 0));
}
