#include <cstdio>
#include <filesystem>

#include "support/game_folder_writer.h"

// write_game_folder FOLDER: writes the game's smallest data folder there (made when missing).
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "write_game_folder");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    TestSupport::WriteGameFolder(std::filesystem::absolute(argv[1]).string());
    std::printf("game data folder written to %s\n", argv[1]);
    return 0;
}
