#pragma once
#include <functional>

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

// One line per file start-up could not use: the file's name and why. The default reporter
// writes the line to standard error; the game root may pass it on to its own log too.
using StartupReporter = std::function<void(const String& line)>;
void SetStartupReporter(StartupReporter reporter); // empty: standard error
void ReportFile(const String& name, const String& why);

// Why a file in this condition is left alone, for the report.
const char* LeftAloneReason(FileCondition condition);

// How many ".bad" copies of one file are kept: "<name>.bad", "<name>.bad.2", ... up to
// "<name>.bad.5", numbered in the order they were made.
inline constexpr int kBadCopiesKept = 5;

// Moves a file that is about to be replaced because it cannot be used to the next free ".bad"
// name, so that what the player had can still be recovered by hand. An earlier copy is never
// written over; once all names are taken the oldest copy goes and the others move down one.
// True when nothing is left under the name (moved, or it was missing), keptAs then naming the
// copy ("" when missing); false when the file stays where it is (a folder, a failed move).
bool KeepAsBadCopy(const String& name, String* keptAs = nullptr);
