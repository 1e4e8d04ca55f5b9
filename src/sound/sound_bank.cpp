#include "sound/sound_bank.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/byte_order.h"
#include "fs/file_stream.h"
#include "sound/music_channel.h"
#include "sound/sound.h"
#include "sound/sound_rows.h"

namespace SoundBank {

namespace {

constexpr size_t kPathBytes = 256;
constexpr int32_t kRestartGuardFrames = 5;
constexpr int kMinFadeFrames = 5;
constexpr int32_t kStopBelow = -4999;
constexpr int32_t kLoadLevel = 16;
// Every internal file is held whole in memory; together they may take this much (over nine
// minutes of CD-quality sound), and a set of files that decodes to more does not open.
constexpr uint64_t kMaxInternalBytes = 96u << 20;

// A fade in frames: the attenuation moves by step each frame, and the sound stops when the
// frames run out.
struct Fade {
    int32_t framesLeft = 0;
    int32_t step = 0;
};

struct InternalSoundState {
    uint32_t tag = kInternalTag;
    CSound* sound = nullptr;
    uint32_t group = 0;
    int32_t restartGuard = 0;
    Fade fade;
};

struct InternalBank {
    bool open = false;
    int rows = 0;
    std::unique_ptr<CSoundRows> list;
    std::vector<std::string> paths;
    std::vector<InternalSoundState> states;
    std::vector<int32_t> durations;
    int32_t master = 127;
};

struct StreamBank {
    bool open = false;
    uint32_t tag = kStreamTag;
    int rows = 0;
    SoundHandle current = 0;
    std::unique_ptr<CMusicChannel> channel;
    uint32_t group = 0;
    Fade fade;
    SoundHandle pending = 0;
    std::vector<std::string> paths;
    int32_t master = 127;
    int32_t musicLevel = 127;
};

struct Module {
    std::string base;
    bool open = false;
    std::unique_ptr<CSound> spare;
    SoundRowsMaker makeRows = nullptr;
    InternalBank internal;
    StreamBank stream;
};

Module& M()
{
    static Module module;
    return module;
}

int CountRows(const SoundTableRow* table)
{
    int n = 0;
    while (table[n].name)
        ++n;
    return n;
}

std::string FormatPath(const std::string& folder, const char* name)
{
    char buffer[kPathBytes];
    std::snprintf(buffer, sizeof buffer, "%s%s", folder.c_str(), name);
    return buffer;
}

bool IsInternal(SoundHandle h) { return (h & 0xF0000000u) == kInternalBase; }
bool IsStream(SoundHandle h) { return (h & 0xF0000000u) == kStreamBase; }
int InternalRow(SoundHandle h) { return static_cast<int>(h & 0xFFF); }
int StreamRow(SoundHandle h) { return static_cast<int>(h & 0x0FFFFFFF); }

// ------------------------------------------------------------------ durations

uint32_t Le32(const std::vector<uint8_t>& data, size_t at) { return ByteOrder::LoadLe32(data.data() + at); }

// Finds the chunk from `at` on; its body's offset and size, or false when the walk reaches the
// end of the data (a size reaching past it included).
bool FindChunk(const std::vector<uint8_t>& data, size_t& at, const char* id, size_t& body, uint32_t& size)
{
    while (at + 8 <= data.size()) {
        const uint32_t chunkSize = Le32(data, at + 4);
        const bool match = std::memcmp(data.data() + at, id, 4) == 0;
        const uint64_t next = uint64_t{at} + 8 + chunkSize;
        if (match) {
            if (next > data.size())
                return false;
            body = at + 8;
            size = chunkSize;
            at = static_cast<size_t>(next);
            return true;
        }
        if (next > data.size())
            return false;
        at = static_cast<size_t>(next);
    }
    return false;
}

// The duration of a RIFF file in ms from its "fmt " byte rate and "data" size; false when the
// file cannot be read, is not RIFF, or lacks either chunk.
bool ReadDuration(const std::string& path, int32_t& ms)
{
    std::vector<uint8_t> data;
    CFileStream file;
    if (file.LoadInto(path, data) != 0 || data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0)
        return false;
    size_t at = 12, body = 0;
    uint32_t size = 0;
    if (!FindChunk(data, at, "fmt ", body, size) || size < 12)
        return false;
    const uint32_t bytesPerSecond = Le32(data, body + 8);
    if (!FindChunk(data, at, "data", body, size))
        return false;
    // A rate of 0 would divide by zero: such a file has no length to tell.
    ms = bytesPerSecond == 0 ? 0 : static_cast<int32_t>(static_cast<double>(size) / bytesPerSecond * 1000.0);
    return true;
}

// ------------------------------------------------------------------ fades

// Starts an n-frame fade of a playing sound; stopNow ends it at once when it is already
// nearly silent.
template <class StopNow>
void StartFade(CMedia& media, Fade& fade, int n, StopNow stopNow)
{
    if (!media.IsPlaying())
        return;
    if (fade.framesLeft != 0 && fade.framesLeft < n + 1)
        return;
    n = std::max(n, kMinFadeFrames);
    const int32_t d = media.GetVolume();
    if (d < kStopBelow) {
        stopNow();
        return;
    }
    fade.framesLeft = n + 1;
    fade.step = (-d - 5000) / n;
}

// One frame of a fade: true when it has just run out.
bool StepFade(CMedia& media, Fade& fade)
{
    if (fade.framesLeft == 0)
        return false;
    media.SetVolume(std::clamp(media.GetVolume() + fade.step, -10000, 0));
    return --fade.framesLeft == 0;
}

// ------------------------------------------------------------------ internal bank

void ResetCounters(InternalSoundState& s)
{
    s.restartGuard = 0;
    s.fade = {};
}

int32_t InternalVolume(int row)
{
    return VolumeToHundredthsDb(M().internal.master * static_cast<int32_t>(InternalSoundTable[row].volume) / 127);
}

void CloseInternal()
{
    InternalBank& b = M().internal;
    for (InternalSoundState& s : b.states)
        ResetCounters(s);
    b.durations.clear();
    if (b.list)
        b.list->ReleaseRows();
    b.list.reset();
    b.paths.clear();
    b.states.clear();
    b.rows = 0;
    b.open = false;
}

bool OpenInternal(const std::string& folder)
{
    InternalBank& b = M().internal;
    if (b.open)
        return false;
    CloseInternal();
    b.list = M().makeRows ? M().makeRows() : nullptr;
    if (!b.list)
        return false;
    b.rows = CountRows(InternalSoundTable);
    for (int i = 0; i < b.rows; ++i)
        b.paths.push_back(FormatPath(folder, InternalSoundTable[i].name));
    b.list->SetRows(b.paths, kLoadLevel);
    b.states.assign(static_cast<size_t>(b.rows), {});
    uint64_t held = 0;
    for (int i = 0; i < b.rows; ++i) {
        if (b.list->LoadRow(i) != 0) {
            CloseInternal();
            return false;
        }
        InternalSoundState& s = b.states[static_cast<size_t>(i)];
        s.sound = b.list->Row(i);
        s.group = InternalSoundTable[i].group;
        if (!s.sound || (held += s.sound->Bytes()) > kMaxInternalBytes) {
            CloseInternal();
            return false;
        }
    }
    b.durations.assign(static_cast<size_t>(b.rows), 0);
    for (int i = 0; i < b.rows; ++i) {
        if (!ReadDuration(b.paths[static_cast<size_t>(i)], b.durations[static_cast<size_t>(i)])) {
            CloseInternal();
            return false;
        }
    }
    b.master = 127;
    b.open = true;
    return true;
}

int PlayInternal(SoundHandle handle)
{
    InternalBank& b = M().internal;
    const int row = InternalRow(handle);
    if (row >= b.rows)
        return 0;
    InternalSoundState& s = b.states[static_cast<size_t>(row)];
    if (s.restartGuard != 0)
        return 0;
    if (s.sound->IsPlaying()) {
        if (s.fade.framesLeft != 0 && s.fade.framesLeft <= kMinFadeFrames)
            return 0;
        s.sound->Stop();
        ResetCounters(s);
    }
    s.restartGuard = kRestartGuardFrames;
    s.fade.framesLeft = 0;
    const int32_t volume = InternalVolume(row);
    if (s.sound->SetVolume(volume) != 0 || s.sound->SetLoop(false) != 0 || s.sound->Play() != 0 ||
        s.sound->SetVolume(volume) != 0)
        return 0;
    return 1;
}

void FadeInternal(uint32_t group, int frames)
{
    for (InternalSoundState& s : M().internal.states)
        if (s.tag == kInternalTag && s.group == group && s.sound->IsPlaying())
            StartFade(*s.sound, s.fade, frames, [&s] {
                s.sound->Stop();
                ResetCounters(s);
            });
}

void UpdateInternal()
{
    for (InternalSoundState& s : M().internal.states) {
        if (s.restartGuard != 0)
            --s.restartGuard;
        if (StepFade(*s.sound, s.fade)) {
            s.sound->Stop();
            ResetCounters(s);
        }
    }
}

// Re-applies the new master to every row, playing or not; false at the first row whose
// sound refuses it (the rows after it keep their old volume).
bool SetInternalMaster(int32_t master)
{
    InternalBank& b = M().internal;
    b.master = master;
    for (int row = 0; row < b.rows; ++row)
        if (b.states[static_cast<size_t>(row)].sound->SetVolume(InternalVolume(row)) != 0)
            return false;
    return true;
}

// ------------------------------------------------------------------ stream bank

int32_t MusicVolume(int row)
{
    const StreamBank& b = M().stream;
    return VolumeToHundredthsDb(static_cast<int32_t>(StreamSoundTable[row].volume) * b.master / 127 * b.musicLevel /
                                127);
}

void SetStreamMaster(int32_t master)
{
    StreamBank& b = M().stream;
    b.master = master;
    if (b.channel && b.current != 0)
        b.channel->SetVolume(MusicVolume(StreamRow(b.current)));
}

void StopMusic()
{
    StreamBank& b = M().stream;
    if (b.channel)
        b.channel->Stop();
    b.channel.reset();
    b.current = 0;
    b.fade = {};
}

void CloseStream()
{
    StopMusic();
    StreamBank& b = M().stream;
    b.pending = 0;
    b.paths.clear();
    b.rows = 0;
    b.open = false;
}

bool OpenStream(const std::string& folder)
{
    StreamBank& b = M().stream;
    if (b.open)
        return false;
    CloseStream();
    b.tag = kStreamTag;
    b.rows = CountRows(StreamSoundTable);
    for (int i = 0; i < b.rows; ++i)
        b.paths.push_back(FormatPath(folder, StreamSoundTable[i].name));
    b.master = 127;
    b.musicLevel = 127;
    b.open = true;
    return true;
}

void StartMusic(SoundHandle handle)
{
    StreamBank& b = M().stream;
    StopMusic();
    const int row = StreamRow(handle);
    b.channel = std::make_unique<CMusicChannel>();
    if (b.channel->Load(b.paths[static_cast<size_t>(row)]) != 0) {
        StopMusic();
        return;
    }
    b.channel->SetLoop(StreamSoundTable[row].loop != 0);
    b.current = handle;
    b.group = StreamSoundTable[row].group;
    b.fade = {};
    if (b.channel->SetVolume(-10000) != 0 || b.channel->Play() != 0 || b.channel->SetVolume(MusicVolume(row)) != 0)
        StopMusic();
}

void FadeMusic(uint32_t group, int frames)
{
    StreamBank& b = M().stream;
    if (b.tag == kStreamTag && b.channel && b.group == group && b.channel->IsPlaying())
        StartFade(*b.channel, b.fade, frames, [] { StopMusic(); });
}

int PlayStream(SoundHandle handle, int frames)
{
    StreamBank& b = M().stream;
    frames = std::max(frames, kMinFadeFrames);
    if (StreamRow(handle) >= b.rows)
        return 0;
    if (handle == b.current && b.channel && b.channel->IsPlaying())
        return 1;
    if (b.channel && b.channel->IsPlaying())
        StartFade(*b.channel, b.fade, frames, [] { StopMusic(); });
    b.pending = handle;
    return 1;
}

void StartPending()
{
    StreamBank& b = M().stream;
    if (b.pending != 0 && b.fade.framesLeft == 0) {
        const SoundHandle next = b.pending;
        b.pending = 0;
        StartMusic(next);
    }
}

void UpdateStream()
{
    StreamBank& b = M().stream;
    if (!b.channel)
        StartPending();
    if (b.channel && (b.channel->IsPlaying() || b.fade.framesLeft != 0)) {
        StartPending();
    } else if (b.channel) {
        // A piece that ended by itself.
        StopMusic();
        return;
    }
    if (b.channel && StepFade(*b.channel, b.fade))
        StopMusic();
}

} // namespace

// ------------------------------------------------------------------ the module

int32_t VolumeToHundredthsDb(int32_t level)
{
    if (level < 0 || level > 127)
        return 0;
    return level * 10000 / 127 - 10000;
}

void SetRowsMaker(SoundRowsMaker maker) { M().makeRows = maker; }

bool Init(const char* folder)
{
    CSound keepDeviceOpen;
    Module& m = M();
    if (m.open)
        return false;
    if (!folder) {
        Shutdown();
        return false;
    }
    char base[kPathBytes];
    std::snprintf(base, sizeof base, "%s", folder);
    const size_t length = std::strlen(base);
    if (length > 0 && (base[length - 1] == '/' || base[length - 1] == '\\'))
        base[length - 1] = 0;
    m.base = base;
    if (SoundDevice::Status() != 0) {
        Shutdown();
        return false;
    }
    if (!OpenInternal(FormatPath(m.base, "/Internal/")) || !OpenStream(FormatPath(m.base, "/Stream/"))) {
        Shutdown();
        return false;
    }
    m.spare = std::make_unique<CSound>();
    SetMusicEnabled(true);
    m.open = true;
    return true;
}

bool Shutdown()
{
    Module& m = M();
    CloseStream();
    CloseInternal();
    m.spare.reset();
    m.open = false;
    return true;
}

bool Update()
{
    if (!M().open)
        return false;
    UpdateInternal();
    UpdateStream();
    return true;
}

bool SetMusicEnabled(bool enabled)
{
    StreamBank& b = M().stream;
    b.musicLevel = enabled ? 127 : 0;
    if (b.channel && b.current != 0)
        b.channel->SetVolume(MusicVolume(StreamRow(b.current)));
    return true;
}

bool SetVolumeLevel(int step)
{
    if (step < 0 || step > 15)
        return false;
    const bool rows = SetInternalMaster(VolumeCurve[step]);
    SetStreamMaster(VolumeCurve[step]);
    return rows;
}

int Play(SoundHandle handle, int fadeFrames)
{
    if (!M().open)
        return 0;
    if (IsInternal(handle))
        return PlayInternal(handle);
    if (IsStream(handle))
        return PlayStream(handle, fadeFrames);
    return 0;
}

bool FadeOutEffects(int frames)
{
    FadeInternal(kGroupEffects, frames);
    FadeMusic(kGroupEffects, frames);
    return true;
}

bool FadeOutMusic(int frames)
{
    FadeInternal(kGroupMusic, frames);
    FadeMusic(kGroupMusic, frames);
    return true;
}

bool IsFinished(SoundHandle handle)
{
    Module& m = M();
    if (!m.open)
        return true;
    if (IsInternal(handle)) {
        const int row = InternalRow(handle);
        return row < m.internal.rows && !m.internal.states[static_cast<size_t>(row)].sound->IsPlaying();
    }
    if (IsStream(handle)) {
        const StreamBank& b = m.stream;
        if (StreamRow(handle) >= b.rows)
            return false;
        if (handle == b.pending)
            return false;
        return !(handle == b.current && b.channel && b.channel->IsPlaying());
    }
    return false;
}

int32_t GetDurationMs(SoundHandle handle)
{
    Module& m = M();
    if (!m.open || !IsInternal(handle))
        return -1;
    const int row = InternalRow(handle);
    return row < m.internal.rows ? m.internal.durations[static_cast<size_t>(row)] : 0;
}

bool IsOpen() { return M().open; }

CSound* InternalSound(int row)
{
    const InternalBank& b = M().internal;
    return row >= 0 && row < b.rows ? b.states[static_cast<size_t>(row)].sound : nullptr;
}

CMusicChannel* CurrentMusic() { return M().stream.channel.get(); }
SoundHandle CurrentMusicHandle() { return M().stream.current; }
SoundHandle PendingMusicHandle() { return M().stream.pending; }

} // namespace SoundBank
