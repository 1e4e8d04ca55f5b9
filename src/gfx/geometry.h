#pragma once
#include <cstdint>

// The rectangle and size of every raster operation (left, top, right, bottom; width, height).

// A rectangle with exclusive right and bottom edges.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return left >= right || top >= bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Left and top take the larger value, right and bottom the smaller; the result is not
// normalised, so a rectangle outside `limit` comes back empty.
[[gnu::always_inline]] inline Rect Intersect(const Rect& a, const Rect& limit)
{
    return {a.left > limit.left ? a.left : limit.left, a.top > limit.top ? a.top : limit.top,
            a.right < limit.right ? a.right : limit.right, a.bottom < limit.bottom ? a.bottom : limit.bottom};
}
