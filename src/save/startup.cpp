#include "save/startup.h"

#include "duel/rules/state/rules_utils.h"
#include "platform/file_folder.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/save_block.h"

int LoadSavesAtStartup(CDuelRecord& record, const String& commonFolder)
{
    CSaveData& save = record.SaveData();
    save.SetOwnPath(commonFolder + "\\system.dat");
    save.SetLoadFailed(save.LoadOwn());
    if (save.LoadFailed() || !VerifySaveChecksum()) {
        KeepAsBadCopy(save.OwnPath());
        Platform::FolderCreate(PathToNative(PathMakeAbsolute(commonFolder)));
        SetSaveDefaults();
        ResetDeckToStarter();
        RebuildDeckMarks();
        record.WriteFile(kDeckFileOwn, kPlayerDeckPath);
    }
    record.LoadDeckChecked(kPlayerDeckPath);
    return save.SaveNow();
}
