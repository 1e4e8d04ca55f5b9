#pragma once
#include <cstdint>

class CScene;

namespace Screens {

// The scene of an id: the duel, its result scene and the portrait interlude, the test card for
// the first scene and the stand-ins of the menus the duel goes on to, none for the others yet.
CScene* CreateScene(int32_t id);

} // namespace Screens
