#include "writers/layout_writer.h"

#include "writers/files.h"

namespace Writers {

LayoutFileWriter& LayoutFileWriter::Entry(const std::string& name) { return Line(name); }

LayoutFileWriter& LayoutFileWriter::Entry(const std::string& name, int level)
{
    return Line(name + "\t" + std::to_string(level));
}

LayoutFileWriter& LayoutFileWriter::Comment(const std::string& text) { return Line("//" + text); }

LayoutFileWriter& LayoutFileWriter::Empty() { return Line(""); }

LayoutFileWriter& LayoutFileWriter::Line(const std::string& bytes)
{
    text_ += bytes;
    text_ += "\r\n";
    return *this;
}

LayoutFileWriter& LayoutFileWriter::LongLine(std::size_t bytes) { return Line(std::string(bytes, 'x')); }

std::string LayoutFileWriter::Bytes(bool finalLineEnd) const
{
    if (finalLineEnd || text_.size() < 2)
        return text_;
    return text_.substr(0, text_.size() - 2);
}

std::string LayoutFileWriter::Write(const std::string& path, bool finalLineEnd) const
{
    std::string bytes = Bytes(finalLineEnd);
    WriteFile(path, bytes);
    return bytes;
}

} // namespace Writers
