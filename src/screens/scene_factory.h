#pragma once
#include <cstdint>

class CScene;

namespace Screens {

// A new scene of the id (0..12), or null for an id no scene has (yet). The game's scene
// factory sets its game pointer.
CScene* CreateScene(int32_t id);

} // namespace Screens
