#pragma once
#include <gtest/gtest.h>

#include <string>

#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "support/base_folder_scope.h"
#include "support/card_db_writer.h"
#include "support/child_process.h"
#include "support/rules_stand_ins.h"
#include "support/temp_dir.h"

// What the result scene's save writes need: a card database whose pack of this edition is the
// first packCards indices, the duel record with its save data at folder/system.dat (stored once,
// so that a reload finds it), the folder as the base folder, and the named locks kept in it.
struct ResultSaveWorld {
    static constexpr uint16_t kEditionPack = 4; // the pack bit of edition 2
    static constexpr uint16_t kOtherPack = 1;

    static TestSupport::CardDbContent Cards(int packCards)
    {
        TestSupport::CardDbContent c = TestSupport::CardDbContent::Default();
        for (std::size_t i = 0; i < c.packs.size(); ++i)
            c.packs[i] = i >= 1 && static_cast<int>(i) <= packCards ? kEditionPack : kOtherPack;
        return c;
    }

    explicit ResultSaveWorld(int packCards, const std::string& folder = "")
        : dir(), runtime("XDG_RUNTIME_DIR", Folder(folder)), files(TestSupport::WriteCardDbFiles(Cards(packCards), 1)),
          base(Folder(folder))
    {
        EXPECT_EQ(CardDb::Load(1), 0);
        SetSaveDefaults();
        SaveBlock& b = GlobalSaveBlock();
        b.Refreshed = 1; // a reload must not reset the level the tests set
        b.RivalLevel = 1;
        b.RivalLevelSeen = 1;
        DuelSetupKind() = kSetupSingle;
        CurrentMatch() = {{0, 0, 0}, 1};
        SetLastDuelResult(0);
        Duel().ClearRecords();
        record.SaveData().SetOwnPath(SavePath());
    }
    ~ResultSaveWorld()
    {
        DuelSetupKind() = kSetupSingle;
        CurrentMatch() = {{0, 0, 0}, 1};
        SetLastDuelResult(0);
        Duel().ClearRecords();
    }

    std::string Folder(const std::string& folder) const { return folder.empty() ? dir.Path() : folder; }
    std::string SavePath() const { return base.empty() ? "" : base + "/system.dat"; }
    // Writes the block in memory as the save on disk.
    void StoreNow() { ASSERT_EQ(SaveData::Store(), 0); }
    // The save on disk, read into the block in memory.
    SaveBlock ReadBack()
    {
        const SaveBlock kept = GlobalSaveBlock();
        EXPECT_EQ(record.SaveData().LoadOwn(), 0);
        const SaveBlock stored = GlobalSaveBlock();
        GlobalSaveBlock() = kept;
        return stored;
    }
    // The duel just played ended with the result for the local side.
    static void EndDuel(int result, bool lifeZeroed = false)
    {
        Duel().turnState = static_cast<uint16_t>((Duel().turnState & ~(3u << 6)) | (result & 3) << 6);
        Duel().mode = static_cast<uint16_t>(lifeZeroed ? Duel().mode | 0x240 : Duel().mode & ~0x240);
        RecordDuelResult(result);
    }

    TestSupport::TempDir dir;
    TestSupport::ScopedEnv runtime;
    TestSupport::MemoryCardFiles files;
    std::string base;
    TestSupport::BaseFolderScope baseScope{base};
    CDuelRecord record;
};
