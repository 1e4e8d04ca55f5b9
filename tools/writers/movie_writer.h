#pragma once
#include <cstdint>
#include <string>

// Movie files for the movie tests, written with libavformat and libavcodec: AVI with raw
// 24-bit or motion JPEG pictures and 16-bit PCM sound. Every pixel tells its frame and where it sits, and
// the sound is a tone of known frequency, so a test reads back what it was shown and heard.
namespace Writers {

struct MovieSpec {
    int32_t width = 320;
    int32_t height = 240;
    int32_t frames = 10; // below 32, so the frame number survives a 5-bit blue channel
    int32_t fps = 10;
    bool video = true;
    bool audio = true;
    uint32_t rate = 44100;
    uint16_t channels = 2;
    double toneHz = 1000;
    double level = 0.25; // of full scale
    // Pictures as motion JPEG (lossy: colours come back near, not exact) instead of raw.
    bool mjpeg = false;
    // The sound's length in frames of the video; -1: as long as the pictures (or one second
    // for a file without pictures).
    int32_t audioFrames = -1;
};

// The colour (blue in the low byte, alpha 255) of pixel (x, y) of frame n: blue 8n, green
// and red the position across and down in 8 steps each, so a stretched copy still shows
// which part of the picture landed where.
uint32_t MovieFramePixel(int32_t frame, int32_t x, int32_t y, int32_t width, int32_t height);
// The frame a colour shows (its blue channel), and the column and row band (0..7).
int32_t MovieFrameOf(uint32_t color);
int32_t MovieColumnBandOf(uint32_t color);
int32_t MovieRowBandOf(uint32_t color);

// Writes the movie; false when libavformat refuses.
bool WriteMovie(const std::string& path, const MovieSpec& spec);
// The file's bytes, cut to `keep` of their length.
std::string TruncatedMovie(const std::string& path, const MovieSpec& spec, double keep);

} // namespace Writers
