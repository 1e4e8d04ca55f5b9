#include "save/startup.h"

#include "duel/rules/state/rules_utils.h"
#include "platform/file_folder.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/save_block.h"
#include "save/startup_files.h"

namespace {

void UseStarterDeck()
{
    ResetDeckToStarter();
    RebuildDeckMarks();
}

// The player starts afresh: defaults and the starter deck in memory. The deck file is left to
// LoadDeckChecked, which replaces it only when it is missing or damaged: a deck that reads is
// the player's own and stays as it is, however often the save cannot be written or is damaged.
void StartAfresh(const String& commonFolder)
{
    Platform::FolderCreate(PathToNative(PathMakeAbsolute(commonFolder)));
    SetSaveDefaults();
    UseStarterDeck();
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
        StartAfresh(commonFolder);
        return save.SaveNow();
    }
    bool fresh = false;
    if (save.LoadFailed() || !VerifySaveChecksum()) {
        String keptAs;
        if (!KeepAsBadCopy(save.OwnPath(), &keptAs)) {
            ReportFile(save.OwnPath(), "the save is damaged and cannot be moved aside; left as it is for this run");
            save.HoldOwnFile();
            StartAfresh(commonFolder);
            return save.SaveNow();
        }
        if (!keptAs.empty())
            ReportFile(save.OwnPath(), "the save is damaged; started afresh, the old one kept as " + keptAs);
        StartAfresh(commonFolder);
        fresh = true;
    }
    // A deck kept from before a fresh start holds cards the new collection lacks: this run
    // plays the starter deck, and the file stays as it is.
    if (record.LoadDeckChecked(kPlayerDeckPath) == kDeckBreaksRules && fresh)
        UseStarterDeck();
    return save.SaveNow();
}
