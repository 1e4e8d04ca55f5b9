// Any bytes as a settings file: a text that parses must write back to a text that parses
// to the same settings.
#include "platform/registry_text.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Platform::RegistryText;
    Settings settings;
    if (!Parse(std::string(reinterpret_cast<const char*>(data), size), settings))
        return 0;
    Settings again;
    if (!Parse(Format(settings), again) || !(again == settings))
        std::abort();
    return 0;
}
