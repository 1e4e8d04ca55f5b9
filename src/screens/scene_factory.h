#pragma once
#include <cstdint>

class CScene;

namespace Screens {

// The scene of an id: the duel and its result scene, the test card for the first scene and the stand-ins of the
// scenes the duel goes on to, none for the others yet.
CScene* CreateScene(int32_t id);

} // namespace Screens
