#include "save/save_data.h"

#include <vector>

#include "platform/file.h"
#include "save/byte_codec.h"
#include "save/save_block.h"
#include "save/save_hooks.h"
#include "save/startup_files.h"

namespace {

CSaveData* g_saveData = nullptr;

} // namespace

CSaveData::CSaveData() { g_saveData = this; }

CSaveData::~CSaveData()
{
    if (g_saveData == this)
        g_saveData = nullptr;
}

int CSaveData::SaveTo(const String& path)
{
    CByteStreamBuffer plain;
    SaveHooks::Identity identity = SaveHooks::GetIdentity();
    plain.XferBytes(identity.data(), identity.size());
    TransferSaveBlock(plain, GlobalSaveBlock());
    std::vector<uint8_t> encoded(kFileSize);
    GetByteCodec().Encode(plain.Bytes().data(), kPlainSize, encoded.data());
    return SaveBuffer(path, encoded.data(), kFileSize);
}

int CSaveData::LoadFrom(const String& path)
{
    const int loaded = Load(LoadPathOf(path));
    lastLoad_ = loaded;
    if (loaded != 0)
        return loaded;
    // The decoder reads a whole encoding; a shorter file cannot be one.
    std::vector<uint8_t> plain(kPlainSize);
    const bool decoded = GetSize() >= kFileSize && GetByteCodec().Decode(GetData(), kPlainSize, plain.data()) == 0;
    Close();
    if (!decoded) {
        lastLoad_ = 1;
        return 1;
    }
    CByteStreamBuffer stream;
    stream.SetBytes(std::move(plain));
    stream.BeginRead();
    uint8_t identity[8];
    stream.XferBytes(identity, sizeof identity);
    TransferSaveBlock(stream, GlobalSaveBlock());
    // Whatever change the last save could not store is gone from memory with the old block.
    unsaved_ = 0;
    return 0;
}

int CSaveData::Save()
{
    if (foreign_)
        return 1;
    if (held_) {
        ReportFile(ownPath_, "not saved: the save could not be read at start and is left as it is for this run");
        return 1;
    }
    const int result = SaveTo(ownPath_);
    unsaved_ = result != 0;
    if (result != 0)
        ReportFile(ownPath_, WriteFailureReason(result));
    return result;
}

int CSaveData::LoadOwn()
{
    if (LoadFrom(ownPath_) != 0)
        return 1;
    foreign_ = 0;
    held_ = 0;
    return 0;
}

int CSaveData::LoadForeign(const String& path)
{
    if (LoadFrom(path) != 0)
        return 1;
    foreign_ = 1;
    return 0;
}

int CSaveData::SaveNow()
{
    WriteSaveChecksum();
    return Save();
}

int CSaveData::LoadAndRefresh()
{
    // The block holds a change the last save could not store: it is newer than the file, so it
    // stays for the next save to try again instead of being reloaded over.
    const int result = unsaved_ ? 0 : LoadOwn();
    RefreshAfterLoad();
    return result;
}

String LoadPathOf(const String& name)
{
    if (name.empty() || name[0] == '!')
        return name;
    return PathMakeAbsolute(name);
}

CSaveData* GetSaveData() { return g_saveData; }

namespace SaveData {
int Store() { return g_saveData ? g_saveData->SaveNow() : 1; }
} // namespace SaveData
