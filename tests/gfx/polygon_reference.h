#pragma once
// A slow polygon walk written step by step from the walk's description, in 64-bit
// arithmetic: it lists which source pixel every destination pixel shows. It walks every row
// from the top vertex (also above the clip) so that a clipped start is checked against the
// plain walk. The tests compare the fast walk with it; the benchmark times it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/geometry.h"
#include "gfx/poly/polygon.h"

namespace PolyReference {

struct Mapping {
    int32_t x, y; // destination pixel
    int32_t u, v; // source pixel it shows
    friend bool operator==(const Mapping&, const Mapping&) = default;
};

// Calls visit(mapping) for every destination pixel in drawing order. `clip` is already
// inside the destination; source pixels outside `source` are not listed. Point lists the
// walk does not accept (see the walk's contract) list nothing.
template <class Visit>
void Walk(const std::vector<Point>& sp, const std::vector<Point>& dp, Rect clip, bool exclusive, Rect source,
          Visit&& visit)
{
    const int n = static_cast<int>(dp.size());
    if (n < 3 || clip.IsEmpty())
        return;
    const auto at = [n](int i) { return ((i % n) + n) % n; };
    // 2. top vertex: first least (y, x); bottom vertex: first greatest (y, x).
    int t = 0, b = 0;
    for (int i = 1; i < n; ++i) {
        if (dp[i].y < dp[t].y || (dp[i].y == dp[t].y && dp[i].x < dp[t].x))
            t = i;
        if (dp[i].y > dp[b].y || (dp[i].y == dp[b].y && dp[i].x > dp[b].x))
            b = i;
    }
    if (dp[t].y == dp[b].y)
        return;
    // 3. orientation.
    const Point &T = dp[t], &prev = dp[at(t - 1)], &next = dp[at(t + 1)];
    const int64_t cross = int64_t(next.y - T.y) * (prev.x - T.x) - int64_t(prev.y - T.y) * (next.x - T.x);
    const int leftDir = cross > 0 ? 1 : -1, rightDir = -leftDir;
    // 4. chain ends.
    int rightStart = t, leftEnd = b;
    if (dp[at(t + rightDir)].y == T.y)
        rightStart = at(t + rightDir);
    if (dp[at(b + rightDir)].y == dp[b].y)
        leftEnd = at(b + rightDir);
    // 5. edge lists, one record longer, the last repeated.
    struct Edge {
        int64_t x0, y0, x1, y1, u0, v0, u1, v1;
    };
    bool ok = true;
    const auto chain = [&](int from, int to, int dir) {
        std::vector<Edge> list;
        for (int i = from; i != to; i = at(i + dir)) {
            const int j = at(i + dir);
            if (dp[j].y <= dp[i].y)
                ok = false; // not strictly down: outside the contract
            list.push_back({dp[i].x, dp[i].y, dp[j].x, dp[j].y, sp[i].x, sp[i].y, sp[j].x, sp[j].y});
        }
        if (!list.empty())
            list.push_back(list.back());
        return list;
    };
    const std::vector<Edge> left = chain(t, leftEnd, leftDir), right = chain(rightStart, b, rightDir);
    if (!ok || left.empty() || right.empty())
        return;
    // 6. rows, every one from the top vertex.
    const int64_t one = int64_t(1) << 20, half = 0x80000, s = exclusive ? 1 : 0;
    struct State {
        int cur = -1;
        int64_t x = 0, u = 0, v = 0, dx = 0, du = 0, dv = 0;
    };
    const auto advance = [&](State& st, const std::vector<Edge>& list, int64_t y) {
        if (st.cur + 1 < static_cast<int>(list.size()) && list[st.cur + 1].y0 == y) {
            const Edge& e = list[++st.cur];
            st.x = e.x0 * one + half, st.u = e.u0 * one + half, st.v = e.v0 * one + half;
            st.dx = (e.x1 - e.x0) * one / (e.y1 - e.y0);
            st.du = (e.u1 - e.u0) * one / (e.y1 - e.y0 + s);
            st.dv = (e.v1 - e.v0) * one / (e.y1 - e.y0 + s);
        } else {
            st.x += st.dx, st.u += st.du, st.v += st.dv;
        }
    };
    const auto floorFx = [](int64_t f) { return f >> 20; };
    const auto clearFraction = [](int64_t f) { return f & ~(one - 1); };
    State l, r;
    for (int64_t y = T.y; y <= dp[b].y; ++y) {
        advance(l, left, y);
        advance(r, right, y);
        if (y < clip.top || y >= clip.bottom)
            continue;
        // 7. span steps.
        const int64_t xl = floorFx(l.x), xr = floorFx(r.x);
        int64_t du = 0, dv = 0;
        if (xl != xr) {
            if (xr - xl + s == 0)
                continue;
            du = (clearFraction(r.u) - clearFraction(l.u)) / (xr - xl + s);
            dv = (clearFraction(r.v) - clearFraction(l.v)) / (xr - xl + s);
        }
        // 8. horizontal clip.
        const int64_t cl = int64_t(clip.left) * one + half, cr = int64_t(clip.right) * one - half;
        if (l.x > cr || r.x < cl)
            continue;
        int64_t start = xl, U = 0, V = 0;
        if (l.x < cl) {
            start = clip.left;
            const int64_t k = (cl - l.x) >> 20;
            U = k * du, V = k * dv;
        }
        const int64_t end = r.x <= cr ? xr : clip.right - 1;
        // 9. pixels.
        for (int64_t c = start; c <= end; ++c, U += du, V += dv) {
            const int64_t u = floorFx(l.u) + floorFx(U), v = floorFx(l.v) + floorFx(V);
            if (u >= source.left && u < source.right && v >= source.top && v < source.bottom)
                visit(Mapping{int32_t(c), int32_t(y), int32_t(u), int32_t(v)});
        }
    }
}

inline std::vector<Mapping> List(const std::vector<Point>& sp, const std::vector<Point>& dp, Rect clip, bool exclusive,
                                 Rect source)
{
    std::vector<Mapping> out;
    Walk(sp, dp, clip, exclusive, source, [&](const Mapping& m) { out.push_back(m); });
    return out;
}

} // namespace PolyReference
