#pragma once
#include <cstdint>

#include "app/task.h"
#include "sound/sound_bank.h"

class CRandom;

// The rival's comments on what the duel shows: the presentation calls one entry point per event
// at the moment it shows it, with the side and the printed CardId. Each event is decided by a
// pure function of the event's facts, so the decision tables are checked without a screen; the
// entry points gather the facts from the duel and hand the decision to the portrait effects.
// Nothing is shown or heard in a LAN duel or a tutorial lesson.
namespace RivalReaction {
// A reaction script (0: the voice alone) with a voice; nothing when the voice is 0.
void Show(int32_t reaction, uint32_t voice);

void OnSpellTrapShown(int side, int cardId);
void OnCardShown(int side, int cardId);
// kind: the summon procedure the rules record with the summon (0-2 tributes, 3-5 the others).
void OnSummon(int side, int cardId, int32_t kind);
void OnFaceDownSet(int side);
void OnCardEvent(int side, int cardId, int32_t value);
void OnCardDestroyed(int side, int cardId);
// amount: signed, negative for a loss.
void OnLifeLoss(int side, int32_t amount);
void OnFixedEvent(int side);
void OnFusion(int side, int cardId);
// Every frame of the fusion summon's sequence, with its phase.
void OnFusionEffectFrame(int32_t side, int32_t t);
void OnFlip(int side);
void OnPositionChange(int side, int32_t flag);
void OnOmbrixWin(int side);
// The rules' own call when the rival speaks line 30.
void PlayRivalVoice30(int side);
} // namespace RivalReaction

// The rival's voice lines in the internal sound table: lines 1..72 in a row, then line 74 (there
// is no line 73).
namespace RivalVoice {
inline constexpr SoundHandle kLine1 = 0x10000025;
inline constexpr SoundHandle kLine74 = 0x1000006d;
// Line n's handle; 0 for a line that does not exist.
constexpr SoundHandle RivalVoiceId(int n)
{
    if (n >= 1 && n <= 72)
        return kLine1 + static_cast<SoundHandle>(n - 1);
    return n == 74 ? kLine74 : 0;
}
} // namespace RivalVoice

// The turn counter at which the face-down reaction was last shown; it starts 8 turns back so
// the first one shows at any turn.
extern int32_t FaceDownReactionTurn;
inline constexpr int32_t kFaceDownReactionTurnStart = -8;

namespace RivalDecision {

enum class Event : uint8_t {
    SpellTrapShown,
    CardShown,
    Summon,
    FaceDownSet,
    CardEvent,
    CardDestroyed,
    LifeLoss,
    FixedEvent,
    Fusion,
    FusionEffectFrame,
    Flip,
    PositionChange,
    Voice30,
    OmbrixWin,
};

// What an event's decision reads: the event's own arguments, the card's printed facts and the
// duel's state at that moment.
struct Facts {
    Event event = Event::FixedEvent;
    int32_t side = 0;
    int32_t localSide = 0;
    int32_t cardId = 0;
    int32_t cardType = 0;  // CardTypeOf: 21 spell, 22 trap
    int32_t magicKind = 0; // CardMagicKind
    int32_t attack = 0;    // base ATK
    int32_t level = 0;
    // The summon kind, the card event's value, the signed life change, the fusion sequence's
    // phase or the position flag, by event.
    int32_t value = 0;
    int32_t turnPlayer = 0;
    int32_t turnStep = 0; // 3: the battle phase
    int32_t turnCounter = 0;
    int32_t lifePoints = 0; // the acting side's
    int32_t faceDownTurn = kFaceDownReactionTurnStart;
};

// What the rival does about it. A voice of 0 shows nothing.
struct Reply {
    int32_t reaction = 0; // script number, 0 the voice alone
    SoundHandle voice = 0;
    SoundHandle secondVoice = 0; // queued after the first (the big entrance)
    SoundHandle sound = 0;       // played at once, no task
    SoundHandle music = 0;
    int32_t summonPortrait = -1;                       // 0 or 1: the summon portrait and its variant instead
    int32_t faceDownTurn = kFaceDownReactionTurnStart; // the face-down turn afterwards
    bool operator==(const Reply&) const = default;
};

bool IsRival(const Facts& facts);
Reply Decide(const Facts& facts, CRandom& random);

// Table 4's step for a loss d from life points L: 0..5.
int32_t LifeLossStep(int32_t life, int32_t loss);

} // namespace RivalDecision

// Plays one voice line and stays enabled while it plays, then a queued one.
class CVoiceTask : public CTask {
public:
    CVoiceTask(SoundHandle voice, SoundHandle queued = 0);
    void Update() override;

    SoundHandle voice;
    SoundHandle queuedVoice;
};
