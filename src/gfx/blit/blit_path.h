#pragma once
// Which form of the pixel rows the blend members run: blocks of several pixels where this
// build and processor have them, or the one-pixel rules. Every form gives the same bytes; the
// switch lets tests compare them and run every equivalence test under each.
#include <atomic>
#include <cstdint>

namespace BlitPath {

// Ordered from narrowest to widest.
enum class RowForm : int8_t { kOnePixel, kSse2, kAvx2 };

// No form works on blocks narrower than this many pixels.
inline constexpr int32_t kNarrowestBlock = 4;

// The widest form the members may use, for the whole process (kAvx2: no limit). The form
// is chosen again on the next call.
void Limit(RowForm widest);
// Limit(kOnePixel) while true; no limit when switched back.
void ForceScalar(bool force);

namespace Detail {
// The chosen form, or -1 before the first call after start-up or a Limit.
extern std::atomic<int8_t> chosen;
RowForm Choose();
} // namespace Detail

// The form for a call: the widest the build and processor have, within the limit. SSE2 is
// part of every x86-64 build and is taken at a processor level of the MMX kind (every SSE2
// processor reports one); AVX2 where the processor reports it. Chosen once, then one load:
// sprite-sized calls would otherwise spend a good part of their time asking.
[[gnu::always_inline]] inline RowForm Rows()
{
    const int8_t form = Detail::chosen.load(std::memory_order_relaxed);
    return form >= 0 ? static_cast<RowForm>(form) : Detail::Choose();
}

} // namespace BlitPath
