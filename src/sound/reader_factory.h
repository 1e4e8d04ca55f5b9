#pragma once
#include <memory>
#include <set>

#include "fs/path.h"
#include "platform/plugin.h"
#include "sound/audio_decoder.h"

// An audio reader plug-in: a shared library by its absolute path, loaded while the object lives.
class CAudioPlugin {
public:
    // The export a plug-in yields its decoder through, and the interface name it is asked for.
    static constexpr const char* kExportName = "CreateInstance";
    static constexpr const char* kInterfaceName = "AudioReaderPlugin";
    // CreateInstance(result address, result address, interface name): the call shape plug-ins export.
    using CreateInstanceFn = int (*)(void** result, void** again, const char* interfaceName);

    explicit CAudioPlugin(const String& path);
    const String& Path() const { return path_; }
    bool IsLoaded() const { return library_ != nullptr; }
    // A new decoder from the plug-in, or null (not loaded, no export, no object).
    IAudioDecoder* CreateDecoder() const;

private:
    String path_;
    Platform::PluginLibrary library_;
};

// Chooses the decoder for a file: registered plug-ins in path order, then plain WAVE, then the
// streaming service, then the compression manager. The first that opens the file is used.
class CAudioReaderFactory {
public:
    virtual ~CAudioReaderFactory() = default;
    // The first decoder that opens the name, or null.
    virtual AudioDecoderPtr Open(const String& name);
    virtual void RemovePlugin(const String& path);
    virtual void AddPlugin(const String& path);

    // The factory every new sound object starts with.
    static CAudioReaderFactory* Default();
};
