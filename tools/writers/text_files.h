#pragma once
#include <string>
#include <vector>

namespace Writers {

// The VPK1 file image of some contents: the magic "VPK1", then every byte with its 4-bit
// halves swapped and XORed with 0x3B.
std::string Vpk1Image(const std::string& plain);

// Lines joined with CR LF, with or without a line end after the last one.
std::string CrLfText(const std::vector<std::string>& lines, bool finalLineEnd = true);

} // namespace Writers
