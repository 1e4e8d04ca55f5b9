#pragma once
#include <cstdint>

class CScene;

namespace Screens {

// The scene of an id: the test card for the first scene, none for the others yet.
CScene* CreateScene(int32_t id);

} // namespace Screens
