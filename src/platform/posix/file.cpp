#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Platform {

struct File {
    std::FILE* stream;
};

FileHandle FileOpen(const std::string& path, const char* mode)
{
    if (path.empty() || !mode)
        return nullptr;
    std::FILE* stream = std::fopen(ResolvePath(path).c_str(), mode);
    if (!stream)
        return nullptr;
    struct stat st;
    if (::fstat(::fileno(stream), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(stream);
        return nullptr;
    }
    return FileHandle(new File{stream});
}

namespace {

int CloseAndFree(File* file)
{
    if (!file)
        return 1;
    int result = std::fclose(file->stream);
    delete file;
    return result == 0 ? 0 : 1;
}

} // namespace

void FileCloser::operator()(File* file) const { CloseAndFree(file); }

int FileClose(FileHandle file) { return CloseAndFree(file.release()); }

std::size_t FileRead(File* file, void* out, std::size_t bytes)
{
    return bytes ? std::fread(out, 1, bytes, file->stream) : 0;
}

std::size_t FileWrite(File* file, const void* data, std::size_t bytes)
{
    return bytes ? std::fwrite(data, 1, bytes, file->stream) : 0;
}

int FileSeek(File* file, int64_t offset, SeekFrom from)
{
    int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    return ::fseeko(file->stream, static_cast<off_t>(offset), whence) == 0 ? 0 : 1;
}

int64_t FileTell(File* file) { return ::ftello(file->stream); }

int64_t FileSize(File* file)
{
    struct stat st;
    if (std::fflush(file->stream) != 0 || ::fstat(::fileno(file->stream), &st) != 0)
        return -1;
    return S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : -1;
}

int FileFlush(File* file)
{
    if (std::fflush(file->stream) != 0)
        return 1;
    return ::fsync(::fileno(file->stream)) == 0 ? 0 : 1;
}

bool FileDelete(const std::string& path) { return !path.empty() && ::unlink(ResolvePath(path).c_str()) == 0; }

bool FileRename(const std::string& from, const std::string& to)
{
    if (std::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) != 0)
        return false;
    // Make the new name itself durable: sync the folder that holds it (best effort).
    std::string target = ResolvePath(to);
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    if (std::FILE* dir = std::fopen(folder.c_str(), "r")) {
        ::fsync(::fileno(dir));
        std::fclose(dir);
    }
    return true;
}

} // namespace Platform
