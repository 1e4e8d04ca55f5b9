#pragma once
#include "fs/path.h"

// Where sound load failures are reported. Nobody reads them; they are dropped here, so a
// missing sound never stops the game.
namespace SoundErrorTrace {

// The text ending every load-failure report.
inline constexpr const char* kReadErrorText = "のファイル読み込み時のエラー";

void Report(const String& text);
// The last text reported, for tests of the composed messages.
const String& Last();

} // namespace SoundErrorTrace
