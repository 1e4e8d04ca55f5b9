#pragma once
// The project's one writer of this format, reached by the tests under their own namespace.
#include "writers/text_files.h"

namespace TestSupport {
using namespace Writers;
} // namespace TestSupport
