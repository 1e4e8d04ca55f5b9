#pragma once
// Which form of the pixel rows the blend members run: blocks of several pixels where this
// build and processor have them, or the one-pixel rules. Every form gives the same bytes; the
// switch lets tests compare them and run every equivalence test under each.

namespace BlitPath {

// Ordered from narrowest to widest.
enum class RowForm { kOnePixel, kSse2, kAvx2 };

// The widest form the members may use, for the whole process (kAvx2: no limit).
void Limit(RowForm widest);
// Limit(kOnePixel) while true; no limit when switched back.
void ForceScalar(bool force);

// The form for a call: the widest the build and processor have, within the limit. SSE2 is
// part of every x86-64 build and is taken at a processor level of the MMX kind (every SSE2
// processor reports one); AVX2 where the processor reports it.
RowForm Rows();

} // namespace BlitPath
