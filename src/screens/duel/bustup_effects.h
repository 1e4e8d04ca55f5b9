#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "app/task.h"
#include "gfx/poly/polygon.h"
#include "sound/sound_bank.h"
#include "ui/picture_list.h"

class CCanvas;
class CSceneStage;
class CSurface;

// Where the rival's portraits compose: layer 2 of the installed stage (the portrait interlude
// installs its own), else of the duel transition's stage.
namespace BustupStage {
void Set(CSceneStage* stage); // nullptr: the duel transition's
CSceneStage* Get();
// Layer 2, made on first use; null without a stage.
CCanvas* Layer();
} // namespace BustupStage

// The layout-driven reaction animation as a list of draws, apart from any picture, so each
// operation is checked on a synthetic script. A script's entries: 0 the origin, 1 to 4 the
// frame's corners, 5 and 8 the two tracks (p x 1000 + op), pictures 6.. and 9.. their first
// pictures; every position is x x 1000 + y relative to the origin.
namespace BustupScript {

inline constexpr int32_t kFirstTrack = 5;
inline constexpr int32_t kSecondTrack = 8;

enum class DrawKind : uint8_t {
    Frame,   // picture 0 mapped onto the four corners
    Picture, // keyed at (x, y)
    Alpha,   // by its own alpha at (x, y)
    Scaled,  // centred on (x, y), scale value (16.16)
    Wipe,    // soft-edged wipe at (x, y), progress value
    Quad,    // its own rectangle at (x, y) through the polygon blit
    Rising,  // the lower value/256 of the picture, its bottom on the picture's own place
};

struct Draw {
    DrawKind kind = DrawKind::Picture;
    int32_t picture = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t value = 0;
    Point corners[4] = {};
    bool operator==(const Draw&) const = default;
};

struct Clock {
    int32_t counter = 0;      // the effect's counter, 8 a frame
    uint32_t frame = 0;       // the global frame counter
    int32_t voiceFrames = 32; // the current voice's length in frames
};

inline int32_t PlaceX(int32_t level) { return level / 1000; }
inline int32_t PlaceY(int32_t level) { return level % 1000; }
inline int32_t TrackOp(int32_t level) { return level % 1000; }
inline int32_t TrackParam(int32_t level) { return level / 1000; }

// Every draw of one frame, the frame quad first, then the first and the second track.
std::vector<Draw> Plan(std::span<const int32_t> levels, const Clock& clock);
// The draws of the track described by entry `track` (its pictures start one entry after it).
void PlanTrack(std::span<const int32_t> levels, int32_t track, const Clock& clock, std::vector<Draw>& out);
// The voice length in frames: ms / 33, 32 when the length is not known.
int32_t VoiceFrames(int32_t milliseconds);
// The script file of a reaction number: "bust_up/reaction" + two digits + ".txt".
const char* ScriptName(int32_t reaction, char (&buffer)[32]);

} // namespace BustupScript

// While a tutorial guide exists and is idle, a portrait makes it active for its own life.
class CPortraitGuideHold {
public:
    void Take(int32_t mode, const CFolderPictureList* pictures);
    void Release();
    ~CPortraitGuideHold() { Release(); }

private:
    bool held_ = false;
};

// The reaction portrait over the frozen screen: the frame and its two tracks driven by the
// counter and the voice, a queued second voice after the first. It runs in the full-screen pass,
// so it asks for the duel transition itself and opens it again when it ends.
class CBustupReaction : public CTask {
public:
    static constexpr int32_t kPriority = 3841;
    static constexpr int32_t kStep = 8;
    static constexpr int32_t kVoiceCounter = 8;
    static constexpr int32_t kMinimumCounter = 255;

    CBustupReaction(const char* script, SoundHandle voice, uint8_t show);
    CBustupReaction(const char* script, SoundHandle firstVoice, SoundHandle secondVoice, uint8_t show);
    ~CBustupReaction() override;

    bool IsEnabled() const override { return enabled != 0 && show != 0; }
    void Update() override;
    void Draw(CCanvas* canvas) override;

    std::vector<int32_t> Levels();

    uint8_t show;
    SoundHandle voice;
    SoundHandle queuedVoice;
    int32_t counter = 0;
    int32_t voiceFrames = 32;
    CFolderPictureList pictures;

private:
    void StartVoice(SoundHandle handle);
    void Finish();
    void Execute(CSurface* dst, const BustupScript::Draw& d);

    bool voiceStarted_ = false;
    CPortraitGuideHold guide_;
};

// What the start, result and summon portraits share: the backdrop composed into stage layer 2
// at the first frame, the fixed parts composed at the voice counter, the layer copied onto the
// frame each frame with the moving parts over it; once the voice has ended after the minimum
// counter the counter jumps to the finished mark and the portrait ends after its margin.
class CBustupPortrait : public CTask {
public:
    static constexpr int32_t kFinished = 0x10000;
    static constexpr int32_t kStep = 4;

    ~CBustupPortrait() override;
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t counter = 0;
    SoundHandle voice = 0;
    int32_t voiceCounter = 0;
    CFolderPictureList pictures;

protected:
    // minimumAbove: the voice may end the portrait once the counter exceeds it; endAbove: it
    // ends once the counter exceeds the finished mark plus it.
    CBustupPortrait(const char* layout, int32_t voiceCounter, int32_t minimumAbove, int32_t endAbove);
    virtual void ComposeFixedParts(CCanvas* layer) = 0;
    virtual void DrawParts(CSurface* dst) = 0;
    virtual void OnEnd() {}

    CSurface* Picture(int32_t k);
    Point Place(int32_t k);
    // Picture k keyed at entry k's place, or at (x, y).
    void DrawAt(CSurface* dst, int32_t k);
    void DrawAt(CSurface* dst, int32_t k, int32_t x, int32_t y);
    void ComposeAt(CCanvas* layer, int32_t k);
    // The portrait picture 1 sliding in between counter 64 and 96, from the right when asked.
    void DrawSlidingPortrait(CSurface* dst, bool fromRight);

    CPortraitGuideHold guide_;

private:
    int32_t minimumAbove_;
    int32_t endAbove_;
};

// The rival's summon of one of his two great monsters, in the duel.
class CBustupSummon : public CBustupPortrait {
public:
    static constexpr SoundHandle kSound = 0x1000000b;
    static constexpr SoundHandle kMusic = 0x2000000b;
    explicit CBustupSummon(int32_t variant);
    void Update() override;

protected:
    void ComposeFixedParts(CCanvas* layer) override;
    void DrawParts(CSurface* dst) override;
    void OnEnd() override;
};

// The duel's start, in the interlude: one of three lines.
class CBustupStart : public CBustupPortrait {
public:
    CBustupStart();
    int32_t variant;

protected:
    void ComposeFixedParts(CCanvas* layer) override;
    void DrawParts(CSurface* dst) override;
};

// The duel's end, in the interlude: the list and lines of the last result.
class CBustupResult : public CBustupPortrait {
public:
    CBustupResult();
    int32_t variant = 0;

protected:
    void ComposeFixedParts(CCanvas* layer) override;
    void DrawParts(CSurface* dst) override;
};

// The trial version's title, in the interlude: 192 frames, no voice.
class CTrialTitle : public CTask {
public:
    static constexpr int32_t kEnd = 768;
    CTrialTitle();
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t counter = 0;
    CFolderPictureList pictures;
};

// The layout file of the result portrait for a last duel result (2 lost, 3 draw, else won) and
// its first voice.
namespace BustupResult {
const char* Layout(int32_t lastResult);
SoundHandle VoiceBase(int32_t lastResult);
// The variant for entry 0's y: 0 when that y is 0.
int32_t Variant(int32_t y, uint32_t random);
} // namespace BustupResult
