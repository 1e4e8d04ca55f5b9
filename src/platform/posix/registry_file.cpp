#include "platform/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/file_folder.h"
#include "platform/registry_text.h"
#include "platform/user.h"

namespace Platform {

namespace {

using namespace RegistryText;

constexpr std::size_t kMaxFileBytes = 1u << 20;

std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool MakeFolders(const std::string& dir)
{
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// What reading the settings file found. A file that cannot be read is never written over:
// it may hold every setting the player has.
enum class FileState { Missing, Whole, Damaged, Unreadable };

bool WriteAll(int fd, const std::string& text);

struct Loaded {
    FileState state = FileState::Missing;
    Settings settings;
    std::string text; // the file's bytes
};

Loaded Load(const std::string& path)
{
    Loaded loaded;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        loaded.state = errno == ENOENT ? FileState::Missing : FileState::Unreadable;
        return loaded;
    }
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        // A read error (a folder in the file's place too) or a file too large to be ours.
        if (n < 0 || loaded.text.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
            close(fd);
            loaded.state = FileState::Unreadable;
            loaded.text.clear();
            return loaded;
        }
        loaded.text.append(chunk, static_cast<std::size_t>(n));
    }
    close(fd);
    if (Parse(loaded.text, loaded.settings)) {
        loaded.state = FileState::Whole;
    } else {
        loaded.state = FileState::Damaged;
        Salvage(loaded.text, loaded.settings);
    }
    return loaded;
}

void Report(const std::string& path, const char* why) { std::fprintf(stderr, "%s: %s\n", path.c_str(), why); }

// Keeps the bytes of a damaged file beside it before it is rewritten, under the first of
// ".bad", ".bad.2" ... ".bad.5" that is free; an earlier copy is never written over.
void KeepDamagedCopy(const std::string& path, const std::string& text)
{
    if (text.empty())
        return;
    for (int n = 1; n <= 5; ++n) {
        const std::string copy = n == 1 ? path + ".bad" : path + ".bad." + std::to_string(n);
        const int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0) {
            const bool written = WriteAll(fd, text) && fsync(fd) == 0;
            close(fd);
            if (written) {
                Report(path, ("damaged; its good lines are kept, the whole file as " + copy).c_str());
                return;
            }
            unlink(copy.c_str());
        }
        break;
    }
    Report(path, "damaged; its good lines are kept, but no copy of the whole file could be made");
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary of the settings file is named after it with a tag and the six characters
// mkostemp adds, so that one a killed writer left can be told from any other file.
constexpr char kTemporaryTag[] = ".VNE";
constexpr std::size_t kTemporaryUnique = 6;

bool IsTemporaryOf(const std::string& entry, const std::string& fileName)
{
    const std::string prefix = fileName + kTemporaryTag;
    if (entry.size() != prefix.size() + kTemporaryUnique || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Removes the temporaries of writers that were killed before their rename. Runs under the
// folder's lock, so no temporary of a live writer is among them; folders are left alone.
void RemoveStaleTemporaries(const std::string& path)
{
    const std::string folder = Folder(path), fileName = path.substr(folder.size() + 1);
    FolderListingHandle listing = FolderOpen(folder);
    if (!listing)
        return;
    FolderEntry entry;
    while (FolderNext(listing.get(), entry))
        if (!entry.isFolder && IsTemporaryOf(entry.name, fileName))
            unlink((folder + "/" + entry.name).c_str());
}

// Temporary file, fsync, rename: readers see the old file or the new one, never a part.
bool Store(const std::string& path, const Settings& settings)
{
    RemoveStaleTemporaries(path);
    std::string temp = path + kTemporaryTag + std::string(kTemporaryUnique, 'X');
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, Format(settings)) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    const int dir = open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

// Read-modify-write under a lock on the folder, so two processes changing values at
// once do not lose each other's change.
template <class Change>
int Modify(const std::string& path, Change change)
{
    const std::string dir = Folder(path);
    if (!MakeFolders(dir))
        return kRegistryAccessDenied;
    const int lockFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd < 0)
        return kRegistryAccessDenied;
    while (flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {
    }
    Loaded loaded = Load(path);
    int rc = kRegistryOk;
    if (loaded.state == FileState::Unreadable) {
        Report(path, "cannot be read; no setting is changed");
        rc = kRegistryAccessDenied;
    } else if (change(loaded.settings)) {
        if (loaded.state == FileState::Damaged)
            KeepDamagedCopy(path, loaded.text);
        if (!Store(path, loaded.settings))
            rc = kRegistryAccessDenied;
    }
    close(lockFd);
    return rc;
}

Group& GroupOf(Settings& settings, const std::string& name)
{
    if (Group* g = FindNamed(settings, name))
        return *g;
    settings.push_back(Group{name, {}, {}});
    return settings.back();
}

} // namespace

std::string RegistryFilePath(const std::string& mainKey) { return RegistryFilePathIn(ConfigHome(), mainKey); }

std::string RegistryFilePathIn(const std::string& configFolder, const std::string& mainKey)
{
    if (configFolder.empty() || configFolder[0] != '/')
        return std::string();
    std::string path = configFolder;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t end = mainKey.find('\\', start);
        const std::string part = mainKey.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos ||
            part.find('\0') != std::string::npos)
            return std::string();
        // The configuration folder already is the user's software branch.
        if (!(first && SameName(part, "SOFTWARE")))
            path += "/" + part;
        first = false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return path + "/registry.ini";
}

int RegistryKey::Create(const std::string& mainKey, const std::string& group, std::unique_ptr<RegistryKey>& out)
{
    return CreateIn(ConfigHome(), mainKey, group, out);
}

int RegistryKey::CreateIn(const std::string& configFolder, const std::string& mainKey, const std::string& group,
                          std::unique_ptr<RegistryKey>& out)
{
    const std::string path = RegistryFilePathIn(configFolder, mainKey);
    if (path.empty())
        return kRegistryAccessDenied;
    const int rc = Modify(path, [&group](Settings& settings) {
        if (FindNamed(settings, group))
            return false;
        settings.push_back(Group{group, {}, {}});
        return true;
    });
    if (rc == kRegistryOk)
        out.reset(new RegistryKey(path, group));
    return rc;
}

int RegistryKey::SetValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data)
{
    return Modify(path_, [&](Settings& settings) {
        Group& g = GroupOf(settings, group_);
        Value* v = FindNamed(g.values, name);
        if (!v) {
            g.values.push_back(Value{name, 0, {}});
            v = &g.values.back();
        }
        v->type = type;
        v->data = data;
        return true;
    });
}

int RegistryKey::QueryValue(const std::string& name, uint8_t* data, uint32_t& size) const
{
    Loaded loaded = Load(path_);
    if (loaded.state == FileState::Unreadable)
        return kRegistryAccessDenied;
    Group* g = FindNamed(loaded.settings, group_);
    Value* v = g ? FindNamed(g->values, name) : nullptr;
    if (!v)
        return kRegistryNotFound;
    const uint32_t length = static_cast<uint32_t>(v->data.size());
    if (length > size) {
        size = length;
        return kRegistryMoreData;
    }
    std::copy(v->data.begin(), v->data.end(), data);
    size = length;
    return kRegistryOk;
}

} // namespace Platform
