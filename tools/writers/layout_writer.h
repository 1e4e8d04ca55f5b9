#pragma once
#include <cstddef>
#include <string>

namespace Writers {

// Builds a layout file line by line: entries with or without a level, comments, empty lines
// and any raw line. Lines end with CR LF; the last one too unless told otherwise.
class LayoutFileWriter {
public:
    LayoutFileWriter& Entry(const std::string& name);
    LayoutFileWriter& Entry(const std::string& name, int level);
    LayoutFileWriter& Comment(const std::string& text);
    LayoutFileWriter& Empty();
    LayoutFileWriter& Line(const std::string& bytes);
    // A name line of exactly `bytes` bytes before its line end.
    LayoutFileWriter& LongLine(std::size_t bytes);

    std::string Bytes(bool finalLineEnd = true) const;
    // Writes the file (folders made on the way) and returns its bytes.
    std::string Write(const std::string& path, bool finalLineEnd = true) const;

private:
    std::string text_;
};

// A name holding one code-page-932 double-byte character whose trail byte is a blank.
inline constexpr char kCp932NameWithBlankTrail[] = "pic\x81\x20name.bmp";

} // namespace Writers
