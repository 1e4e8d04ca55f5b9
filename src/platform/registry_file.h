#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Results as the registry functions give them.
enum : int {
    kRegistryOk = 0,
    kRegistryNotFound = 2,
    kRegistryAccessDenied = 5,
    kRegistryMoreData = 234,
};
// Value types.
enum : uint32_t { kRegistryString = 1, kRegistryDword = 4 };

// Named values in named groups, kept for one main key (a path such as
// "SOFTWARE\Maker\Product") in a small per-user settings file under the configuration
// folder. Group and value names match without regard to case. The file is replaced whole on
// every change, so it is never seen half-written. A missing file reads as empty. A damaged
// or cut-short file reads as the values its good lines hold; the first change keeps its
// other lines as kept lines and the whole damaged file as "registry.ini.bad" (numbered, never
// written over). A file that exists but cannot be read (or a folder in its place) is reported
// on standard error and never written: opening a group and every value operation give 5.
class RegistryKey {
public:
    // Opens a group, creating it (and the file) when it does not exist: 0, or 5 when the
    // file cannot be read or written or the main key is not a usable path.
    static int Create(const std::string& mainKey, const std::string& group, std::unique_ptr<RegistryKey>& out);
    // The same in the settings file below a configuration folder named outright, not the
    // user's: a tool prepares there the settings of a game run with that folder as its
    // configuration folder. 5 also when the folder is not an absolute path.
    static int CreateIn(const std::string& configFolder, const std::string& mainKey, const std::string& group,
                        std::unique_ptr<RegistryKey>& out);

    int SetValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data);
    // Copies the value's bytes into data (capacity in size): 0 with size = the value's
    // length; 2 no such value; 234 the value is longer than size (size = its length,
    // data untouched).
    int QueryValue(const std::string& name, uint8_t* data, uint32_t& size) const;

private:
    RegistryKey(std::string path, std::string group) : path_(std::move(path)), group_(std::move(group)) {}
    std::string path_;
    std::string group_;
};

// Path of a main key's settings file, "" when the key has an empty, "." or ".." part or
// no configuration folder is known.
std::string RegistryFilePath(const std::string& mainKey);
// The same below a configuration folder named outright; "" also when it is not absolute.
std::string RegistryFilePathIn(const std::string& configFolder, const std::string& mainKey);

} // namespace Platform
