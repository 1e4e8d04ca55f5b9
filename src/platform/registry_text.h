#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The text form of the settings file: a header line, then "[group]" lines each followed by
// "name=kind:value" lines, then a trailer line. Bytes that could break a line (and the
// separators inside names) are written as \xHH. A line of a group that starts with '#' is a
// kept line: the text of a damaged line, carried through rewrites so that it can still be
// mended by hand.
namespace Platform::RegistryText {

struct Value {
    std::string name;
    uint32_t type = 0;
    std::vector<uint8_t> data;
    bool operator==(const Value&) const = default;
};
struct Group {
    std::string name;
    std::vector<Value> values;
    std::vector<std::string> kept; // without their '#'
    bool operator==(const Group&) const = default;
};
using Settings = std::vector<Group>;

// Names compare without regard to ASCII case.
bool SameName(const std::string& a, const std::string& b);

template <class T>
T* FindNamed(std::vector<T>& items, const std::string& name)
{
    for (T& item : items)
        if (SameName(item.name, name))
            return &item;
    return nullptr;
}

// False (and out empty) for anything but a complete settings text: a missing header or
// trailer, a line cut short, a bad escape or number, a value outside a group, a name twice.
bool Parse(const std::string& text, Settings& out);
// What a damaged text still holds: every value line that reads, in a group whose line reads
// (groups named twice are merged), and every other line of a group as a kept line. Lines
// before the first group are lost. The file's header and trailer may be missing.
void Salvage(const std::string& text, Settings& out);
std::string Format(const Settings& settings);

} // namespace Platform::RegistryText
