#include "datagen/content.h"
#include "screens/screen_content.h"

namespace Datagen {

// The lists and pictures of every screen, and the card faces drawn from the card database.
int WriteScreens(CDataFolder& folder, const Options& options)
{
    const ScreenData::CardFaceSize faces;
    ScreenData::WriteTitleScreens(folder, options.seed);
    ScreenData::WriteDialogScreens(folder);
    ScreenData::WriteListScreens(folder, options.seed);
    ScreenData::WriteSceneScreens(folder, options.seed);
    ScreenData::WriteDuelScreens(folder, faces);
    if (!ScreenData::WriteCardFaces(folder, CardDatabaseContent(options, 1), faces))
        return 2;
    return folder.Error().empty() ? 0 : 2;
}

} // namespace Datagen
