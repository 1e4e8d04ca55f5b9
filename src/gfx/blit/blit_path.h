#pragma once
// Which form of the pixel rows the blend members run: rows of several pixels at a time where
// this build and processor have them, or the one-pixel rules. Both give the same bytes; the
// switch lets tests compare them and run every equivalence test under both.

namespace BlitPath {

// true: the one-pixel rules only, for the whole process, until switched back.
void ForceScalar(bool force);
// Several-pixel rows: built for this machine (SSE2), a processor level of the MMX kind
// (every SSE2 processor reports one) and not forced off.
bool VectorRows();

} // namespace BlitPath
