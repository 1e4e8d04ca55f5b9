#pragma once
#include <string>

#include "gfx/dib_section.h"
#include "gfx/image32.h"

// Reads an own-format (vlm) file into an image: 0; 1 the file cannot be loaded or is shorter
// than its header; 2 the header's size is zero, negative or above kMaxPictureSide, or the
// image cannot be made; 3 the pixel data are missing, longer than the picture (raw) or end
// early (LZSS).
int LoadOwnImage(CImage32Impl& image, const std::string& name);

// Decodes a picture file into a new device-independent picture of that depth: 0; 1 no
// decoder takes it; 2 no usable size; 3 the picture cannot be made; 4 drawing failed.
int LoadDecodedPicture(CDibSection& dib, const std::string& name, int32_t bitsPerPixel);
