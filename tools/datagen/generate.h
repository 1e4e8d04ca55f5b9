#pragma once
#include <string>
#include <vector>

#include "datagen/content.h"

namespace Datagen {

// The files the generator writes beside the content.
inline constexpr char kManifestName[] = "datagen.manifest";
inline constexpr char kStampName[] = "datagen.stamp";

// What a folder generated with these options carries in its stamp: the generator's own
// version and build and the options, so a run command can tell a stale folder.
std::string StampText(const Options& options);

// The manifest's text, one line per file ("path<TAB>size<TAB>hash"), and its reading back;
// false when a line is malformed.
std::string ManifestText(const std::vector<ManifestEntry>& entries);
bool ParseManifest(const std::string& text, std::vector<ManifestEntry>& entries);

// Writes the whole folder into a temporary folder beside `outDir`, then puts it in place, so
// an interrupted run never leaves a half folder. A folder already there is replaced only
// when it is one the generator wrote (it has a stamp); files in it that its manifest does not
// name (the player's saves) are carried over. 0 done, 2 refused, 3 failed (with `error`).
int Generate(const std::string& outDir, const Options& options, std::string& error);

} // namespace Datagen
