#pragma once
// A canvas that draws nothing and records every operation it receives, for tests of code
// that draws through the canvas interface.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/canvas.h"

namespace TestSupport {

// One received operation: its name, the point, the weights of the mix forms, the source
// rectangle, destination size and clip when given (as they were at the call), and the block
// size of a mosaic.
struct Recorded {
    std::string op;
    int32_t x = 0, y = 0;
    uint32_t weight1 = 0, weight2 = 0;
    std::optional<Rect> src = std::nullopt;
    std::optional<Size> size = std::nullopt;
    std::optional<Rect> clip = std::nullopt;
    int32_t value = 0;
    bool operator==(const Recorded&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Recorded& r);

class CRecordingCanvas : public CCanvas {
public:
    CRecordingCanvas(int32_t w, int32_t h, bool alpha) : w_(w), h_(h), alpha_(alpha) {}
    std::vector<Recorded> log;
    // What every recorded operation returns.
    int result = 7;

    int BltKeyed(CCanvas*, int32_t x, int32_t y, const Rect* r, const Size* s, Rect* c) override;
    int Blt(CCanvas*, int32_t x, int32_t y, const Rect* r, const Size* s, Rect* c) override;
    int DrawMixKeyed(CCanvas*, int32_t x, int32_t y, uint32_t w1, uint32_t w2, const Rect* r, const Size* s,
                     Rect* c) override;
    int DrawMix(CCanvas*, int32_t x, int32_t y, uint32_t w1, uint32_t w2, const Rect* r, const Size* s,
                Rect* c) override;
    int DrawAlphaMix(CCanvas*, int32_t x, int32_t y, uint32_t w1, uint32_t w2, const Rect* r, const Size* s,
                     Rect* c) override;
    int DrawAlpha(CCanvas*, int32_t x, int32_t y, const Rect* r, const Size* s, Rect* c) override;
    int DrawAlphaLevel(CCanvas*, int32_t, int32_t, int32_t) override { return 0; }
    int Mosaic(int32_t blockSize, const Rect* rect) override;
    int Invert(const Rect* rect) override;
    void GetSize(int32_t& w, int32_t& h) const override
    {
        w = w_;
        h = h_;
    }
    bool IsLoaded() const override { return false; }
    bool HasAlpha() const override { return alpha_; }
    int Fill(const Rect*) override { return 0; }
    int Load(const std::string&, uint8_t) override { return 1; }
    int Reserved(std::string, std::string, int32_t) override { return 1; }
    int Release() override { return 0; }
    int SetColorKeyRgb(uint8_t, uint8_t, uint8_t) override { return 0; }
    int SetColorKeyAt(int32_t, int32_t) override { return 0; }

private:
    int Log(const char* op, int32_t x, int32_t y, uint32_t w1, uint32_t w2, const Rect* r, const Size* s, const Rect* c,
            int32_t value = 0);
    int32_t w_, h_;
    bool alpha_;
};

} // namespace TestSupport
