#pragma once
// The project's one writer of this format, reached by the tests under their own namespace.
#include "writers/pack_writer.h"

namespace TestSupport {
using namespace Writers;
} // namespace TestSupport
