#pragma once
#include <string>

namespace TestSupport {

// The default generation (no options), written once for every test that only reads it. Under
// CTest it is the folder the e2e_demo_data test wrote, named by VARKEL_DEMO_DATA; run by hand,
// the first call writes it for the process. A test that changes a folder works on a copy.
const std::string& DemoFolder();

// A copy of the default generation at `to`, for a test that changes or replaces it.
void CopyDemoFolder(const std::string& to);

} // namespace TestSupport
