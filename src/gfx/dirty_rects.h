#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/geometry.h"

// The rectangles of the screen that must be copied to the display, kept few by merging,
// with areas cut out that must not be drawn over (the program's own dialogs).
class DirtyRectList {
public:
    // Room for limit + 1 rectangles.
    void Reserve(int32_t limit);
    // Adds a rectangle; with `limit` already held, the pair whose union wastes least is
    // merged so that at most `limit` remain.
    void AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t limit);
    void AddExcluded(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Merges what merges without waste, then cuts out the excluded areas.
    void Finish();
    void Clear();

    int32_t Count() const { return count_; }
    const Rect& At(int32_t i) const { return rects_[size_t(i)]; }
    int64_t AreaAt(int32_t i) const { return areas_[size_t(i)]; }
    size_t ExcludedCount() const { return excluded_.size(); }

private:
    void Grow(size_t entries);
    void Store(size_t index, const Rect& rect);

    std::vector<Rect> rects_;
    std::vector<int64_t> areas_;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    std::vector<Rect> excluded_;
};
