#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace TestSupport {

// The default generation (no options), a folder of the process's own. Under CTest its files
// are copied from the folder the e2e_demo_data test wrote once a run, named by VARKEL_DEMO_DATA
// (the files the generator wrote, not what a game left there since); run by hand, the first call
// generates it. A test that changes a folder works on a copy of it.
const std::string& DemoFolder();

// A copy of the default generation at `to`, for a test that changes or replaces it.
void CopyDemoFolder(const std::string& to);

// Calls `visit` with each card index of the default generation's database, from 1 up to the
// generator's record count, while the rules' own loader holds that database and the folder is the
// game's base folder; both are put back afterwards.
void ForEachDemoCard(const std::function<void(uint32_t index)>& visit);

} // namespace TestSupport
