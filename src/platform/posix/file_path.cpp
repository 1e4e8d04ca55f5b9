#include "platform/file.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace Platform {
namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size(); ++i)
        if (b[i] == '\0' || FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return b[i] == '\0';
}

// The entry of the folder whose name equals the wanted one but for letter case; when several
// do, the smallest by byte order, so the choice does not depend on listing order.
bool FindFolded(const std::string& folder, const std::string& wanted, std::string& found)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool any = false;
    while (const dirent* e = ::readdir(dir)) {
        if (!EqualIgnoringCase(wanted, e->d_name))
            continue;
        if (!any || found.compare(e->d_name) > 0)
            found = e->d_name;
        any = true;
    }
    ::closedir(dir);
    return any;
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

std::string ResolvePath(const std::string& path)
{
    if (path.empty() || Exists(path))
        return path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    std::string result = path[0] == '/' ? "/" : "";
    bool resolving = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        if (part.empty()) {
            // Doubled separators collapse; a trailing one is kept.
            if (i + 1 == parts.size() && !result.empty() && result.back() != '/')
                result += '/';
            continue;
        }
        if (resolving && part != "." && part != ".." && !Exists(Join(result, part))) {
            std::string found;
            if (FindFolded(result, part, found))
                part = found;
            else
                resolving = false;
        }
        result = Join(result, part);
    }
    return result;
}

} // namespace Platform
