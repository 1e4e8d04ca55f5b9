#include "sound/reader_factory.h"

#include "app/thread.h"

#include <mutex>

namespace {

struct PluginByPath {
    using is_transparent = void;
    // Byte-wise, a shorter path that is a prefix of another sorting first.
    bool operator()(const std::unique_ptr<CAudioPlugin>& a, const std::unique_ptr<CAudioPlugin>& b) const
    {
        return a->Path() < b->Path();
    }
    bool operator()(const std::unique_ptr<CAudioPlugin>& a, const String& b) const { return a->Path() < b; }
    bool operator()(const String& a, const std::unique_ptr<CAudioPlugin>& b) const { return a < b->Path(); }
};

// Shared by every factory, as plug-ins are of the process.
std::set<std::unique_ptr<CAudioPlugin>, PluginByPath>& Plugins()
{
    static std::set<std::unique_ptr<CAudioPlugin>, PluginByPath> plugins;
    return plugins;
}

CCriticalSection& PluginLock()
{
    static CCriticalSection lock;
    return lock;
}

template <class T>
AudioDecoderPtr TryDecoder(const String& name)
{
    AudioDecoderPtr decoder(new T());
    if (!decoder->Open(name))
        return nullptr;
    return decoder;
}

} // namespace

CAudioPlugin::CAudioPlugin(const String& path)
    : path_(PathMakeAbsolute(path)), library_(Platform::LoadPluginLibrary(PathToNative(path_)))
{
}

IAudioDecoder* CAudioPlugin::CreateDecoder() const
{
    auto create = reinterpret_cast<CreateInstanceFn>(Platform::FindPluginExport(library_, kExportName));
    if (!create)
        return nullptr;
    void* result = nullptr;
    create(&result, &result, kInterfaceName);
    return static_cast<IAudioDecoder*>(result);
}

AudioDecoderPtr CAudioReaderFactory::Open(const String& name)
{
    // Walked without the lock, as plug-ins are registered at start-up only.
    for (const auto& plugin : Plugins()) {
        AudioDecoderPtr decoder(plugin->CreateDecoder());
        if (decoder && decoder->Open(name))
            return decoder;
    }
    if (AudioDecoderPtr decoder = TryDecoder<CWaveDecoder>(name))
        return decoder;
    if (AudioDecoderPtr decoder = TryDecoder<CDirectShowAudioDecoder>(name))
        return decoder;
    return TryDecoder<CAcmDecoder>(name);
}

void CAudioReaderFactory::AddPlugin(const String& path)
{
    std::lock_guard guard(PluginLock());
    auto plugin = std::make_unique<CAudioPlugin>(path);
    if (Plugins().find(plugin->Path()) == Plugins().end())
        Plugins().insert(std::move(plugin));
}

void CAudioReaderFactory::RemovePlugin(const String& path)
{
    std::lock_guard guard(PluginLock());
    auto it = Plugins().find(PathMakeAbsolute(path));
    if (it != Plugins().end())
        Plugins().erase(it);
}

CAudioReaderFactory* CAudioReaderFactory::Default()
{
    static CAudioReaderFactory factory;
    return &factory;
}
