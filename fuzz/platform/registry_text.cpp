// Any bytes as a settings file: a text that parses must write back to a text that parses to
// the same settings, and whatever a damaged text salvages must write back to a whole one.
#include "platform/registry_text.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Platform::RegistryText;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Settings settings, again;
    if (Parse(text, settings) && (!Parse(Format(settings), again) || !(again == settings)))
        std::abort();
    Salvage(text, settings);
    if (!Parse(Format(settings), again) || !(again == settings))
        std::abort();
    return 0;
}
