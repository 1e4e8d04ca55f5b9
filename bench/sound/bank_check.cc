// The sound bank's listening check: opens the bank on a written voice folder (every effect a
// short tone, the menu music a looping chord), plays the menu music, an effect and a voice line,
// fades the music out after five seconds and switches to a second piece, and writes ten
// seconds of what the device played to a WAVE file, for `sox out.wav -n stat` and for the ear.
// Usage: sound_bank_check out.wav
#include "platform/headless/headless_sound.h"
#include "sound/music_channel.h"
#include "sound/sound_bank.h"
#include "support/sound_writers.h"
#include "support/temp_dir.h"
#include "support/voice_folder.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kFrameSamples = kRate / 30;

// One game frame: the bank's update, 33 ms of sound, and time for the music's refill thread.
void Frame()
{
    SoundBank::Update();
    Platform::CHeadlessSoundDevice::Live()->Render(kFrameSamples);
    if (CMusicChannel* music = SoundBank::CurrentMusic()) {
        const uint32_t seen = music->Stream().LookCount();
        for (int i = 0; i < 200 && music->Stream().LookCount() < seen + 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.wav\n", argv[0]);
        return 2;
    }
    TestSupport::TempDir dir;
    TestSupport::VoiceFolderSpec spec;
    spec.streamFiles["m_menu.wav"] = TestSupport::ToneWave(16, 2, kRate, 220, 0.4, 3 * kRate);
    spec.streamFiles["m_duel1.wav"] = TestSupport::ToneWave(16, 2, kRate, 330, 0.4, 3 * kRate);
    TestSupport::WriteVoiceFolder(dir.Path(), spec);
    if (!SoundBank::Init(dir.Path().c_str())) {
        std::fprintf(stderr, "the bank did not open\n");
        return 1;
    }
    // 0 s: menu music; 1 s: an effect; 2 s: a voice line; 5 s: the music fades over a second
    // and the second piece follows.
    SoundBank::Play(0x20000001, 0);
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 30)
            SoundBank::Play(0x10000001, 0);
        if (frame == 60)
            SoundBank::Play(0x10000000 + 100, 0);
        if (frame == 150)
            SoundBank::Play(0x20000006, 30);
        Frame();
    }
    const auto& out = Platform::CHeadlessSoundDevice::Live()->Output();
    std::string pcm(reinterpret_cast<const char*>(out.data()), out.size() * 2);
    TestSupport::WriteFile(argv[1], TestSupport::PcmWave(16, 2, kRate, pcm));
    std::printf("wrote %zu frames at %u Hz to %s\n", out.size() / 2, kRate, argv[1]);
    SoundBank::Shutdown();
    return 0;
}
