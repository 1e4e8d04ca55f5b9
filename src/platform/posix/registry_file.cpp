#include "platform/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/user.h"

namespace Platform {

namespace {

constexpr const char* kHeader = "VarkelRegistry 1";
constexpr const char* kTrailer = "end";
constexpr std::size_t kMaxFileBytes = 1u << 20;

struct Value {
    std::string name;
    uint32_t type = 0;
    std::vector<uint8_t> data;
};
struct Group {
    std::string name;
    std::vector<Value> values;
};
using Settings = std::vector<Group>;

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

template <class T>
T* FindNamed(std::vector<T>& items, const std::string& name)
{
    for (T& item : items)
        if (SameName(item.name, name))
            return &item;
    return nullptr;
}

// ---- text form: one value a line, bytes that could break a line escaped as \xHH ----

bool NeedsEscape(unsigned char c, bool inName)
{
    return c < 0x20 || c == 0x7f || c == '\\' || (inName && (c == '=' || c == '[' || c == ']'));
}

std::string Escape(const uint8_t* bytes, std::size_t n, bool inName)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (NeedsEscape(bytes[i], inName)) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", bytes[i]);
            out += hex;
        } else {
            out += static_cast<char>(bytes[i]);
        }
    }
    return out;
}

std::string EscapeName(const std::string& name)
{
    return Escape(reinterpret_cast<const uint8_t*>(name.data()), name.size(), true);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool Unescape(const std::string& text, std::vector<uint8_t>& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(static_cast<uint8_t>(text[i]));
            continue;
        }
        if (i + 3 >= text.size() || text[i + 1] != 'x')
            return false;
        const int hi = HexDigit(text[i + 2]);
        const int lo = HexDigit(text[i + 3]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
        i += 3;
    }
    return true;
}

bool UnescapeName(const std::string& text, std::string& out)
{
    std::vector<uint8_t> bytes;
    if (!Unescape(text, bytes))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::string FormatValue(const Value& v)
{
    std::string line = EscapeName(v.name) + "=";
    if (v.type == kRegistryDword && v.data.size() == 4) {
        const uint32_t n = v.data[0] | v.data[1] << 8 | v.data[2] << 16 | static_cast<uint32_t>(v.data[3]) << 24;
        return line + "dword:" + std::to_string(n);
    }
    if (v.type == kRegistryString && !v.data.empty() && v.data.back() == 0)
        return line + "sz:" + Escape(v.data.data(), v.data.size() - 1, false);
    return line + "bytes" + std::to_string(v.type) + ":" + Escape(v.data.data(), v.data.size(), false);
}

bool ParseNumber(const std::string& text, uint32_t& out)
{
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    if (n > 0xFFFFFFFFu)
        return false;
    out = static_cast<uint32_t>(n);
    return true;
}

bool ParseValue(const std::string& line, Value& v)
{
    const std::size_t eq = line.find('=');
    const std::size_t colon = eq == std::string::npos ? eq : line.find(':', eq);
    if (colon == std::string::npos || !UnescapeName(line.substr(0, eq), v.name))
        return false;
    const std::string kind = line.substr(eq + 1, colon - eq - 1);
    const std::string body = line.substr(colon + 1);
    if (kind == "dword") {
        uint32_t n;
        if (!ParseNumber(body, n))
            return false;
        v.type = kRegistryDword;
        v.data = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                  static_cast<uint8_t>(n >> 24)};
        return true;
    }
    if (!Unescape(body, v.data))
        return false;
    if (kind == "sz") {
        v.type = kRegistryString;
        v.data.push_back(0);
        return true;
    }
    return kind.rfind("bytes", 0) == 0 && ParseNumber(kind.substr(5), v.type);
}

std::string Format(const Settings& settings)
{
    std::string text = std::string(kHeader) + "\n";
    for (const Group& g : settings) {
        text += "[" + EscapeName(g.name) + "]\n";
        for (const Value& v : g.values)
            text += FormatValue(v) + "\n";
    }
    return text + kTrailer + "\n";
}

// Anything but a complete file (header, groups, values, trailer) reads as empty.
Settings Parse(const std::string& text)
{
    Settings settings;
    std::size_t pos = 0;
    bool sawHeader = false;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos)
            return {};
        const std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (!sawHeader) {
            if (line != kHeader)
                return {};
            sawHeader = true;
        } else if (line == kTrailer) {
            return pos == text.size() ? settings : Settings{};
        } else if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            Group g;
            if (!UnescapeName(line.substr(1, line.size() - 2), g.name) || FindNamed(settings, g.name))
                return {};
            settings.push_back(std::move(g));
        } else {
            Value v;
            if (settings.empty() || !ParseValue(line, v) || FindNamed(settings.back().values, v.name))
                return {};
            settings.back().values.push_back(std::move(v));
        }
    }
    return {};
}

// ---- the file ----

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

Settings Load(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
            close(fd);
            return {};
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    close(fd);
    return Parse(text);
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

// Temporary file, fsync, rename: readers see the old file or the new one, never a part.
bool Store(const std::string& path, const Settings& settings)
{
    std::string temp = path + ".XXXXXX";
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
    Settings settings = Load(path);
    int rc = kRegistryOk;
    if (change(settings) && !Store(path, settings))
        rc = kRegistryAccessDenied;
    close(lockFd);
    return rc;
}

Group& GroupOf(Settings& settings, const std::string& name)
{
    if (Group* g = FindNamed(settings, name))
        return *g;
    settings.push_back(Group{name, {}});
    return settings.back();
}

} // namespace

std::string RegistryFilePath(const std::string& mainKey)
{
    const std::string home = ConfigHome();
    if (home.empty())
        return std::string();
    std::string path = home;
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
    const std::string path = RegistryFilePath(mainKey);
    if (path.empty())
        return kRegistryAccessDenied;
    const int rc = Modify(path, [&group](Settings& settings) {
        if (FindNamed(settings, group))
            return false;
        settings.push_back(Group{group, {}});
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
    Settings settings = Load(path_);
    Group* g = FindNamed(settings, group_);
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
