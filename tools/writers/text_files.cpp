#include "writers/text_files.h"

#include <cstdint>

namespace Writers {

std::string Vpk1Image(const std::string& plain)
{
    std::string image = "VPK1";
    for (char c : plain) {
        auto b = static_cast<uint8_t>(c);
        image += static_cast<char>(((b << 4) | (b >> 4)) ^ 0x3B);
    }
    return image;
}

std::string CrLfText(const std::vector<std::string>& lines, bool finalLineEnd)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (finalLineEnd || i + 1 < lines.size())
            text += "\r\n";
    }
    return text;
}

} // namespace Writers
