#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/frame_image.h"
#include "gfx/surface.h"

// Frames of a surface written as PNG files, for looking at what was drawn and for reading it
// back in tests.
namespace TestSupport {

// A top-down picture of opaque 0xFFRRGGBB words.
using Frame = FrameImage;

// The colours of a surface of a direct-colour format as its format widens them (the bits the
// format lacks are zero); an empty frame for a surface without readable pixels or with a
// palette.
inline Frame SurfaceFrame(const CSurface& surface) { return ReadFrameImage(surface); }

// Writes the frame as a PNG file: true when the whole file was written.
inline bool WriteFramePng(const std::string& path, const Frame& frame) { return WriteFrameImagePng(path, frame); }

// The frames shrunk `shrink` times (each square of shrink x shrink pixels averaged) and laid out
// row by row, `columns` to a row, with `gap` pixels of `background` around and between them.
// Every frame must be the size of the first; an empty frame when there are none or a frame
// differs.
Frame ContactSheet(const std::vector<Frame>& frames, int32_t columns, int32_t shrink, int32_t gap, uint32_t background);

} // namespace TestSupport
