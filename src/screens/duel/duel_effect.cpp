#include "screens/duel/duel_effect.h"

#include <cstring>
#include <new>

#include "duel/rules/state/duel_state.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "gfx/canvas.h"
#include "gfx/surface.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/field_geometry.h"

namespace {

IDuelSoundSink* g_soundSink = nullptr;
CTaskHolderList* g_effects = nullptr;

constexpr int kHandPile = 11;

} // namespace

namespace DuelSoundLink {
void Set(IDuelSoundSink* sink) { g_soundSink = sink; }
void Play(SoundHandle handle)
{
    if (g_soundSink)
        g_soundSink->Play(handle);
    else
        SoundBank::Play(handle, 0);
}
void PlayMusic(SoundHandle handle, int fadeFrames)
{
    if (g_soundSink)
        g_soundSink->Play(handle);
    else
        SoundBank::Play(handle, fadeFrames);
}
} // namespace DuelSoundLink

CSurface* AsSurface(CCanvas* canvas)
{
    return canvas && canvas->Kind() == kDrawTargetSurface ? static_cast<CSurface*>(canvas) : nullptr;
}

void PlayCardMoveSound(int kind)
{
    switch (kind) {
    case 6: DuelSoundLink::Play(DuelSound::kCardOpen); break;
    case 7: DuelSoundLink::Play(DuelSound::kCardMove); break;
    case 9: DuelSoundLink::Play(DuelSound::kDamage); break;
    case 25: DuelSoundLink::Play(DuelSound::kEquip); break;
    default: break;
    }
}

CDuelEffect::CDuelEffect(TaskMask taskMask, int32_t taskPriority, const char* layoutFile, uint16_t cardLocation,
                         int32_t startPhase)
    : CTask(taskMask), phase(startPhase), location(cardLocation)
{
    priority = taskPriority;
    const ScreenPoint p = DuelZone::PointWithOffset(CardLocation::Side(location), CardLocation::Pile(location),
                                                    CardLocation::Index(location));
    x = p.x;
    y = p.y;
    if (layoutFile)
        CResourceList::LoadFromData(pictures, layoutFile);
}

CDuelEffect::~CDuelEffect() { pictures.ReleaseAllUpTo(0x7fffffff); }

CSurface* CDuelEffect::Picture(int32_t k) { return pictures.GetPicture(k); }

int32_t CDuelEffect::Level(int32_t k) const { return pictures.GetLevel(k); }

namespace DuelEffectCards {

int32_t QuarterTurns(uint16_t location)
{
    const int32_t other = (LocalSide() ^ CardLocation::Side(location)) & 1;
    return 2 * other + (CardLocation::IsDefence(location) ? 1 : 0);
}

CSurface* Picture(CCardPictureCache& cache, uint16_t location)
{
    const int32_t o = QuarterTurns(location);
    if (CardLocation::Pile(location) == kHandPile)
        return cache.FullPicture(o >= 2 ? 180 : 0);
    return cache.MiniPicture(90 * o);
}

int32_t PriorityOver(uint16_t location, int32_t fieldPriority)
{
    if (CardLocation::Pile(location) == kHandPile)
        return 513 + 16 * CardLocation::Index(location);
    return fieldPriority;
}

} // namespace DuelEffectCards

namespace EffectStrip {

bool Frame(CSurface* picture, int32_t frames, int32_t k, Rect& frame)
{
    if (!picture || frames <= 0 || k < 0 || k >= frames)
        return false;
    int32_t w = 0, h = 0;
    picture->GetSize(w, h);
    const int32_t fw = w / frames;
    if (fw <= 0 || h <= 0)
        return false;
    frame = {k * fw, 0, (k + 1) * fw, h};
    return true;
}

Rect OnPicture(CSurface* picture, const Rect& rect)
{
    int32_t w = 0, h = 0;
    if (picture)
        picture->GetSize(w, h);
    return Intersect(rect, {0, 0, w, h});
}

} // namespace EffectStrip

namespace FullScreenEffect {

bool RequestTransition()
{
    CDuelTransition* transition = CDuelTransition::Current();
    if (!transition || transition->requestedDirection || transition->shownDirection)
        return false;
    transition->StartClosing(CDuelTransition::kCentreDimmed);
    transition->step = CDuelTransition::kDefaultStep;
    return true;
}

void DrawFrozenScreen(CCanvas* canvas)
{
    CDuelTransition* transition = CDuelTransition::Current();
    if (!canvas || !transition || !transition->stage)
        return;
    if (CCanvas* layer = transition->stage->LayerSurface(2))
        canvas->Blt(layer, 0, 0, nullptr, nullptr, nullptr);
}

void EndTransition()
{
    if (CDuelTransition* transition = CDuelTransition::Current())
        transition->StartOpening();
}

} // namespace FullScreenEffect

namespace DuelEffects {
void Install(CTaskHolderList* list) { g_effects = list; }
CTaskHolderList* Installed() { return g_effects; }
} // namespace DuelEffects

void AddDuelEffect(const CTaskHolder& holder)
{
    if (g_effects && holder)
        g_effects->Append(holder);
}

void AddDuelEffect(CTask* effect)
{
    if (!effect)
        return;
    if (!g_effects) {
        // Nobody would ever purge it: it ends here.
        delete effect;
        return;
    }
    g_effects->AppendOwned(effect);
}

bool IsAnyDuelEffectAlive()
{
    if (!g_effects)
        return false;
    const CTaskHolderList& list = *g_effects;
    for (std::size_t i = 0; i < list.Size(); ++i)
        if (const CTask* task = list[i].Get(); task && task->IsEnabled())
            return true;
    return false;
}

namespace DuelEffectTable {

using enum EndTest;
using enum BusyRule;
using enum Cue;
using namespace DuelSound;

// The layout files are read below "data/J/"; the limits are the phase values the end tests
// compare with.
const Row kRows[] = {
    {"CAttackEffect",
     "duel/effect/attack.txt",
     1,
     264,
     false,
     0,
     8,
     Unbounded,
     0,
     States,
     0,
     // The counter of the attack state, and the first frame of the damage state.
     {{kAttack, PhaseReached, 144}, {kDamage, PhaseReached, 0}}},
    {"CCardHighlightOverlay", "duel/effect/affect.txt", 1, 257, false, 0, 8, Unbounded, 0, Enabled, 0, {}},
    {"CSacrificeEffect",
     "duel/effect/sacrifice.txt",
     1,
     272,
     false,
     0,
     8,
     UpdateAtMost,
     384,
     ReleasedBelow,
     248,
     {{kSacrifice, PhaseReached, 136}}},
    {"CFusionMaterialEffect", "duel/effect/fusion.txt", 1, 272, true, 0, 8, UpdateBelow, 384, ReleasedBelow, 384, {}},
    {"CSetEffect", "duel/effect/set.txt", 1, 272, false, 0, 12, UpdateAtMost, 256, Enabled, 0, {}},
    {"CSummonEffect", "duel/effect/summon.txt", 1, 272, false, 0, 8, UpdateAtMost, 256, Enabled, 0, {}},
    {"CSpecialSummonEffect",
     "duel/effect/sp_summon.txt",
     1,
     272,
     false,
     0,
     8,
     UpdateAtMost,
     320,
     Enabled,
     0,
     {{kReborn, Construction, 0}}},
    {"CActivateEffect",
     "duel/effect/activate.txt",
     1,
     288,
     true,
     0,
     16,
     UpdateAtMost,
     256,
     Enabled,
     0,
     {{kMagicActive, FirstUpdate, 0}}},
    {"CCardPictureEffect",
     "duel/effect/activate.txt",
     1,
     272,
     false,
     -128,
     16,
     UpdateAtMost,
     384,
     Enabled,
     0,
     {{kMagicActive, PhaseReached, 0}}},
    {"CBreakEffect",
     "duel/effect/break.txt",
     1,
     272,
     true,
     0,
     16,
     UpdateBelow,
     256,
     PhaseBelow,
     64,
     {{kCardNormalBreak, Construction, 0}}},
    {"CExplosionEffect",
     "duel/effect/explosion.txt",
     1,
     272,
     false,
     0,
     8,
     DrawAbove,
     207,
     Enabled,
     0,
     {{kCardAttackedBreak, Construction, 0}}},
    {"CChainDisableEffect", "duel/chain/disable.txt", 1, 273, false, 0, 1, UpdateBelow, 24, Enabled, 0, {}},
    {"CCardFlightEffect", nullptr, 1, 272, false, 0, 8, DrawEquals, 192, Enabled, 0, {{kEquip, AtEnd, 0}}},
    {"CExclusionEffect",
     "duel/effect/exclusion.txt",
     1,
     288,
     false,
     64,
     8,
     DrawAtLeast,
     256,
     NeverBusy,
     0,
     {{kIgnore, Construction, 0}}},
    {"CDeckShuffleEffect",
     "duel/effect/shuffle.txt",
     1,
     1792,
     false,
     0,
     8,
     UpdateBelow,
     324,
     Enabled,
     0,
     {{kCardMove, PhaseReached, 64},
      {kCardMove, PhaseReached, 128},
      {kCardMove, PhaseReached, 192},
      {kCardMove, PhaseReached, 256}}},
    {"CDuelStartEffect",
     "duel/effect/duelstart.txt",
     2,
     0,
     false,
     0,
     8,
     DrawAtLeast,
     320,
     Enabled,
     0,
     {{kStart, FirstUpdate, 0}}},
    {"CDuelEndEffect",
     "duel/effect/duelend.txt",
     2,
     0,
     false,
     0,
     4,
     Unbounded,
     0,
     HoldByte,
     512,
     {{kMusicWin, Construction, 0}, {kMusicLose, Construction, 0}}},
    {"CDemoCaption", "duel/effect/layerfont.txt", 4, 0, false, 0, 4, Unbounded, 0, NeverBusy, 0, {}},
    {"CPeerWaitCaption", "duel/effect/layerfont.txt", 4, 0, false, 0, 4, Unbounded, 0, NeverBusy, 0, {}},
    {"CClickRipple", nullptr, 4, 3840, false, 0, 16, UpdateBelow, 256, NeverBusy, 0, {}},
    {"COmbrixWinEffect",
     "duel/ombrix/ombrix.txt",
     2,
     0,
     false,
     -4,
     4,
     DrawAtLeast,
     1065,
     HoldByte,
     1060,
     {{kOmbrixA1, EachItem, 0},
      {kOmbrixB, PhaseReached, 316},
      {kOmbrixC, PhaseReached, 508},
      {kOmbrixD, PhaseReached, 572},
      {kOmbrixE, PhaseReached, 836}}},
    {"CCardLiftEffect", nullptr, 1, 513, true, 0, 8, UpdateBelow, 256, Enabled, 0, {}},
    {"CPictureStripEffect", nullptr, 2, 0, false, 0, 1, LastStripFrame, 0, Enabled, 0, {}},
    {"CFusionSummonEffect",
     "duel/effect/fusion.txt",
     2,
     0,
     false,
     0,
     4,
     DrawAtLeast,
     640,
     Enabled,
     0,
     {{kFusion1, PhaseReached, 4}, {kFusion2, PhaseReached, 384}}},
    {"CDiceEffect",
     "duel/effect/dice.txt",
     1,
     272,
     false,
     -256,
     8,
     UpdateBelow,
     768,
     Enabled,
     0,
     {{kDice, PhaseReached, 256}, {kDice, PhaseReached, 384}}},
    {"CCoinEffect", "duel/effect/coin.txt", 1, 272, false, -128, 8, UpdateBelow, 0, Enabled, 0, {{kCoin, EachItem, 0}}},
    {"CQuelthLetterEffect",
     "duel/effect/quelth.txt",
     3,
     288,
     true,
     -4,
     4,
     DrawAtLeast,
     0,
     PhaseAtMost,
     0,
     {{kQuelth, Construction, 0}, {kQuelthAll, Construction, 0}}},
    {"CQuelthBackdrop", nullptr, 2, -256, false, 0, 0, Unbounded, 0, NeverBusy, 0, {}},
};
const int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

const Row* Find(const char* name)
{
    for (const Row& row : kRows)
        if (name && std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

} // namespace DuelEffectTable
