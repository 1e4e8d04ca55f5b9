#pragma once
#include "fs/file_stream.h"

// Loads and saves the save block as the encoded system save file ("system.dat"), and knows
// when the block in memory came from another player's trunk, in which case it never saves.
class CSaveData : public CFileStream {
public:
    static constexpr uint32_t kPlainSize = 8 + 4488; // identity field, then the block
    static constexpr uint32_t kFileSize = 5062;      // its encoding

    // Registers itself as the global instance.
    CSaveData();
    ~CSaveData() override;

    // 0 ok, 1 cannot create, 2 write failed, 3 close failed; the old file survives failures.
    int SaveTo(const String& path);
    // 0, a load error, or 1 when the contents do not decode; the block is untouched on failure.
    int LoadFrom(const String& path);
    // 1 while the block came from a trunk or the own file is held (see HoldOwnFile). A failed
    // write is reported with its reason, and the block counts as unsaved until a save succeeds.
    int Save();
    // A success also ends a hold: the block in memory is the file's again.
    int LoadOwn();
    int LoadForeign(const String& path);
    int IsForeign() const { return foreign_; }
    int SaveNow();
    // Reloads the own file, unless the block holds a change the last save could not store:
    // that change is kept for the next save rather than lost to the older file.
    int LoadAndRefresh();
    int Unsaved() const { return unsaved_; }

    void SetOwnPath(const String& path) { ownPath_ = path; }
    const String& OwnPath() const { return ownPath_; }
    void SetLoadFailed(int failed) { loadFailed_ = static_cast<uint8_t>(failed != 0); }
    int LoadFailed() const { return loadFailed_; }
    // The result of the last LoadFrom: the file system's load error, or 1 for contents that
    // do not decode. Start-up tells a damaged file from one it could not read by it.
    int LastLoadResult() const { return lastLoad_; }
    // While held, the own file is never written: start-up holds a file it could not read, so
    // that defaults used for this run do not replace what may still be the player's save.
    void HoldOwnFile() { held_ = 1; }
    int OwnFileHeld() const { return held_; }

private:
    uint8_t loadFailed_ = 0;
    uint8_t foreign_ = 0;
    String ownPath_;
    uint8_t held_ = 0;
    uint8_t unsaved_ = 0;
    int lastLoad_ = 0;
};

// The save data of the process (null before the duel record that owns it is built).
CSaveData* GetSaveData();

namespace SaveData {
// Writes the block's checksum, then the system save file: CSaveData::SaveNow.
int Store();
} // namespace SaveData

// The name a file is loaded under: relative names are taken against the base folder, as the
// file system's saves take them, so that a file is read back from where it was written.
// Memory pseudo-file names ("!...") are kept as they are.
String LoadPathOf(const String& name);
