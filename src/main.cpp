#include <cstdio>

// The game root, its window and scenes are not built yet; until they are, the program
// says so instead of opening an empty window.
int main(int argc, char** argv)
{
    std::printf("Varkel! Tidemarch: the file system and core services are built; "
                "the game window, duels and menus are not yet. Run ./test.sh for the tests.\n");
    return 0;
}
