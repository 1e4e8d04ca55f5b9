#pragma once
// Two programs sharing one save: the other program holds the save lock while this one's
// writer starts, and stores a change of its own before it lets go. The writer must wait for
// the lock and keep that change. Header only; both halves signal each other through files
// in the save's folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/thread.h"
#include "save/duel_record.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace TestSupport {

// What the other program changes: fields no writer under test touches.
inline constexpr uint16_t kSaveHolderCard = 25;
inline constexpr uint16_t kSaveHolderVolume = 77;

// The other program, in the child process: takes the lock, lets the parent start its writer,
// then reloads the save through record, changes the holder's fields, stores them and lets go.
inline void HoldTheSaveLockAndStore(CDuelRecord& record, const std::string& folder)
{
    using namespace std::chrono_literals;
    CMutex lock;
    ASSERT_EQ(lock.OpenOrWait(kSaveMutexName), 0);
    WriteFile(folder + "/holding", "x");
    ASSERT_TRUE(WaitForFile(folder + "/waiting", 20000));
    // Long enough for a writer that does not wait to finish first.
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(record.SaveData().LoadAndRefresh(), 0);
    GlobalSaveBlock().SoundVolume = kSaveHolderVolume;
    GlobalSaveBlock().CardOwn[kSaveHolderCard] = 9;
    ASSERT_EQ(SaveData::Store(), 0);
    WriteFile(folder + "/stored", "x");
    lock.Close();
}

struct HeldWrite {
    bool holderHeld = false;   // the other program took the lock
    bool writerWaited = false; // the writer was still at work while the lock was held
    bool storedFirst = false;  // the other program had stored when the writer finished
    int holderExit = -1;
};

// The parent: starts the other program (the test holderTest, run as role, with the save in
// folder), and once it holds the lock runs write on a thread of its own.
inline HeldWrite WriteWhileTheSaveIsHeld(const std::string& holderTest, const std::string& role,
                                         const std::string& folder, const std::function<void()>& write)
{
    using namespace std::chrono_literals;
    HeldWrite out;
    ChildProcess holder(holderTest, role, {{"VARKEL_SAVE_FOLDER", folder}});
    out.holderHeld = holder.Started() && WaitForFile(folder + "/holding", 20000);
    if (!out.holderHeld)
        return out;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        write();
        out.storedFirst = std::filesystem::exists(folder + "/stored");
        done = true;
    });
    WriteFile(folder + "/waiting", "x");
    std::this_thread::sleep_for(150ms);
    out.writerWaited = !done;
    out.holderExit = holder.Wait();
    writer.join();
    return out;
}

} // namespace TestSupport
