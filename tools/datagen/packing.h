#pragma once
#include <string>

// What the packed form of the folder packs and scrambles: a few chosen folders become
// archives beside their place, and a few files are scrambled, so both paths of the file
// layer run on the demo data.
namespace Datagen::Packing {

// The archive that stands in for the folder holding `path` ("data/bin#.dat" for
// "data/bin#/CARD_Prop.bin"), or empty when the path stays a plain file. `member` receives
// the path inside the archive.
std::string ArchiveFor(const std::string& path, std::string& member);
// Whether a member is stored LZSS-compressed.
bool CompressMember(const std::string& member);
// Whether a plain file is written VPK1-scrambled.
bool ScrambleFile(const std::string& path);

} // namespace Datagen::Packing
