#include "gfx/dirty_rects.h"

#include <algorithm>

namespace {

int64_t Area(const Rect& r) { return int64_t(r.right - r.left) * int64_t(r.bottom - r.top); }

Rect Union(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace

void DirtyRectList::Grow(size_t entries)
{
    // Growing keeps the rectangles already held: the count still refers to them.
    if (rects_.size() < entries) {
        rects_.resize(entries);
        areas_.resize(entries);
    }
}

void DirtyRectList::Store(size_t index, const Rect& rect)
{
    rects_[index] = rect;
    areas_[index] = Area(rect);
}

void DirtyRectList::Reserve(int32_t limit)
{
    if (limit < 0)
        limit = 0;
    Grow(size_t(limit) + 1);
    capacity_ = limit;
}

void DirtyRectList::AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t limit)
{
    if (limit < 1)
        limit = 1;
    if (capacity_ < limit)
        Reserve(limit);
    Grow(size_t(count_) + 1);
    Store(size_t(count_), {left, top, right, bottom});
    if (count_ < limit) {
        ++count_;
        return;
    }
    // count_ + 1 rectangles are stored: merge the pair that wastes least (the first such).
    const size_t stored = size_t(count_) + 1;
    size_t bestI = 0, bestJ = 1;
    int64_t bestWaste = 0;
    bool found = false;
    for (size_t i = 0; i < stored; ++i)
        for (size_t j = i + 1; j < stored; ++j) {
            const int64_t waste = Area(Union(rects_[i], rects_[j])) - areas_[i] - areas_[j];
            if (!found || waste < bestWaste) {
                found = true;
                bestWaste = waste;
                bestI = i;
                bestJ = j;
            }
        }
    Store(bestI, Union(rects_[bestI], rects_[bestJ]));
    const size_t last = stored - 1;
    rects_[bestJ] = rects_[last];
    areas_[bestJ] = areas_[last];
}

void DirtyRectList::AddExcluded(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    excluded_.push_back({left, top, right, bottom});
}

void DirtyRectList::Finish()
{
    for (int32_t i = 0; i < count_ - 1; ++i) {
        int32_t j = i + 1;
        while (j < count_) {
            const Rect u = Union(rects_[size_t(i)], rects_[size_t(j)]);
            if (Area(u) <= areas_[size_t(i)] + areas_[size_t(j)]) {
                Store(size_t(i), u);
                rects_[size_t(j)] = rects_[size_t(count_ - 1)];
                areas_[size_t(j)] = areas_[size_t(count_ - 1)];
                --count_;
            } else {
                ++j;
            }
        }
    }
    if (excluded_.empty())
        return;
    std::vector<Rect> pieces(rects_.begin(), rects_.begin() + count_);
    for (const Rect& e : excluded_) {
        std::vector<Rect> next;
        for (const Rect& r : pieces) {
            if (r.top >= e.bottom || r.bottom < e.top || r.left >= e.right || r.right < e.left) {
                next.push_back(r);
                continue;
            }
            const int32_t sharedTop = std::max(r.top, e.top);
            const int32_t sharedBottom = std::min(r.bottom, e.bottom);
            const Rect parts[4] = {
                {r.left, r.top, r.right, std::min(e.top, r.bottom)},
                {r.left, sharedTop, std::min(e.left, r.right), sharedBottom},
                {std::max(e.right, r.left), sharedTop, r.right, sharedBottom},
                {r.left, std::max(e.bottom, r.top), r.right, r.bottom},
            };
            const bool wanted[4] = {r.top < e.top, true, true, e.bottom < r.bottom};
            for (int k = 0; k < 4; ++k)
                if (wanted[k] && !parts[k].IsEmpty())
                    next.push_back(parts[k]);
        }
        pieces = std::move(next);
    }
    excluded_.clear();
    count_ = 0;
    Grow(pieces.size() + 1);
    const int32_t limit = int32_t(pieces.size());
    for (const Rect& piece : pieces)
        AddRect(piece.left, piece.top, piece.right, piece.bottom, limit);
}

void DirtyRectList::Clear()
{
    count_ = 0;
    excluded_.clear();
}
