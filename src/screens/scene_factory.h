#pragma once
#include <cstdint>

class CScene;

namespace Screens {

// The scene of an id: the duel, its result scene, the portrait interlude and the tutorial menu,
// the test card for the first scene and the title menu, none for the others yet.
CScene* CreateScene(int32_t id);

} // namespace Screens
