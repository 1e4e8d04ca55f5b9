#include "platform/registry_text.h"

#include <cstdio>

#include "core/byte_order.h"
#include "platform/registry_file.h"

namespace Platform::RegistryText {

namespace {

constexpr const char* kHeader = "VarkelRegistry 1";
constexpr const char* kTrailer = "end";
constexpr char kKeptMark = '#';

bool NeedsEscape(unsigned char c, bool inName)
{
    return c < 0x20 || c == 0x7f || c == '\\' || (inName && (c == '=' || c == '[' || c == ']' || c == kKeptMark));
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
        const uint32_t n = ByteOrder::LoadLe32(v.data.data());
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
        v.data.assign(4, 0);
        ByteOrder::StoreLe32(v.data.data(), n);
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

} // namespace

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

std::string Format(const Settings& settings)
{
    std::string text = std::string(kHeader) + "\n";
    for (const Group& g : settings) {
        text += "[" + EscapeName(g.name) + "]\n";
        for (const Value& v : g.values)
            text += FormatValue(v) + "\n";
        for (const std::string& line : g.kept)
            text += kKeptMark + line + "\n";
    }
    return text + kTrailer + "\n";
}

bool Parse(const std::string& text, Settings& out)
{
    out.clear();
    Settings settings;
    std::size_t pos = 0;
    bool sawHeader = false;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos)
            return false;
        const std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (!sawHeader) {
            if (line != kHeader)
                return false;
            sawHeader = true;
        } else if (line == kTrailer) {
            if (pos != text.size())
                return false;
            out = std::move(settings);
            return true;
        } else if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            Group g;
            if (!UnescapeName(line.substr(1, line.size() - 2), g.name) || FindNamed(settings, g.name))
                return false;
            settings.push_back(std::move(g));
        } else if (!line.empty() && line.front() == kKeptMark) {
            if (settings.empty())
                return false;
            settings.back().kept.push_back(line.substr(1));
        } else {
            Value v;
            if (settings.empty() || !ParseValue(line, v) || FindNamed(settings.back().values, v.name))
                return false;
            settings.back().values.push_back(std::move(v));
        }
    }
    return false;
}

void Salvage(const std::string& text, Settings& out)
{
    out.clear();
    // An index, not a pointer: a new group may move the others.
    std::size_t group = out.size();
    std::size_t pos = 0;
    for (bool first = true; pos < text.size(); first = false) {
        const std::size_t nl = text.find('\n', pos);
        const std::string line = text.substr(pos, nl == std::string::npos ? nl : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        const bool complete = nl != std::string::npos;
        if ((complete && first && line == kHeader) || line == kTrailer)
            continue;
        std::string name;
        if (complete && line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
            UnescapeName(line.substr(1, line.size() - 2), name)) {
            const Group* known = FindNamed(out, name);
            group = known ? static_cast<std::size_t>(known - out.data()) : out.size();
            if (!known)
                out.push_back(Group{name, {}, {}});
            continue;
        }
        if (group == out.size())
            continue;
        Group& g = out[group];
        Value v;
        if (complete && !line.empty() && line.front() == kKeptMark)
            g.kept.push_back(line.substr(1));
        else if (complete && ParseValue(line, v) && !FindNamed(g.values, v.name))
            g.values.push_back(std::move(v));
        else
            g.kept.push_back(line);
    }
}

} // namespace Platform::RegistryText
