#include "support/recording_canvas.h"

namespace TestSupport {

namespace {
std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
} // namespace

std::ostream& operator<<(std::ostream& out, const Recorded& r)
{
    out << r.op << "(" << r.x << "," << r.y << ", " << std::hex << r.weight1 << ", " << r.weight2 << std::dec;
    if (r.src)
        out << ", src " << *r.src;
    if (r.size)
        out << ", size " << r.size->width << "x" << r.size->height;
    if (r.clip)
        out << ", clip " << *r.clip;
    if (r.value)
        out << ", " << r.value;
    return out << ")";
}

int CRecordingCanvas::Log(const char* op, int32_t x, int32_t y, uint32_t w1, uint32_t w2, const Rect* r, const Size* s,
                          const Rect* c, int32_t value)
{
    Recorded entry{op, x, y, w1, w2};
    if (r)
        entry.src = *r;
    if (s)
        entry.size = *s;
    if (c)
        entry.clip = *c;
    entry.value = value;
    log.push_back(entry);
    return result;
}

int CRecordingCanvas::BltKeyed(CCanvas*, int32_t x, int32_t y, const Rect* r, const Size* s, Rect* c)
{
    return Log("BltKeyed", x, y, 0, 0, r, s, c);
}
int CRecordingCanvas::Blt(CCanvas*, int32_t x, int32_t y, const Rect* r, const Size* s, Rect* c)
{
    return Log("Blt", x, y, 0, 0, r, s, c);
}
int CRecordingCanvas::DrawMixKeyed(CCanvas*, int32_t x, int32_t y, uint32_t w1, uint32_t w2, const Rect* r,
                                   const Size* s, Rect* c)
{
    return Log("DrawMixKeyed", x, y, w1, w2, r, s, c);
}
int CRecordingCanvas::DrawMix(CCanvas*, int32_t x, int32_t y, uint32_t w1, uint32_t w2, const Rect* r, const Size* s,
                              Rect* c)
{
    return Log("DrawMix", x, y, w1, w2, r, s, c);
}
int CRecordingCanvas::DrawAlphaMix(CCanvas*, int32_t x, int32_t y, uint32_t w1, uint32_t w2, const Rect* r,
                                   const Size* s, Rect* c)
{
    return Log("DrawAlphaMix", x, y, w1, w2, r, s, c);
}
int CRecordingCanvas::DrawAlpha(CCanvas*, int32_t x, int32_t y, const Rect* r, const Size* s, Rect* c)
{
    return Log("DrawAlpha", x, y, 0, 0, r, s, c);
}
int CRecordingCanvas::Mosaic(int32_t blockSize, const Rect* rect)
{
    return Log("Mosaic", 0, 0, 0, 0, rect, nullptr, nullptr, blockSize);
}
int CRecordingCanvas::Invert(const Rect* rect) { return Log("Invert", 0, 0, 0, 0, rect, nullptr, nullptr); }

} // namespace TestSupport
