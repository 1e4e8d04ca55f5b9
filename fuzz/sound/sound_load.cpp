// The whole load of a sound: the reader factory's order, then the device buffer on the
// headless device, from a memory block.
#include "fs/memory_file.h"
#include "sound/sound.h"

namespace {

// Leaves out readers announcing more than the cap, so one input stays quick.
class CappedFactory final : public CAudioReaderFactory {
public:
    AudioDecoderPtr Open(const String& name) override
    {
        AudioDecoderPtr decoder = CAudioReaderFactory::Open(name);
        if (decoder && decoder->GetSize() > (1u << 22))
            return nullptr;
        return decoder;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    static CappedFactory factory;
    const String name = MemoryFile::Publish(data, static_cast<uint32_t>(size));
    {
        CSound sound;
        sound.SetReaderFactory(COwnerHolder<CAudioReaderFactory>(&factory, false));
        if (sound.Load(name) == 0) {
            sound.GetDuration();
            sound.SetPosition(sound.GetDuration() / 2);
            sound.GetPosition();
            sound.SetFrequency(0);
        }
    }
    MemoryFile::Withdraw(data);
    return 0;
}
