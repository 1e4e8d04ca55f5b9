// Sounds and music as the game loads them: the input is a file on the disk, so every reader
// takes it, the streaming service's among them, with nothing capped but what the sound object
// itself bounds. The sound holds what decoded, whatever the file claims; the music's reader is
// read past its end with the loop on, as the stream's refill reads it, then sought and read
// again.
#include <vector>

#include "../support/scratch_folder.h"
#include "sound/sound.h"

namespace {

constexpr uint32_t kChunk = 1u << 16;
constexpr int kMusicChunks = 160; // 10 MB of music: the stream refills far past its first 4 MB

void PlayAsSound(const String& path)
{
    CSound sound;
    if (sound.Load(path) != 0)
        return;
    sound.SetPosition(sound.GetDuration() / 2);
    sound.GetPosition();
    sound.SetFrequency(0);
}

void PlayAsMusic(const String& path)
{
    AudioDecoderPtr reader = CAudioReaderFactory::Default()->Open(path);
    if (!reader)
        return;
    reader->SetLoop(true);
    std::vector<uint8_t> chunk(kChunk);
    for (int i = 0; i < kMusicChunks && reader->Read(chunk.data(), kChunk) > 0; ++i) {
    }
    reader->GetPositionMs();
    reader->Seek(reader->MsToBytes(reader->GetDurationMs() / 2));
    reader->SetLoop(false);
    reader->Read(chunk.data(), kChunk);
    reader->Seek(0);
    reader->Read(chunk.data(), kChunk);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    const std::filesystem::path path = FuzzScratch::Folder("varkel_sound_disk_fuzz") / "input.snd";
    FuzzScratch::Write(path, data, size);
    PlayAsSound(path.string());
    PlayAsMusic(path.string());
    return 0;
}
