#include "fs/path.h"

#include "platform/file_folder.h"

namespace {

unsigned g_codePage = 0;
String g_baseDir;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Calls visit(index) for every byte that stands alone, skipping both bytes of each
// multibyte character, so separators are never found inside one.
template <typename Visit>
void ForEachSingleByte(const String& text, Visit visit)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (PathIsLeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        visit(i);
    }
}

String ReplaceSeparator(String text, char from, char to)
{
    ForEachSingleByte(text, [&](std::size_t i) {
        if (text[i] == from)
            text[i] = to;
    });
    return text;
}

// The last separator in [from, end), or npos.
std::size_t LastSeparatorBefore(const String& path, std::size_t from, std::size_t end)
{
    std::size_t found = String::npos;
    ForEachSingleByte(path, [&](std::size_t i) {
        if (i >= from && i < end && IsSeparator(path[i]))
            found = i;
    });
    return found;
}

// Length of the "\\server\" prefix of a network path, which stripping never touches.
std::size_t ServerPartLength(const String& path)
{
    if (path.size() < 2 || path[0] != '\\' || path[1] != '\\')
        return 0;
    std::size_t first = String::npos;
    ForEachSingleByte(path, [&](std::size_t i) {
        if (first == String::npos && i >= 2 && IsSeparator(path[i]))
            first = i;
    });
    return first == String::npos ? path.size() : first + 1;
}

bool StartsWith(const String& text, std::size_t at, const char* prefix)
{
    return text.compare(at, String::traits_type::length(prefix), prefix) == 0;
}

} // namespace

void PathSetCodePage(unsigned codePage) { g_codePage = codePage == 932 ? 932 : 0; }
unsigned PathGetCodePage() { return g_codePage; }

bool PathIsLeadByte(uint8_t byte)
{
    return g_codePage == 932 && ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC));
}

namespace BaseDir {

String Get()
{
    if (g_baseDir.empty())
        SetFromCurrentDirectory();
    return g_baseDir;
}

void Set(const String& path)
{
    if (path.empty())
        return;
    g_baseDir = path;
    if (!IsSeparator(path.back()))
        g_baseDir += '\\';
}

void SetFromCurrentDirectory() { Set(ReplaceSeparator(Platform::CurrentFolder(), '/', '\\')); }

} // namespace BaseDir

String PathMakeAbsolute(const String& name)
{
    // A name that starts at a root (a separator first, on POSIX "/" is a root) or names a
    // drive is already absolute.
    if (!name.empty() && (IsSeparator(name[0]) || name.find(':') != String::npos))
        return ReplaceSeparator(name, '/', '\\');
    String base = BaseDir::Get();
    std::size_t at = 0;
    while (at < name.size()) {
        if (StartsWith(name, at, "..\\") || StartsWith(name, at, "../")) {
            PathRemoveLastComponent(base);
            at += 3;
        } else if (StartsWith(name, at, ".\\") || StartsWith(name, at, "./")) {
            at += 2;
        } else if (IsSeparator(name[at])) {
            at += 1;
        } else {
            break;
        }
    }
    return ReplaceSeparator(base + name.substr(at), '/', '\\');
}

int PathRemoveLastComponent(String& path)
{
    if (path.empty())
        return 1;
    std::size_t keep = ServerPartLength(path);
    if (keep >= path.size())
        return 1;
    bool endsWithSeparator = LastSeparatorBefore(path, keep, path.size()) == path.size() - 1;
    if (!endsWithSeparator) {
        std::size_t last = LastSeparatorBefore(path, keep, path.size());
        if (last == String::npos)
            path += '\\';
        else
            path.resize(last + 1);
        return 0;
    }
    std::size_t previous = LastSeparatorBefore(path, keep, path.size() - 1);
    if (previous == String::npos)
        return 1;
    path.resize(previous + 1);
    return 0;
}

String PathGetFileName(const String& path)
{
    std::size_t last = LastSeparatorBefore(path, 0, path.size());
    return last == String::npos ? path : path.substr(last + 1);
}

String PathGetExtension(const String& path)
{
    String name = PathGetFileName(path);
    std::size_t dot = name.rfind('.');
    return dot == String::npos ? String() : name.substr(dot + 1);
}

void PathMakeLower(String& path)
{
    ForEachSingleByte(path, [&](std::size_t i) {
        if (path[i] >= 'A' && path[i] <= 'Z')
            path[i] = static_cast<char>(path[i] - 'A' + 'a');
    });
}

String PathToNative(const String& path) { return ReplaceSeparator(path, '\\', '/'); }

int MakeTempFileName(String& out)
{
    String folder = Platform::TempFolder();
    if (folder.empty())
        return 2;
    String made;
    if (Platform::CreateUniqueFile(folder, "VNE", made) != 0)
        return 2;
    out = made;
    return 0;
}
