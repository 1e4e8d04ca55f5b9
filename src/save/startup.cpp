#include "save/startup.h"

#include "duel/rules/state/rules_utils.h"
#include "platform/file_folder.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/save_block.h"
#include "save/startup_files.h"

namespace {

// The player starts afresh: defaults and the starter deck in memory. The deck file is only
// replaced when the save may be written too; whatever stood there is kept as a ".bad" copy.
void StartAfresh(CDuelRecord& record, const String& commonFolder, bool writeDeck)
{
    Platform::FolderCreate(PathToNative(PathMakeAbsolute(commonFolder)));
    SetSaveDefaults();
    ResetDeckToStarter();
    RebuildDeckMarks();
    if (!writeDeck)
        return;
    // A deck that cannot be read is left for LoadDeckChecked to report.
    const FileCondition deck = ProbeFile(kPlayerDeckPath);
    if (deck == FileCondition::Missing || deck == FileCondition::Readable)
        record.ReplaceDeckFile(kPlayerDeckPath, "the save was started afresh");
}

// A load failure that says nothing about the file's contents: out of memory, a failed read
// or close. The file may be fine.
bool IsReadFailure(int loadResult) { return loadResult != 0 && loadResult != 1; }

} // namespace

int LoadSavesAtStartup(CDuelRecord& record, const String& commonFolder)
{
    CSaveData& save = record.SaveData();
    save.SetOwnPath(commonFolder + "\\system.dat");
    FileCondition condition = ProbeFile(save.OwnPath());
    save.SetLoadFailed(save.LoadOwn());
    if (condition == FileCondition::Readable && save.LoadFailed() && IsReadFailure(save.LastLoadResult()))
        condition = FileCondition::Unreadable;
    if (condition == FileCondition::Unreadable || condition == FileCondition::Folder) {
        ReportFile(save.OwnPath(), LeftAloneReason(condition));
        save.SetLoadFailed(1);
        save.HoldOwnFile();
        StartAfresh(record, commonFolder, false);
        return save.SaveNow();
    }
    if (save.LoadFailed() || !VerifySaveChecksum()) {
        String keptAs;
        if (!KeepAsBadCopy(save.OwnPath(), &keptAs)) {
            ReportFile(save.OwnPath(), "the save is damaged and cannot be moved aside; left as it is for this run");
            save.HoldOwnFile();
            StartAfresh(record, commonFolder, false);
            return save.SaveNow();
        }
        if (!keptAs.empty())
            ReportFile(save.OwnPath(), "the save is damaged; started afresh, the old one kept as " + keptAs);
        StartAfresh(record, commonFolder, true);
    }
    record.LoadDeckChecked(kPlayerDeckPath);
    return save.SaveNow();
}
