#include "fs/file_stream.h"

#include "platform/file_folder.h"

#include <cstring>

namespace {

// A temporary is named after its target, so that one left by a write that was killed can be
// told apart and cleared by the next write of the same target. A name has at most 255 bytes;
// a long target's name is cut (at a character's start) to leave room for ".VNE" and the
// unique suffix, so that such a target can still be saved.
String TemporaryPrefix(const String& targetName)
{
    constexpr std::size_t kMaxNameBytes = 255, kRoomForTag = 4 + 16;
    std::size_t keep = targetName.size();
    if (keep > kMaxNameBytes - kRoomForTag) {
        keep = kMaxNameBytes - kRoomForTag;
        while (keep > 0 && (static_cast<unsigned char>(targetName[keep]) & 0xC0) == 0x80)
            --keep;
    }
    return targetName.substr(0, keep) + ".VNE";
}

// Removes the temporaries earlier writes of this target left behind. Folders are never
// entered or removed, and a temporary of another target does not match the prefix.
void RemoveStaleTemporaries(const String& folder, const String& targetName)
{
    const String prefix = TemporaryPrefix(targetName);
    Platform::FolderListingHandle listing = Platform::FolderOpen(folder);
    if (!listing)
        return;
    Platform::FolderEntry entry;
    while (Platform::FolderNext(listing.get(), entry)) {
        if (!entry.isFolder && Platform::IsUniqueFileName(entry.name, prefix))
            Platform::FileDelete(folder + "/" + entry.name);
    }
}

// Writes a whole file so that a crash or a full disk never leaves it torn: the bytes go to a
// new file in the same folder, reach the disk, and only then replace the target. An existing
// file whose name differs only in letter case is the one replaced.
// 0 ok, 1 no file can be created there, 2 write, flush or replace failed, 3 close failed.
int WriteFileSafely(const String& nativePath, const void* data, std::size_t size)
{
    String target = Platform::ResolvePath(nativePath);
    std::size_t slash = target.rfind('/');
    String folder = slash == String::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    String targetName = target.substr(slash == String::npos ? 0 : slash + 1);
    if (!targetName.empty())
        RemoveStaleTemporaries(folder, targetName);
    String temp;
    if (Platform::CreateUniqueFile(folder, TemporaryPrefix(targetName), temp) != 0)
        return 1;
    int result = 0;
    Platform::FileHandle file = Platform::FileOpen(temp, "wb");
    if (!file) {
        result = 1;
    } else if ((size && !data) || Platform::FileWrite(file.get(), data, size) != size ||
               Platform::FileFlush(file.get()) != 0) {
        result = 2;
    } else if (Platform::FileClose(std::move(file)) != 0) {
        result = 3;
    } else if (!Platform::FileRename(temp, target)) {
        result = 2;
    }
    if (result != 0)
        Platform::FileDelete(temp);
    return result;
}

} // namespace

int CFileStream::SaveBuffer(const String& name, const void* data, uint32_t size)
{
    if (name.empty())
        return 1;
    return WriteFileSafely(PathToNative(PathMakeAbsolute(name)), data, size);
}

int CFileStream::SaveVector(const String& name, const std::vector<uint8_t>& data)
{
    return SaveBuffer(name, data.data(), static_cast<uint32_t>(data.size()));
}

int CFileStream::WriteString(const String& text)
{
    if (!file_)
        return -1;
    std::size_t length = std::strlen(text.c_str());
    return Platform::FileWrite(file_.get(), text.c_str(), length) == length ? 0 : 1;
}

int CFileStream::WriteLines(const String& name, const std::vector<String>& lines)
{
    if (name.empty())
        return 1;
    String text;
    for (const String& line : lines)
        text += line;
    int result = WriteFileSafely(PathToNative(name), text.data(), text.size());
    return result == 0 ? 0 : result == 1 ? 1 : 2;
}

int CFileStream::DeleteFile(const String& name)
{
    if (name.empty())
        return -1;
    return Platform::FileDelete(PathToNative(PathMakeAbsolute(name))) ? 0 : 1;
}

int CFileStream::MakeRealFile()
{
    if (path_.empty())
        return 1;
    if (!packMember_ && !memoryBlock_) {
        Close();
        return 0;
    }
    // A member that was only opened has nothing in memory yet; copying it would write an
    // empty file, so it is loaded first.
    if (packMember_ && !data_) {
        if (LoadWhole(path_) != 0)
            return 2;
    }
    String temp;
    if (MakeTempFileName(temp) != 0)
        return 2;
    if (SaveAs(temp) != 0) {
        Platform::FileDelete(temp);
        return 2;
    }
    Drop();
    deleteOnClose_ = true;
    path_ = temp;
    return 0;
}
