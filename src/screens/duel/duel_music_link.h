#pragma once

// The duel scene's choice of music by the life-point difference, as the effects reach it: the
// scene installs its own; with nothing installed the music is left as it is.
namespace DuelMusicLink {

using PlayForLifeFn = void (*)();

inline PlayForLifeFn& Installed()
{
    static PlayForLifeFn fn = nullptr;
    return fn;
}
inline void Set(PlayForLifeFn fn) { Installed() = fn; }
inline void PlayForLife()
{
    if (PlayForLifeFn fn = Installed())
        fn();
}

} // namespace DuelMusicLink
