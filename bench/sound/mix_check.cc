// The listening check: mixes a few effects on the headless device (volumes, a frequency change,
// pan and a fade-out stop) and writes what came out to a WAVE file, for `sox out.wav -n stat`
// and for the ear. Usage: sound_mix_check out.wav
#include "platform/headless/headless_sound.h"
#include "sound/sound.h"
#include "support/sound_writers.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.wav\n", argv[0]);
        return 2;
    }
    TestSupport::TempDir dir;
    BaseDir::Set(dir.Path() + "/");
    TestSupport::WriteFile(dir.File("a440.wav"), TestSupport::ToneWave(16, 1, 22050, 440, 0.5, 22050));
    TestSupport::WriteFile(dir.File("c660.wav"), TestSupport::ToneWave(8, 2, 11025, 660, 0.5, 11025));
    CSound a, b, c;
    if (a.Load("a440.wav") != 0 || b.Load("c660.wav") != 0 || c.Load("a440.wav") != 0) {
        std::fprintf(stderr, "loading the tones failed\n");
        return 1;
    }
    auto* device = Platform::CHeadlessSoundDevice::Live();
    const uint32_t rate = device->OutputRate();
    // Sound objects play centred; a plain device buffer shows the pan.
    std::unique_ptr<Platform::CSoundBuffer> panned;
    std::string tone = TestSupport::PcmBytes(TestSupport::ToneSamples(22050, 1, 330, 0.5, 22050), 16);
    Platform::WaveFormat format{1, 1, 22050, 44100, 2, 16, 0};
    device->CreateBuffer(Platform::kSoundCtrlVolume | Platform::kSoundCtrlPan, static_cast<uint32_t>(tone.size()),
                         format, panned);
    void* p = nullptr;
    uint32_t n = 0;
    panned->Lock(0, 0, &p, &n, nullptr, nullptr);
    std::memcpy(p, tone.data(), n);
    panned->Unlock(p, n, nullptr, 0);
    panned->SetPan(-10000);

    // 0-1 s: 440 Hz at full volume; 1-2 s: at -20 dB with 660 Hz beside it; 2-3 s: a copy of
    // the first an octave up, with 330 Hz on the left only; then a fade-out stop.
    a.Play();
    device->Render(rate);
    a.SetVolume(-2000);
    a.Play();
    b.Play();
    device->Render(rate);
    c.SetFrequency(44100);
    c.SetLoop(true);
    c.Play();
    panned->Play(false);
    device->Render(rate);
    c.Stop();
    device->Render(rate / 4);
    const auto& out = device->Output();
    std::string pcm(reinterpret_cast<const char*>(out.data()), out.size() * 2);
    TestSupport::WriteFile(argv[1], TestSupport::PcmWave(16, 2, rate, pcm));
    std::printf("wrote %zu frames at %u Hz to %s\n", out.size() / 2, rate, argv[1]);
    return 0;
}
