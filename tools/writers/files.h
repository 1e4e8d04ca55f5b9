#pragma once
#include <string>

namespace Writers {

// Writes bytes to a file, creating the folders on the way; false when any step fails.
bool WriteFile(const std::string& path, const std::string& bytes);
// The whole file, or nothing when it cannot be read.
std::string ReadFile(const std::string& path);

} // namespace Writers
