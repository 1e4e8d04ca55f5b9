#pragma once
// Decoded pictures kept while a screen runs, so that a picture it shows again, or one it
// decoded ahead at its start, is copied into its surface rather than read and decoded in the
// middle of a frame; and the files found not there, which are not looked for again. Only
// pictures decoded while a `Keeping` is open are kept; the store empties when the last `Scope`
// closes. One thread (the frame thread) uses it.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/pixel_format.h"

namespace SurfaceStore {

// Keeps the store's pictures while at least one scope is open.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// While open (inside a scope), every picture decoded from a file is kept.
class Keeping {
public:
    Keeping();
    ~Keeping();
    Keeping(const Keeping&) = delete;
    Keeping& operator=(const Keeping&) = delete;
};

// A kept picture: its size, the surface's format and rows without padding.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    PixelFormat format = kPixelNone;
    std::vector<uint8_t> rows;
};

// What a picture was decoded for: the display format it was made under and whether it was
// made with alpha. A file decodes to other pixels under another display format or with
// alpha, so each is kept apart.
struct Use {
    PixelFormat display = kPixelNone;
    bool alpha = false;
};

// The picture kept for a file and use; null when none is.
const Picture* Find(const std::string& name, Use use);
// Keeps a copy of a decoded picture when a Keeping is open.
void KeepIfAsked(const std::string& name, Use use, Picture picture);
// Whether a Keeping is open.
bool IsKeeping();
// Pictures kept now.
std::size_t Count();

// A file that a stream found not there (its load answered 1) while a Keeping is open is
// remembered, so that a screen asking for it again (an entry read ahead, then asked for by the
// screen's own list) is answered at once. Memory pseudo-files are never remembered: their
// names are addresses a later block may take.
void KeepIfMissing(const std::string& name, int streamLoadResult);
// Whether the file was found not there while the store keeps.
bool IsMissing(const std::string& name);

// Pictures that surfaces decoded from their files so far, kept or not (files not there are
// not counted): what a screen's frames still decode shows here.
uint64_t Decodes();
void CountDecode();

} // namespace SurfaceStore
