#pragma once
#include <cstdint>
#include <vector>

#include "app/frame_counter.h"
#include "screens/duel/duel_effect.h"

namespace TestSupport {

// Stands in for the sound bank behind the duel screen: records each sound with the frame
// counter's value when it was asked for, installed for the life of the object.
class DuelSoundRecorder final : public IDuelSoundSink {
public:
    struct Played {
        uint32_t frame;
        SoundHandle handle;
        bool operator==(const Played&) const = default;
    };

    DuelSoundRecorder() { DuelSoundLink::Set(this); }
    ~DuelSoundRecorder() override { DuelSoundLink::Set(nullptr); }
    DuelSoundRecorder(const DuelSoundRecorder&) = delete;
    DuelSoundRecorder& operator=(const DuelSoundRecorder&) = delete;

    void Play(SoundHandle handle) override { played.push_back({static_cast<uint32_t>(FrameCounter), handle}); }

    std::vector<SoundHandle> Handles() const
    {
        std::vector<SoundHandle> out;
        for (const Played& p : played)
            out.push_back(p.handle);
        return out;
    }

    std::vector<Played> played;
};

} // namespace TestSupport
