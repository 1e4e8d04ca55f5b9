#pragma once
#include <string>

namespace TestSupport {

// Writes the duel screen's data set with its default options under `root`, as
// DuelDataWriter(root).WriteAll() does. The files are made once a test program and kept in
// memory: drawing them under the sanitizers cost each test more than the test itself.
// False when a file cannot be written.
bool WriteDuelDataSet(const std::string& root);

} // namespace TestSupport
