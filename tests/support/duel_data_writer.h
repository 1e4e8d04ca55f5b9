#pragma once
// The duel screen's data set, which the demo-data generator writes too, reached by the tests
// under their own namespace.
#include "screens/duel_data_writer.h"

namespace TestSupport {
using ScreenData::DuelDataOptions;
using ScreenData::DuelDataWriter;
using ScreenData::PicturePixels;
} // namespace TestSupport
