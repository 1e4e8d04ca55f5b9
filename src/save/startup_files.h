#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "fs/path.h"

// What start-up finds where it expects one of the player's files, and how it tells the player
// about a file it could not use. A file that exists but cannot be read may be perfectly good
// (a permission, a disk that came back), so it is never moved, replaced or rewritten.
enum class FileCondition {
    Missing,
    Readable,   // a file that could be opened for reading
    Unreadable, // a file that exists but cannot be opened or read
    Folder,     // a folder stands where the file should be
};

// The condition of a logical name (relative names are taken against the base folder).
FileCondition ProbeFile(const String& name);

// One line per player's file that start-up could not use or that could not be saved: the
// file's name and why. The default reporter writes the line to standard error; the game root
// may pass it on to its own log too.
using StartupReporter = std::function<void(const String& line)>;
void SetStartupReporter(StartupReporter reporter); // empty: standard error
void ReportFile(const String& name, const String& why);

// Why a file in this condition is left alone, for the report.
const char* LeftAloneReason(FileCondition condition);
// Why a whole-file write failed, by the file system's save result (1, 2 or 3); the old file
// is always kept when one fails.
const char* WriteFailureReason(int saveResult);

// How many ".bad" copies of one file are kept: "<name>.bad", "<name>.bad.2", ... up to
// "<name>.bad.5", numbered in the order they were made.
inline constexpr int kBadCopiesKept = 5;

// Which earlier copies may make room for a new one, by the copy's native path; empty: any.
using BadCopyFilter = std::function<bool(const String& copy)>;

// Moves a file that is about to be replaced because it cannot be used to the next free ".bad"
// name, so that what the player had can still be recovered by hand. An earlier copy is never
// written over; once all names are taken the oldest copy that mayGo allows goes and the newer
// ones move down one. True when nothing is left under the name (moved, or it was missing),
// keptAs then naming the copy ("" when missing); false when the file stays where it is (a
// folder, a failed move, no copy that may go).
bool KeepAsBadCopy(const String& name, String* keptAs = nullptr, const BadCopyFilter& mayGo = {});
// Puts back the copy KeepAsBadCopy made, when what was to replace the file could not be written.
bool RestoreBadCopy(const String& name, const String& keptAs);
// Whether the file at a native path holds exactly these bytes.
bool FileHolds(const String& native, const std::vector<uint8_t>& bytes);
