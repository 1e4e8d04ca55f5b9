#pragma once
#include <cstdint>

#include "app/language.h"

namespace TestSupport {

// The current language for the life of a test; the one before is put back afterwards.
class LanguageScope {
public:
    explicit LanguageScope(uint16_t index) : previous_(GetLanguageIndex()) { SetLanguageIndex(index); }
    ~LanguageScope() { SetLanguageIndex(previous_); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    uint16_t previous_;
};

} // namespace TestSupport
