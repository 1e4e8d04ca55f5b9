#include "writers/files.h"

#include <filesystem>
#include <fstream>

namespace Writers {

namespace fs = std::filesystem;

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path)
{
    // Read in blocks, not a character at a time: the checks read every generated file.
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (!in)
        return bytes;
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (!error)
        bytes.reserve(size);
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<size_t>(in.gcount()));
    return bytes;
}

} // namespace Writers
