#pragma once
#include <cstdint>
#include <type_traits>

#include "core/lcg.h"
#include "duel/rules/chain/chain_link.h"

// The whole state of one duel as the rules hold it: plain records with fixed capacities,
// no heap, so that a duel can be cleared with one fill, copied, hashed and compared, and two
// engines in one process can be swapped by switching the current duel.

using CardEntry = uint32_t; // bits 0-11 CardIndex, 12 owner, 24-30 uid serial
using CardUid = uint8_t;    // serial << 1 | owner

// Places of a card on one side.
enum PileCode : int {
    kPileMonster = 0, // monster zones 0-4
    kPileSpell = 5,   // spell/trap zones 5-9
    kPileField = 10,  // field zone
    kPileHand = 11,   // also the side-wide pseudo-slot in FieldSlot contexts
    kPileExtra = 12,
    kPileDeck = 13,
    kPileGraveyard = 14,
    kPileBanished = 15,
};

inline constexpr int kSlotCount = 12; // zones 0-10 and the side-wide slot
inline constexpr int kSideSlot = 11;
inline constexpr int kModifierCapacity = 32;
inline constexpr int kHandCapacity = 80;
inline constexpr int kDeckCapacity = 80;
inline constexpr int kExtraCapacity = 15;
inline constexpr int kGraveyardCapacity = 95;
inline constexpr int kBanishedCapacity = 95;
inline constexpr int kUidSerialMax = 127;
inline constexpr int kStartLifePoints = 8000;

// Results of the appends: stored, left out by a rule (no card, or a card that never enters
// that pile), or refused because the list is full.
inline constexpr int kAppendStored = 0;
inline constexpr int kAppendDropped = 1;
inline constexpr int kAppendFull = 2;

// Not-found results.
inline constexpr uint32_t kLocationNotFound = 0x1000;
inline constexpr uint16_t kNoZoneKey = 0xFFFF;

constexpr uint16_t CardIndexOf(CardEntry e) { return static_cast<uint16_t>(e & 0xFFF); }
constexpr int OwnerOf(CardEntry e) { return static_cast<int>(e >> 12 & 1); }
constexpr CardUid CardUidOf(CardEntry e) { return static_cast<CardUid>((e >> 24 & 0x7F) << 1 | (e >> 12 & 1)); }
constexpr uint16_t ZoneKey(int side, int zone) { return static_cast<uint16_t>(zone << 8 | (side & 1)); }

// SlotState bits.
inline constexpr uint16_t kSlotDefence = 1u << 0;
inline constexpr uint16_t kSlotFaceUp = 1u << 1;
inline constexpr uint16_t kSlotCardMark = 1u << 9;
inline constexpr uint16_t kSlotArmed = 1u << 10;
constexpr int SlotCounter(uint16_t state) { return state >> 2 & 0xF; }

// ZoneFlags bits.
inline constexpr uint32_t kZoneForeignControl = 1u << 0;
inline constexpr uint32_t kZoneOnChain = 1u << 1;
inline constexpr uint32_t kZoneSuppressed = 1u << 5;
inline constexpr uint32_t kZonePositionLocked = 1u << 17;
inline constexpr uint32_t kZoneNoAttack = 1u << 18;

// SideFlags bits.
inline constexpr uint32_t kSideHandRevealed = 1u << 3;
inline constexpr uint32_t kSideNoNormalSummon = 1u << 20;
inline constexpr uint32_t kSideNoSpecialSummon = 1u << 21;

// DuelFlags bits read by the statistics.
inline constexpr uint32_t kDuelEquipOff = 1u << 4 | 1u << 16; // equip links (kinds 1 and 4) switched off
inline constexpr uint32_t kDuelNoFieldBonus = 1u << 17;
inline constexpr uint32_t kDuelInvertBonus = 1u << 20;

// BanishedInfo low bytes.
inline constexpr uint16_t kBanishedFaceDown = 128;
inline constexpr uint16_t kBanishedBlocksZone = 64;

// One zone of one side, or the side-wide pseudo-slot (index 11).
struct FieldSlot {
    CardEntry card;
    uint16_t faceUpSerial;
    uint16_t state; // SlotState
    uint16_t value;
    uint16_t modCount;
    uint16_t modSource[kModifierCapacity];
    uint16_t modKind[kModifierCapacity]; // bits 0-3 kind, 4-7 duration, 8-15 value byte
    uint32_t flags;                      // ZoneFlags; SideFlags in the side-wide slot
};
static_assert(sizeof(FieldSlot) == 144);

struct DuelPlayerState {
    uint16_t lifePoints;
    uint16_t nextUidSerial;
    uint8_t handCount;
    uint8_t deckCount;
    uint8_t graveyardCount;
    uint8_t extraCount;
    uint8_t banishedCount;
    // Bit 0 lost (set on a draw from an empty deck), bit 1 the five-piece win (the five pieces in
    // the hand, HasOmbrixWin), bit 2 the spirit-board win (the board and its letters face up,
    // HasQuelthWin); the engine's end check reads them in that order.
    uint8_t resultFlags;
    uint16_t attackReadyMask;
    uint16_t attackedMask;
    uint16_t reserved0; // keeps the slots aligned without hidden padding
    FieldSlot slots[kSlotCount];
    CardEntry hand[kHandCapacity];
    CardEntry deck[kDeckCapacity]; // index 0 is the top
    CardEntry extra[kExtraCapacity];
    CardEntry graveyard[kGraveyardCapacity]; // the last entry is the top card
    CardEntry banished[kBanishedCapacity];
    uint16_t banishedInfo[kBanishedCapacity];
    uint16_t reserved1;
};

struct DeckList;

// One damage record of a battle (index: the attacker's side for the attacker, the other
// index for the defender).
struct BattleRecord {
    uint16_t flags; // bit 0 side, 1-3 zone, 4 destroyed, 5 defence, 6 damage to the other side,
                    // 7 reflected piercing damage, 8-15 CardUid
    uint16_t card;  // CardIndex (0 for the defender of a direct attack)
    uint32_t atk;
    uint32_t def;
    uint32_t damage; // at most 65535
};
static_assert(sizeof(BattleRecord) == 16);

inline constexpr int kTriggerQueueCapacity = 32;
inline constexpr int kChainCapacity = 16;
inline constexpr int kResponseOptionCapacity = 16;

// A monster's statistics as they are now: its card, current type and attribute, ATK and DEF.
struct CardStats {
    uint16_t cardIndex;
    uint8_t type;
    uint8_t attribute;
    int32_t attack;
    int32_t defense;
};

// One duel command: the code (command number in bits 0-11, bit 15 when it concerns player 1)
// and three words whose meaning belongs to the command (duel_commands.h).
struct DuelLogEntry {
    uint16_t code;
    uint16_t a;
    uint16_t b;
    uint16_t c;
};

inline constexpr int kCommandQueueCapacity = 256;

// Commands waiting for playback; entry 0 is the oldest.
struct DuelCommandQueue {
    DuelLogEntry entries[kCommandQueueCapacity];
    uint16_t count;
    uint16_t reserved;
};

inline constexpr int kSelectionCapacity = 128;

// The selection exchange with the duel screen: the candidates of a card choice with their tags
// (low byte the source: 1 hand, 2 deck, 4 graveyard, 8 extra deck, 16 banished; high byte the
// pick mark, 1..n in pick order), the current entry and the count (at most 127).
struct SelectionList {
    uint16_t kindAndSide; // kind * 2 + side
    int16_t cursor;
    uint16_t count;
    uint16_t reserved;
    CardEntry candidates[kSelectionCapacity];
    uint16_t tags[kSelectionCapacity];
};

// The part of the LAN play state that command playback reads and writes. It lives in the
// duel so that two engines in one process each keep their own.
struct NetDuelState {
    uint32_t flags;      // bit 5 peer gone, bit 7 remote command waits, bit 8 acknowledged
    DuelLogEntry remote; // the command the peer sent for playback here
    uint8_t remotePhase; // 0 copy, 1 presenting, 2 done
    uint8_t reserved[3];
};

// A place on the board as the pointer sees it: a side, a pile code (0 with index 0-4 for the
// monster zones, 5 with index 0-4 for the spell/trap zones, the pile code itself with index 0
// for the field zone and the piles) and an index (the hand card for pile code 11).
struct HoverPlace {
    int32_t side;
    int32_t pile;
    int32_t index;
    bool operator==(const HoverPlace&) const = default;
};

// The action a player is choosing or performing (the computer fills it directly). The acting
// card's CardUid is the low byte of DuelState::actionWord.
struct ActionBlock {
    uint16_t card;     // the hovered card word at confirmation (CardIndex)
    uint16_t word;     // DuelActionWord: bit 0 choice open, 1 performing, 2 to run, 3-6 kind
    uint16_t offered;  // bit k: action kind k is offered for the hovered card
    uint16_t step;     // low byte the choice's step, high byte the executor's
    uint16_t location; // high byte: bit 0 side, bits 1-5 PileCode; low byte the executor's counter
    uint8_t index;     // hand index or zone index
    uint8_t reserved;
};

// A pile list of one side seen through one shape: entries, their count and capacity.
struct PileRef {
    CardEntry* entries;
    uint8_t* count;
    int capacity;
};

// The player choice pending (one at a time): who chooses what, the handler's step, the request
// words and the answer the handler writes.
struct ChoiceRequest {
    uint16_t control;   // bit 0 chosen on the peer's machine, 1 pending, 2 chooser, 3-8 ChoiceKind,
                        // 9-15 the handler's step
    uint16_t words[8];  // 0 the value, 1 the flags word (kind 11: card words from 1 on)
    uint16_t answer[8]; // 0 the answer, 1 the second answer word
    uint8_t remaining;  // cards still to discard, banish or tribute
    uint8_t reserved;
};
static_assert(sizeof(ChoiceRequest) == 36);

// The summon being carried out (pending_move.h): one at a time, sent whole to the LAN peer.
struct PendingMove {
    uint32_t word;     // bit 0 side, 1-5 zone, 6-13 source, 14 face up, 15 defence, 16-30 tributes
    uint32_t card;     // CardIndex in bits 0-11
    CardEntry entry;   // the moving card (special and procedure summons)
    uint16_t flags;    // summon kind bits carried by command 146
    uint16_t state;    // bit 0 active, 1 carried out by the peer, 2-4 kind, 5-11 sub-step
    uint16_t response; // bits 0-6 side offered a response card, 7-14 table index
    uint16_t flipMark; // low byte 1 when the flip-summoned monster was in defence
};
static_assert(sizeof(PendingMove) == 20);

// The computer's plan of one attack: the flags word (bit 1 direct attack, 2 an attack was
// found, 3 worth making, 4-6 attacker zone, 7-9 target zone, 10 the attacker would be
// destroyed, 11 the target would be destroyed) and the net damage of the battle.
struct AiAttackRecord {
    uint16_t flags;
    int16_t netDamage;
};

// The computer opponent's working record (cpu/ai_state.h reads its packed words).
struct AiState {
    uint8_t stepIndex;
    uint8_t loopCursor;
    uint8_t subStep;
    uint8_t procedureFrom;   // the hand index the procedure-summon scan resumes at
    uint16_t rememberedCard; // CardIndex kept by a card rule for the candidate preferences
    AiAttackRecord attack;
    uint16_t battleTally; // bits 0-2 own losses, 3-5 kills, 6-8 and 9-11 monster counts
    uint16_t attackPlanMask;
    uint16_t savedAttackReadyMask;
    uint16_t savedAttackedMask;
    uint16_t procedureUid;       // 1 + the uid of the card last posted for a procedure summon, 0 none
    FieldSlot fieldSnapshot[10]; // the monster zones of side 0, then of side 1
};

struct DuelState {
    // Duel-wide words.
    uint16_t mode;      // DuelMode: bit 0 local side, bits 1-2 computer sides, ...
    uint16_t turnState; // DuelTurnState: bit 0 turn player, bits 1-3 phase, high byte battle step
    uint16_t engineState;
    uint16_t phase;
    uint32_t phaseCounters;
    uint32_t duelFlags; // DuelFlags: bit 0 a battle is under way
    uint32_t leavingZoneMask;
    uint16_t fieldTerrain; // bits 0-3 the active field code, bit 4 the duel is over
    uint16_t turnCounter;
    uint16_t faceUpSerial; // the next face-up serial; wraps at 65536
    uint16_t battleFlags;  // bit 0 attacker side, 1 target side, 8-10 attacker zone, 11-13 target zone
    uint16_t popupAnswer;
    uint16_t phaseScanWord; // PhaseScanWord: bits 0-7 next phase hook, 8-14 zone index, 15 battle ends the turn
    Lcg rng;                // the duel's rand
    DuelPlayerState players[2];
    FieldSlot battleRecords[2]; // attacker, target

    // Command playback (duel_log.h).
    DuelCommandQueue commandQueue;
    DuelLogEntry currentCommand;
    uint32_t presentationProgress; // bits 0-6 step, 7-13 frames, 14 busy
    uint16_t actionWord;           // low byte the acting card's CardUid (action block), high byte PlaybackPhase
    uint8_t battleSubStep;
    uint8_t reserved1;
    uint16_t refusedCommands; // commands refused as out of range, or lost to a full queue
    uint16_t reserved2;
    CardEntry moveScratch; // a moving card between two steps of its handler
    NetDuelState net;
    SelectionList selection;

    // Pointer and action block: the hovered place and this frame's input, sampled before the
    // engine runs, and the action in progress. Kept last so the blocks above keep their offsets.
    HoverPlace hover;           // what the pointer is over
    HoverPlace hoverOverride;   // where keyboard navigation sent the pointer
    HoverPlace hoverSnapshot;   // the hover the action choice was computed for
    uint32_t pointerInputFlags; // PointerInputFlags: this frame's presses
    uint16_t pointerHeldFlags;  // PointerHeldFlags: the keys held this frame
    uint16_t pointerActivity;   // bit 0 keyboard navigation ran
    uint16_t hoveredCard;       // card word of the sprite under the pointer, 0 none
    uint8_t hoverFromSprite;    // 1 when this frame's hover came from a card sprite
    uint8_t reserved3;
    ActionBlock action;

    // Player choice (choice.h).
    ChoiceRequest choice;

    // Battle damage, the chain with its trigger queue, the handler step words and the
    // pending response options (battle_damage.h, chain.h, card_effect.h, trigger_hooks.h).
    BattleRecord damageRecords[2];
    ChainLink triggerQueue[kTriggerQueueCapacity]; // entry 0 is the oldest
    ChainLink chain[kChainCapacity];               // a stack: the top is the last link
    uint16_t triggerCount;
    uint16_t chainCount;
    uint16_t chainBuildState;      // bit 0 building, bits 1-7 step, high byte the link being built
    uint16_t chainResolveState;    // bit 0 resolving, bits 1-7 step
    uint16_t chainLastCount;       // links of the last chain, for the clean-up after it
    uint16_t refusedLinks;         // pushes refused because the queue or the chain was full
    uint16_t resolveWork;          // low byte the resolve step, high byte the resolve counter
    uint16_t prepareWork;          // low byte the preparation value, high byte its step
    uint16_t selectWork;           // low byte the selection step, high byte its sub-step
    uint16_t responseOptionHeader; // bits 0-7 batch depth, 8-14 option count, 15 locked
    uint32_t resolveScratch;       // a card a resolve handler keeps between its steps
    uint16_t responseState;        // bits 0-4 the chain's response step, 5-10 the window's sub-step,
                                   // 11 side asked, 12 asked first, 13 a window is pending,
                                   // 14 a response was made
    uint8_t responseOptionKind[kResponseOptionCapacity];
    uint16_t reserved4;
    uint32_t responseOptionValue[kResponseOptionCapacity];

    // Battle sequence (battle.h): the target a damage step turned face up, and the attack as
    // it stood when it was declared, to tell whether a response changed it.
    uint16_t flippedTarget;         // CardIndex of the target turned face up, 0 none
    uint16_t attackSnapshotCounts;  // attackable target zones << 8 | the target side's monsters
    uint8_t attackSnapshotAttacker; // CardUid in the attacker zone
    uint8_t attackSnapshotTarget;   // CardUid in the target zone
    uint16_t reserved5;

    // Response windows (response_windows.h): the window's sub-step lives in responseState
    // bits 5-10; these hold the remote window the LAN peer opened here and the links both
    // windows work with.
    uint16_t remoteWindowState; // bits 0-6 sub-step, 7 the peer's request carries a chain link
    uint16_t reserved6;
    ChainLink windowContext;  // the link a window answers; its side is the side asked
    ChainLink remoteResponse; // the link the remote window builds from the local pick
    ChainLink peerContext;    // the chain link the peer's request carries

    // Pending card move and the action executor (pending_move.h, executor_support.h). Kept
    // after the blocks above so their offsets stay.
    PendingMove pendingMove;
    uint16_t executorTries; // tries of a computer step that picks until something fits
    uint16_t reserved7;

    // The LAN peer's links this side prepares, selects or resolves for the peer (chain.h):
    // the one or two links of the request and the step of each of the three runs.
    ChainLink remoteLinks[2];
    uint16_t remoteLinkCount; // links the request carried (1 or 2)
    uint8_t remotePrepareStep;
    uint8_t remoteSelectStep;
    uint8_t remoteResolveStep;
    uint8_t reserved8[3];

    // The computer opponent's working record. Kept last so the blocks above keep their offsets.
    AiState ai;

    // The fusion summon in progress (the card effects' fusion handler): state bits 0-7 belong
    // to the player choices, 8-19 the fusion monster's CardIndex, 24-25 the material count,
    // 26-27 the materials still to take, 28-31 the wildcards taken; each material's CardIndex
    // and FusionPlace. After the computer's record so that no offset above moves.
    struct FusionWork {
        uint32_t state;
        uint16_t material[3];
        uint16_t place[3];
    } fusion;

    // --- Whole-duel operations ---
    void ClearRecords();
    // Clears the duel for a new game (keeping DuelMode and the seeded generator) and deals the
    // decks; returns 1.
    int Reset();
    uint64_t Hash() const;
    bool operator==(const DuelState& other) const;

    // --- Set-up ---
    void BuildDeckLists(int side);
    // A card created for a side during the duel: the entry with the side's next uid serial,
    // or 0 when the side has used all 127 serials.
    CardEntry CreateCardEntry(int side, uint16_t cardIndex);

    // --- Location accessors ---
    DuelPlayerState& Player(int side) { return players[side & 1]; }
    const DuelPlayerState& Player(int side) const { return players[side & 1]; }
    FieldSlot& Slot(int side, int zone) { return players[side & 1].slots[zone]; }
    const FieldSlot& Slot(int side, int zone) const { return players[side & 1].slots[zone]; }
    PileRef Pile(int side, int pileCode); // pile codes 11-15
    uint32_t& SideFlags(int side) { return Slot(side, kSideSlot).flags; }
    CardEntry& PileSlotAddress(int side, int t, int i);
    uint16_t PileCardAt(int side, int t, int i);
    int SlotStateBit0(int side, int t, int i);
    int IsLocationVisible(int side, int t, int i);
    int PileCount(int side, int t);
    // The card word (CardIndex and the owner bit 12, the low half of the entry) of the card
    // with that CardUid wherever it is; 0 when none has it.
    uint16_t CardWordAtUid(int uid);
    FieldSlot& BattleRecordAt(int side, int zone);

    // --- Searches ---
    int EntriesEqual(CardEntry a, CardEntry b) const;
    uint32_t FindCardByUid(int uid);
    int FindGraveyardUid(int side, int uid);
    int FindHandCardIdx(int side, int uid);
    int FindHandEntry(int side, CardEntry entry);
    int FindGraveyardEntry(int side, CardEntry entry);
    int CopyDeckCardByIndex(int side, uint16_t cardIndex, CardEntry& out);
    int CopyGraveyardCard(int side, uint16_t cardIndex, CardEntry& out);
    int FindHandCardId(int side, int id);
    int FindHandSpell(int side);
    int FindFaceUpSpellZoneById(int side, int id);
    int IsFaceUpUnlockedCardId(int side, int zone, int id);
    int FindArmedSetCard(int side, int id);

    // --- Counts ---
    int IsZoneCardActive(int side, int zone);
    int CountFaceUpOnSideExcept(int side, int id, int zone);
    int CountFaceUpOnSide(int side, int id);
    int CountFaceUpOnField(int id);
    int CountFaceUpLooseExcept(int side, int id, int zone);
    int CountFaceUpLoose(int side, int id);
    int CountFaceUpBothSides(int id);
    int CountActiveSpellWithCounterBelow(int side, int id, int n);
    int CountFaceUpInPosition(int side, int id, int position);
    int CountMonsterStat(int side, int type);
    int CountCardOnField(int side, int id);
    int CountMonsters(int side);
    int CountMonstersFiltered(int side, int faceUpOnly, int attackOnly);
    int CountSpellTrapsFiltered(int side, int f, int b, int withField);
    int CountFaceUpSpells(int side);
    int CountArmedSetCards(int side, int id);
    int CountSameNameOnField(int side, int zone);
    int CountDeckById(int side, int id);
    int CountHandById(int side, int id);
    int CountGraveyardById(int side, int id);
    int CountGraveyardType(int side, int type);
    int CountGraveyardMonsters(int side);
    int CountBanishedMonsters(int side, int countFaceDown);

    // --- Zones ---
    int IsZoneEmpty(int side, int zone);
    int IsZoneUnblocked(int side, int zone);
    int IsZoneFree(int side, int zone);
    int CountFreeMonsterZones(int side);
    int FirstFreeMonsterZone(int side);
    int FirstFreeSpellZone(int side);
    int HasSpellTrapRoom(int side, uint16_t cardIndex);
    uint32_t BlockedZoneMask(); // bit side * 5 + zone for every blocked monster zone
    void PushBlockedZoneMask(); // hands BlockedZoneMask to the field board's zone marks
    int CanTargetZone(int asker, int side, int zone);
    int CanTargetZoneCard(int asker, int side, int zone);
    int CountTargetableMonsters(int asker, int exceptZoneKey);
    int CountTargetableMonstersChecked(int asker, int exceptZoneKey);

    // --- Updates (no logging) ---
    static void CopyCardWord(CardEntry& dst, const CardEntry& src) { dst = src; }
    static void SwapCardWords(CardEntry& a, CardEntry& b);
    static void ClearEntryMarks(CardEntry& entry);
    void ClearZoneEntryMarks(int side, int zone);
    void PlaceMonster(int side, int zone, CardEntry entry, int defence, int faceUp);
    void PlaceSpellTrap(int side, int zone, CardEntry entry, int faceUp);
    int PutCardAt(int side, int t, int b, CardEntry entry);
    int RemoveCardAt(int side, int t, int i);
    void ClearSlot(int side, int zone);
    int ZoneCardToGraveyard(int side, int zone);
    int ZoneCardToBanished(int side, int zone);
    int ZoneCardToHand(int side, int zone);
    int ZoneCardToDeckTop(int side, int zone);
    int ZoneCardToPile(int side, int zone, int banish);
    int AppendHand(int side, CardEntry entry);
    int AppendGraveyard(CardEntry entry);
    int AppendBanished(CardEntry entry, uint16_t info);
    int AppendExtraDeck(int side, CardEntry entry);
    int InsertDeckTop(int side, CardEntry entry);
    int AppendDeckBottom(int side, CardEntry entry);
    int DrawToHand(int side);
    int TakeDeckCardAt(int side, int i, CardEntry& out);
    int TakeGraveyardAt(int side, int i, CardEntry& out);
    int RemoveGraveyardAt(int side, int i);
    int RemoveBanishedAt(int side, int i);
    int RemoveDeckEntry(int side, CardEntry entry);
    int RemoveExtraEntry(int side, CardEntry entry);
    int RemoveHandEntry(int side, CardEntry entry);
    int RemoveBanishedEntry(int side, CardEntry entry);
    int RemoveGraveyardEntry(int side, CardEntry entry);
    void BlankHandEntry(int side, int i);
    void CompactHand(int side);
    void GraveyardCardToTopById(int side, uint16_t cardIndex);
    void GraveyardCardToTopByUid(int side, int uid);
    void ShuffleDeck(int side, int passes);
    int ShuffleHand(int side);
    void StackPieceInTop(int side, int id, int n);
    void SetDuelFlagBit(int n, int value);
    void SetSideFlagBit(int side, int n, int value);
    void SetZoneFlagBit(int side, int zone, int n, int value);

    // --- Zone modifiers: list operations (a location is slot << 8 | side) ---
    int AddSlotModifier(int location, uint16_t source, uint16_t kind);
    int SetSlotModifier(int location, int i, uint16_t source, uint16_t kind);
    void RemoveSlotModifierAt(int side, int slot, int i);
    void RemoveModifiersFromSource(int side, int zone);
    void RemoveModifierBySource(int location, uint16_t key, int all);
    void RemoveModifierByCard(int location, uint16_t value, int all);
    // The removal command's zone-key matching: every kind from 1 to 8, the card-valued kind 3
    // included, compared with the key.
    void RemoveModifierByKey(int location, uint16_t key, int all);
    void RetargetModifierSources(uint16_t oldKey, uint16_t newKey);
    void AgeModifiers();
    void ResetSlotOnFlip(int side, int zone);
    void DropNegationByUid(CardEntry entry);

    // --- Zone modifiers: queries ---
    int FindSlotModifierCard(int side, int slot, int id);
    int HasZoneModifierFrom(int side, int slot, int id);
    int CountSlotModifierCard(int side, int slot, int id);
    int FindSideModifier(int side, int id);
    int HasSideModifier(int side, int id);
    int FindSlotModifierForm(int side, int slot, int form);
    int HasSlotModifierForm(int side, int slot, int form);
    int FindSlotModifierRef(int side, int slot, int srcSide, int srcZone);
    int FindLinkingZone(int side, int zone);
    int LinkingModifierKind(int side, int zone);
    uint16_t FindHolderOfZone(int side, int zone);
    int CountZoneModifiersFromCard(int side, int slot, int id);
    int CountActiveZoneModifiersFromCard(int side, int slot, int id);
    int CountActiveZoneModifiersUnlessImmune(int side, int slot, int id);
    int CountZoneModifiersFromCardOfSide(int side, int slot, int id, int srcSide);
    int CountMonstersWithActiveModifier(int side, int id);
    int CountOccupiedLinks(int side, int slot);
    uint16_t SlotModifierValueKind5(int side, int slot);
    int FindLinkedModifier(int side, CardEntry entry);
    int FindSideCounter(int side, int key);
    int TestEquipTarget(int side, int zone, int tside, int tzone);

    // --- Current statistics ---
    void ComputeZoneStats(int side, int zone, CardStats& stats);
    int ZoneAttack(int side, int zone);
    int ZoneDefense(int side, int zone);
    int ZoneCardType(int side, int zone);
    int ZoneCardTypeWithKey(int side, int zone, int key);
    int MonsterAttribute(int side, int zone);
    static void AddEquipBonus(const CardStats& stats, uint16_t equip, int& atk, int& def);
    // The ATK and DEF change an active field card (by CardId) gives a face-up monster of the
    // type, attribute and position (defence 1).
    static void FieldCardBonus(int fieldId, int type, int attribute, int defence, int& atk, int& def);
    int FieldCardAffectingZone(int side, int zone);
    int ZoneCardAffectsAttribute(int side, int zone, int side2, int zone2);

    // --- Card rules the updates consult ---
    int IsHandRevealed(int side) const { return (Slot(side, kSideSlot).flags & kSideHandRevealed) ? 1 : 0; }
    int IsNegatedByCard1162(uint16_t index, int uid);
    int IsFieldCardActive(int id) const;
    int IsSpellImmuneZone(int side, int zone);
    int RandomBelow(int n);
    // Recomputes the suppression flags; 1 when a card's ZoneFlags bit 5 changed.
    int UpdateSuppression();

    // --- Card rule lists (CardIndex in, 1 or 0 out) ---
    static int IsSummonExemptByCard954(uint16_t index);
    static int IsFlipEffectCard(uint16_t index, int context);
    static int IsEffectMonster(uint16_t index);
    static int CannotNormalSummon(uint16_t index);
    static int IsEquipListCard(uint16_t index);
    static int IsAnsweredByCard1247(uint16_t index);
    static int IsActivatableMonster(uint16_t index);
    // The same by CardId, for readers without a card database (the data generator's words).
    static int IsActivatableMonsterId(int id);
    static int IsHandActivatableMonster(uint16_t index);
    static int IsActivatableByNonOwner(uint16_t index);
    static int IsSummonConditionMet(CardEntry entry);
    static int IsConditionListCard(const ChainLink& link);
    static int CanActivateInBattle(uint16_t index, int optionKind);

    // --- Card rules over the board ---
    int IsCardRestricted(uint16_t index);
    int IsCard954Active(int side);
    int HasActiveCard954Group(int side);
    int ZoneHasActiveCard(int side, int zone);
    int ZoneController(int side, int zone);
    int HandMustBeRevealed(int side);
    int CanPayLifeForCard(int side, uint16_t index);
    int SummonAllowed(int side);
    int SummonAllowedWith1151(int side);
    int SpecialSummonAllowedBase(int side);
    int SpecialSummonAllowed(int side);
    int OpponentLacksCard1511(int side);
    int IsTypeBarredByCard1146(int type);
    int AllFaceUpAttribute3to5(int side);

    // --- Battle position and attack rules (full = 0 asks only the locks) ---
    int CanChangePosition(int side, int zone);
    int CanAttackFrom(int side, int zone, int full);
    int CanMonsterAttack(int side, int zone, int full);
    int CanAttackTarget(int side, int zone, int tside, int tzone);
    int CanAttackDirectly(int side, int zone);
    int CanAttackDirectlyOverMonsters(int side, int zone);
    void MarkAttacked(int side, int zone);

    // --- Summon and activation legality (summon_legality.h; a context is the link answered,
    //     or nullptr) ---
    int CanNormalSummon(int side, uint16_t cardIndex); // by the card's own procedure: 0xC00 or 0
    int HasTributeRoom(int side, int flag);
    int CanSummonBy55Group(int side, uint16_t cardIndex);
    int CanSummon373(int side);
    int CanSummon845(int side);
    int CanSummon1257(int side);
    int CanSummonByBanishing(int side, uint16_t cardIndex);
    int CanActivateFromSlot(ChainLink& link, const ChainLink* context);
    int CanActivateSetOrHandCard(ChainLink& link, const ChainLink* context);
    int ActivationTimingAllows(ChainLink& link, const ChainLink* context);
    int CanPayAndActivate(ChainLink& link, const ChainLink* context);
    int CanActivateFieldCard(ChainLink& link, int acting, int side, int zone);
    int CanActivateHandCard(ChainLink& link, int side, int handIndex);
    int CanActivateFieldCardFor(const ChainLink& context, int acting, int side, int zone);
    int CanActivateHandCardFor(const ChainLink& context, int side, int handIndex);
    int CanActivateAt(int side, int zone, uint16_t cardIndex);
    int CanActivateAtHandRule(int side, int zone, uint16_t cardIndex);
    int CanActivateFromHandAt(int side, int handIndex, uint16_t cardIndex);
    int CanRespondWith(const ChainLink& context, int side);

    // --- Pending card moves (pending_move.h) ---
    static int IsProcedureSummonCard(uint16_t index);

    // --- Suppression as the chain asks it ---
    // Whether the duel-wide suppression flags silence the card in that zone.
    int IsSilenced(int side, int zone, uint16_t cardIndex);

    // --- Life points ---
    // Adds a signed amount, keeping the life points within 0..65535.
    void AddLifePoints(int side, int amount);
};

static_assert(std::is_trivially_copyable_v<DuelState>);
static_assert(std::has_unique_object_representations_v<DuelState>,
              "no hidden padding: the duel is hashed and compared byte by byte");

// DuelFlags bit: the damage step is under way (the continuous destruction check waits for it
// to end; the damage step runs that check itself).
inline constexpr int kDuelFlagDamageStep = 0;

// The steps of the battle sequence; the numbers are stored in DuelTurnState's high byte.
enum BattleStepId : int {
    kBattleStepOpen = 0,
    kBattleStepChooseAttacker = 1,
    kBattleStepChooseTarget = 2,
    kBattleStepDeclarationChecks = 3,
    kBattleStepDeclarationEffects = 4,
    kBattleStepAttackResponse = 5,
    kBattleStepDamageStepStart = 6,
    kBattleStepDamageCalculation = 7,
    kBattleStepDamage = 8,
    kBattleStepAfterDamage = 9,
    kBattleStepDestruction = 10,
    kBattleStepAttackEnd = 11,
    kBattleStepBattleEnd = 12,
    kBattleStepClose = 13,
    // Past the last routine: the battle is over.
    kBattleStepCount = 14,
};

// BattleFlagsWord bits.
inline constexpr uint16_t kBattleFlagAttackerSide = 1u << 0;
inline constexpr uint16_t kBattleFlagTargetSide = 1u << 1;
inline constexpr uint16_t kBattleFlagDirect = 1u << 2;
inline constexpr uint16_t kBattleFlagDeclared = 1u << 3;
inline constexpr uint16_t kBattleFlagDeclarationDone = 1u << 4;
inline constexpr uint16_t kBattleFlagAttackerAtkZero = 1u << 5;
inline constexpr uint16_t kBattleFlagWithoutDeclaration = 1u << 6;
inline constexpr uint16_t kBattleFlagRetargeting = 1u << 7;
inline constexpr int kBattleAttackerZoneShift = 8;
inline constexpr int kBattleTargetZoneShift = 11;
inline constexpr int kDirectTargetZone = 5;

// The battle flags word's fields, read from and written into a copy of the word.
namespace BattleFlags {
inline int AttackerSide(uint16_t f) { return f & 1; }
inline int TargetSide(uint16_t f) { return f >> 1 & 1; }
inline int AttackerZone(uint16_t f) { return f >> kBattleAttackerZoneShift & 7; }
inline int TargetZone(uint16_t f) { return f >> kBattleTargetZoneShift & 7; }
inline uint16_t WithBits(uint16_t f, uint16_t bits, bool on)
{
    return static_cast<uint16_t>(on ? f | bits : f & ~bits);
}
inline uint16_t WithAttackerSide(uint16_t f, int side)
{
    return static_cast<uint16_t>((f & ~kBattleFlagAttackerSide) | (side & 1));
}
inline uint16_t WithTargetSide(uint16_t f, int side)
{
    return static_cast<uint16_t>((f & ~kBattleFlagTargetSide) | (side & 1) << 1);
}
inline uint16_t WithAttackerZone(uint16_t f, int zone)
{
    return static_cast<uint16_t>((f & ~(7u << kBattleAttackerZoneShift)) | (zone & 7) << kBattleAttackerZoneShift);
}
inline uint16_t WithTargetZone(uint16_t f, int zone)
{
    return static_cast<uint16_t>((f & ~(7u << kBattleTargetZoneShift)) | (zone & 7) << kBattleTargetZoneShift);
}
} // namespace BattleFlags

// The duel the rules act on.
DuelState& Duel();

// The side this machine plays (DuelMode bit 0), the turn player and the turn step (DuelTurnState
// bit 0 and bits 1-3) of the current duel.
inline int LocalSide() { return Duel().mode & 1; }
inline int TurnPlayer() { return Duel().turnState & 1; }
inline int TurnStep() { return Duel().turnState >> 1 & 7; }
// Whether this machine plays the side, in the given duel or the current one.
inline bool IsLocalSide(const DuelState& d, int side) { return (side & 1) == (d.mode & 1); }
inline bool IsLocalSide(int side) { return IsLocalSide(Duel(), side); }
// Whether the computer plays the side (DuelMode bit 1 + side).
inline bool IsComputerSide(int side) { return (Duel().mode >> (1 + (side & 1)) & 1) != 0; }
// Makes another duel the current one (nullptr: the built-in one); returns the previous.
// Two engines in one process take turns this way.
DuelState* SetCurrentDuel(DuelState* duel);

// Modifier kind word fields.
constexpr int ModifierKind(uint16_t kindWord) { return kindWord & 0xF; }
constexpr int ModifierDuration(uint16_t kindWord) { return kindWord >> 4 & 0xF; }
constexpr int ModifierValue(uint16_t kindWord) { return kindWord >> 8; }
// Kinds whose source word is the zone key of a card.
constexpr bool IsZoneSourcedKind(int kind) { return kind == 1 || kind == 2 || (kind >= 4 && kind <= 8); }
// Kinds whose source word is a card value.
constexpr bool IsCardValuedKind(int kind) { return kind == 3 || kind == 11 || kind == 12 || kind == 13; }

int IsSameCardName(uint16_t a, uint16_t b);
int IsFusionMonster(uint16_t index);
int IsSpecialFusionCard(uint16_t index);
int FieldCardCode(int id);
int CanUseFromGraveyardRule(int side, uint16_t index);
