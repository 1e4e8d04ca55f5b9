#include "gfx/blit/copy_blitters.h"

// Placeholder bodies while the members are written; every pair reports no member.
namespace CopyBlitters {

int Blt(const PixelView&, PixelFormat, const PixelView&, PixelFormat, const BlitArgs&) {
  return kCopyUnsupported;
}
int BltKeyed(const PixelView&, PixelFormat, const PixelView&, PixelFormat, uint32_t,
             const BlitArgs&) {
  return kCopyUnsupported;
}
int BltClipped(const PixelView&, PixelFormat, const PixelView&, PixelFormat, const BlitSetup&) {
  return kCopyUnsupported;
}
int BltKeyedClipped(const PixelView&, PixelFormat, const PixelView&, PixelFormat, uint32_t,
                    const BlitSetup&) {
  return kCopyUnsupported;
}
int Fill(const PixelView&, PixelFormat, uint32_t, const Rect*) { return kCopyNothingToDo; }
int BltFromImage32(const PixelView&, PixelFormat, const PixelView&, bool, const BlitArgs&) {
  return kCopyNothingToDo;
}
int CopyToImage32(const PixelView&, const PixelView&, PixelFormat, const BlitArgs&) {
  return kCopyNothingToDo;
}

} // namespace CopyBlitters
