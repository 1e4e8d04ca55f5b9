#pragma once
#include <string>

namespace Datagen {

// Names the save folder of the data folder at `dataDir` ("CommonDir") in the settings of a game
// run with `configFolder` as its configuration folder (XDG_CONFIG_HOME), so that the game keeps
// its save, the sample save among them, in the data folder. Relative paths are taken from the
// current folder; the folder's other settings stay as they are. 0 done; 3 failed, with `error`.
int WriteSettings(const std::string& configFolder, const std::string& dataDir, std::string& error);

} // namespace Datagen
