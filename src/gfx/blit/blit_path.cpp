#include "gfx/blit/blit_path.h"

#include "gfx/blit/blend_rows.h"
#include "gfx/cpu_level.h"

namespace BlitPath {

namespace {
std::atomic<RowForm> limit{RowForm::kAvx2};

#if defined(__SSE2__)
// The processor's own features do not change while the program runs.
const bool machineHasAvx2 = BlendRows::kAvx2Built && Platform::QueryCpuFeatures().avx2;
#endif
} // namespace

namespace Detail {

std::atomic<int8_t> chosen{-1};

RowForm Choose()
{
    RowForm form = RowForm::kOnePixel;
#if defined(__SSE2__)
    const RowForm widest = limit.load(std::memory_order_relaxed);
    if (widest != RowForm::kOnePixel && DetectCpuLevel() >= kCpuMmx)
        form = machineHasAvx2 ? widest : RowForm::kSse2;
#endif
    chosen.store(static_cast<int8_t>(form), std::memory_order_relaxed);
    return form;
}

} // namespace Detail

void Limit(RowForm widest)
{
    limit.store(widest, std::memory_order_relaxed);
    Detail::chosen.store(-1, std::memory_order_relaxed);
}
void ForceScalar(bool force) { Limit(force ? RowForm::kOnePixel : RowForm::kAvx2); }

} // namespace BlitPath
