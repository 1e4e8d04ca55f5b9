#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Files as the file system needs them. Paths here are native ('/' between levels); the file
// system converts its logical '\' names before calling in. Any component of a path that does
// not exist under its exact name is looked up in its folder without regard to letter case,
// because the game's data names files in whatever case suited its authors.
namespace Platform {

struct File;

// Closes a file whose owner goes away without asking how the close went.
struct FileCloser {
    void operator()(File* file) const;
};
using FileHandle = std::unique_ptr<File, FileCloser>;

enum class SeekFrom { Start, Current, End };

// Opens with a C runtime mode ("rb", "wb", "w", "r+b", ...). Folders are refused. Null on failure.
FileHandle FileOpen(const std::string& path, const char* mode);
// Closes and releases the handle whatever happens; 0 when the close succeeded. For owners
// that must know (a write is only done once its close is).
int FileClose(FileHandle file);
// The operations borrow the file; its handle keeps owning it.
std::size_t FileRead(File* file, void* out, std::size_t bytes);
std::size_t FileWrite(File* file, const void* data, std::size_t bytes);
// 0 on success.
int FileSeek(File* file, int64_t offset, SeekFrom from);
// -1 when the position cannot be told.
int64_t FileTell(File* file);
// Bytes in the file, -1 when they cannot be measured. The position is left unchanged.
int64_t FileSize(File* file);
// Pushes buffered data through to the disk; 0 once it is there.
int FileFlush(File* file);

// true when the file was removed.
bool FileDelete(const std::string& path);
// Moves a file onto another name, replacing a file already there; true on success.
bool FileRename(const std::string& from, const std::string& to);

// The path an existing file or folder is found under, letter case resolved; components that
// do not exist are kept as given, so a new file keeps the name it was asked for.
std::string ResolvePath(const std::string& path);

} // namespace Platform
