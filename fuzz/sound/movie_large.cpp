// The movie player on a file of the disk, with pictures of any size the streaming module lets
// through (up to its own bound of 4096 pixels a side): the open, a few frames converted at
// their full size and drawn scaled, a seek and the frames after it.
#include "../support/scratch_folder.h"
#include "movie_run.h"

namespace {

constexpr int kUpdates = 6;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    const std::filesystem::path path = FuzzScratch::Folder("varkel_movie_large_fuzz") / "input.avi";
    FuzzScratch::Write(path, data, size);
    Platform::FakeClock clock;
    CMoviePlayer player;
    if (player.Load(path.string()) == 0)
        FuzzMovie::Run(player, clock, 200, 150, kUpdates);
    return 0;
}
