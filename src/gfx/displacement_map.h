#pragma once
#include <cstdint>
#include <vector>

// The per-pixel offsets of Displace: one (dx, dy) pair per column of every row. The map
// knows its size, so a position it has no entry for reads as no offset.
class DisplacementMap {
public:
    struct Offset {
        int32_t dx = 0;
        int32_t dy = 0;
    };

    DisplacementMap() = default;
    DisplacementMap(int32_t width, int32_t height) { Resize(width, height); }

    void Resize(int32_t width, int32_t height)
    {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        offsets_.assign(size_t(width_) * size_t(height_), Offset{});
        rows_.resize(size_t(height_));
        for (int32_t y = 0; y < height_; ++y)
            rows_[size_t(y)] = offsets_.data() + size_t(y) * size_t(width_);
    }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Offset* const* Rows() const { return rows_.data(); }
    Offset At(int32_t column, int32_t row) const
    {
        if (column < 0 || row < 0 || column >= width_ || row >= height_)
            return {};
        return rows_[size_t(row)][column];
    }
    void Set(int32_t column, int32_t row, Offset offset)
    {
        if (column >= 0 && row >= 0 && column < width_ && row < height_)
            rows_[size_t(row)][column] = offset;
    }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Offset> offsets_;
    std::vector<Offset*> rows_;
};
