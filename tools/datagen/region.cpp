#include "datagen/content.h"

namespace Datagen {

// "Region.dat": one byte whose upper four bits are the language index.
int WriteRegion(CDataFolder& folder, const Options& options)
{
    return folder.Put("Region.dat", std::string(1, static_cast<char>(options.language << 4))) ? 0 : 2;
}

} // namespace Datagen
