#pragma once
#include <cstdint>

#include "app/task.h"
#include "gfx/geometry.h"
#include "sound/sound_bank.h"
#include "ui/picture_list.h"

class CCanvas;
class CCardPictureCache;
class CSurface;

// The passes an effect runs in: the normal field pass, the pass while the duel transition is
// fully on, the cursor layer's pass after the scene.
namespace DuelEffectMask {
inline constexpr TaskMask kField = 1;
inline constexpr TaskMask kFullScreen = 2;
inline constexpr TaskMask kFieldAndFullScreen = 3;
inline constexpr TaskMask kOverlay = 4;
} // namespace DuelEffectMask

// The sounds of the duel effects and card events in the internal table, and the two pieces
// of duel-end music.
namespace DuelSound {
inline constexpr SoundHandle kStart = 0x10000004;
inline constexpr SoundHandle kTurnChange = 0x10000005;
inline constexpr SoundHandle kAttack = 0x10000006;
inline constexpr SoundHandle kCardAttackedBreak = 0x10000007;
inline constexpr SoundHandle kCardNormalBreak = 0x10000008;
inline constexpr SoundHandle kDamage = 0x10000009;
inline constexpr SoundHandle kEquip = 0x1000000a;
inline constexpr SoundHandle kSacrifice = 0x1000000c;
inline constexpr SoundHandle kMagicActive = 0x1000000d;
inline constexpr SoundHandle kReborn = 0x1000000e;
inline constexpr SoundHandle kCardMove = 0x1000000f;
inline constexpr SoundHandle kCardOpen = 0x10000010;
inline constexpr SoundHandle kBattleTurn = 0x10000011;
inline constexpr SoundHandle kOmbrixA1 = 0x10000013; // .. kOmbrixA1 + 4 for the five a-sounds
inline constexpr SoundHandle kOmbrixB = 0x10000018;
inline constexpr SoundHandle kOmbrixC = 0x10000019;
inline constexpr SoundHandle kOmbrixD = 0x1000001a;
inline constexpr SoundHandle kOmbrixE = 0x1000001b;
inline constexpr SoundHandle kDice = 0x1000001c;
inline constexpr SoundHandle kCoin = 0x1000001d;
inline constexpr SoundHandle kFusion1 = 0x10000020;
inline constexpr SoundHandle kFusion2 = 0x10000021;
inline constexpr SoundHandle kQuelth = 0x10000022;
inline constexpr SoundHandle kQuelthAll = 0x10000023;
inline constexpr SoundHandle kIgnore = 0x10000024;
inline constexpr SoundHandle kMusicWin = 0x20000009;
inline constexpr SoundHandle kMusicLose = 0x2000000a;
} // namespace DuelSound

// Where the duel screen's sounds go: the sound bank, unless something else is installed.
class IDuelSoundSink {
public:
    virtual ~IDuelSoundSink() = default;
    virtual void Play(SoundHandle handle) = 0;
};

namespace DuelSoundLink {
void Set(IDuelSoundSink* sink); // nullptr: the sound bank
void Play(SoundHandle handle);
// A piece of music the current one fades into over the frames (an installed sink only hears
// the handle).
void PlayMusic(SoundHandle handle, int fadeFrames);
} // namespace DuelSoundLink

// The surface a draw target is, or null for another kind of target (effects draw with the
// surface's own operations).
CSurface* AsSurface(CCanvas* canvas);

// The card-event sound of a kind number the rules and the duel dialogs use: 6 a card opens, 7 a
// card moves, 9 damage, 25 an equip; any other kind is silent.
void PlayCardMoveSound(int kind);

// What every duel effect carries besides the task fields: the phase, the centre, the card's
// display location and the effect's own picture list, loaded from its layout file at once.
class CDuelEffect : public CTask {
public:
    // layoutFile null: the effect has no list of its own.
    CDuelEffect(TaskMask mask, int32_t priority, const char* layoutFile, uint16_t location, int32_t phase);
    ~CDuelEffect() override;

    // Picture k of the list (null outside it); a picture that failed to load is empty.
    CSurface* Picture(int32_t k);
    // Entry k's level: a frame count or a point packed as x * 1000 + y.
    int32_t Level(int32_t k) const;

    int32_t phase;
    int32_t x = 0;
    int32_t y = 0;
    uint16_t location;
    CFolderPictureList pictures;
};

namespace DuelEffectCards {
// Quarter turns o of a card's picture: 2 for the other side's card, 1 more in defence.
int32_t QuarterTurns(uint16_t location);
// The card's picture as effects draw it: half size turned 0 or 180 for a hand card, else the
// mini picture turned by 90 x o degrees.
CSurface* Picture(CCardPictureCache& cache, uint16_t location);
// 513 + 16 x index just above a hand card's sprite, else the given field priority.
int32_t PriorityOver(uint16_t location, int32_t fieldPriority);
} // namespace DuelEffectCards

// Pictures that hold several frames side by side, as the effects' layout lists give them.
namespace EffectStrip {
// Frame k of a picture of `frames` frames: false, with nothing to draw, for a missing picture,
// a count that is not positive, frames of no width or a k that names no frame, so that no
// source rectangle ever reaches past the picture.
bool Frame(CSurface* picture, int32_t frames, int32_t k, Rect& frame);
// The part of rect that lies on the picture (empty when none or no picture).
Rect OnPicture(CSurface* picture, const Rect& rect);
} // namespace EffectStrip

// What the full-screen effects share: they ask for the duel transition when it is not on yet,
// draw over the frozen, dimmed screen, and the first of them to end opens the transition again.
namespace FullScreenEffect {
// True when this call asked for the transition (false: none exists, or it was already on).
bool RequestTransition();
// Stage layer 2 (the dimmed screen) copied to the surface at (0, 0), the layer made first
// when missing.
void DrawFrozenScreen(CCanvas* canvas);
void EndTransition();
} // namespace FullScreenEffect

// The duel screen's effect holders: the duel scene installs its list; AddDuelEffect appends a
// holder to it, and IsAnyDuelEffectAlive is what the presentation waits on.
namespace DuelEffects {
void Install(CTaskHolderList* list); // nullptr: none
CTaskHolderList* Installed();
} // namespace DuelEffects
void AddDuelEffect(const CTaskHolder& holder);
// The effect as the sole owner's holder, appended; a null effect (allocation failed) adds
// nothing, so nothing waits for it.
void AddDuelEffect(CTask* effect);
bool IsAnyDuelEffectAlive();

// The timing of every duel effect class, as data: what each class's tests check it against.
namespace DuelEffectTable {

// How a run ends: the phase compared with the limit after the step, in Update or in Draw.
enum class EndTest : uint8_t {
    Unbounded,      // a state machine, or until the duel screen ends
    UpdateBelow,    // runs while t < limit
    UpdateAtMost,   // runs while t <= limit
    DrawAtLeast,    // ends when Draw sees t >= limit
    DrawAbove,      // ends when Draw sees t > limit
    DrawEquals,     // ends when Draw sees t == limit
    LastStripFrame, // ends after the strip's last frame
};

// What IsEnabled answers.
enum class BusyRule : uint8_t {
    Enabled,       // the enabled byte
    NeverBusy,     // never busy
    States,        // in states of its own machine
    ReleasedBelow, // released and t < limit
    PhaseBelow,    // t < limit
    PhaseAtMost,   // t <= limit
    HoldByte,      // a byte cleared at a moment of its own
};

// When a sound plays.
enum class Cue : uint8_t { None, Construction, FirstUpdate, PhaseReached, AtEnd, EachItem };

struct Sound {
    SoundHandle handle;
    Cue cue;
    int32_t phase; // for PhaseReached
};

struct Row {
    const char* name;
    const char* layoutFile; // null: pictures of another list
    TaskMask mask;
    int32_t priority;
    bool aboveHandCard; // 513 + 16 x index for a hand card instead
    int32_t start;      // first phase
    int32_t step;       // per frame
    EndTest end;
    int32_t endLimit; // 0 where the limit depends on the effect's arguments
    BusyRule busy;
    int32_t busyLimit;
    Sound sounds[5];
};

extern const Row kRows[];
extern const int kRowCount;
// The row of a class name, or null.
const Row* Find(const char* name);

} // namespace DuelEffectTable
