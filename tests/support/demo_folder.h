#pragma once
#include <string>

namespace TestSupport {

// The default generation (no options), a folder of the process's own. Under CTest its files
// are copied from the folder the e2e_demo_data test wrote once a run, named by VARKEL_DEMO_DATA
// (the files the generator wrote, not what a game left there since); run by hand, the first call
// generates it. A test that changes a folder works on a copy of it.
const std::string& DemoFolder();

// A copy of the default generation at `to`, for a test that changes or replaces it.
void CopyDemoFolder(const std::string& to);

} // namespace TestSupport
