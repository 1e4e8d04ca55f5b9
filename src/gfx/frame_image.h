#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CSurface;

// A presented frame read back as plain colours: for the pictures a run leaves to look at and
// for the checksums that tell two runs drew the same.
struct FrameImage {
    int32_t width = 0;
    int32_t height = 0;
    // Top-down opaque 0xFFRRGGBB words.
    std::vector<uint32_t> pixels;
};

// The colours of a surface of a direct-colour format as its format widens them (the bits the
// format lacks are zero); an empty image for a surface without readable pixels or with a
// palette.
FrameImage ReadFrameImage(const CSurface& surface);
// The CRC-32 of the pixel words in memory order; 0 for an empty image.
uint32_t FrameImageCrc(const FrameImage& image);
// Writes the image as a PNG file: true when the whole file was written.
bool WriteFrameImagePng(const std::string& path, const FrameImage& image);
