#include "sound/error_trace.h"

namespace SoundErrorTrace {

namespace {
String g_last;
}

void Report(const String& text) { g_last = text; }

const String& Last() { return g_last; }

} // namespace SoundErrorTrace
