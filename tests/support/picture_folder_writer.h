#pragma once
#include <cstdint>
#include <string>

namespace TestSupport {

// Writes small 24-bit bitmaps of one colour below a folder, for picture lists to find.
// A picture's width tells a test which file was loaded.
void WriteSolidPicture(const std::string& path, int32_t width, int32_t height, uint32_t rgb);

// The same with a one-pixel black frame: a loaded picture takes its top-left pixel as the
// colour key, so the frame is transparent and the inside shows when drawn keyed.
void WriteFramedPicture(const std::string& path, int32_t width, int32_t height, uint32_t rgb);

// Writes `pattern` (a path below root, '/' between folders) once for each letter of
// `letters`, its first '?' replaced by the letter; the picture for letters[k] is
// (baseWidth + k) pixels wide and 2 high. A pattern without '?' is written once, baseWidth wide.
void WriteLetterPictures(const std::string& root, const std::string& pattern, const std::string& letters,
                         int32_t baseWidth, uint32_t rgb = 0x00ff00ff);

} // namespace TestSupport
