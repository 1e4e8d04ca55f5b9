#include "platform/code_page.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

const char* IconvName(int codePage)
{
    switch (codePage) {
    case Platform::kCodePageWestern: return "CP1252";
    case Platform::kCodePageJapanese: return "CP932";
    default: return nullptr;
    }
}

// One conversion descriptor for the length of a call; iconv keeps shift state in it.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of in as it can, appending to out. Stops at the first sequence that
    // cannot be converted; returns the errno of that stop (0 when everything converted).
    int Run(std::string_view& in, std::string& out)
    {
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[256];
        int error = 0;
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                error = errno;
                break;
            }
        }
        in = std::string_view(src, srcLeft);
        return error;
    }

private:
    iconv_t cd_;
};

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

} // namespace

namespace Platform {

bool CodePageToUtf8(std::string_view text, int codePage, std::string& out)
{
    out.clear();
    const char* name = IconvName(codePage);
    if (!name)
        return false;
    Converter conv("UTF-8", name);
    if (!conv.Ok())
        return false;
    while (!text.empty()) {
        if (conv.Run(text, out) == 0)
            break;
        // An undefined byte (or a lead byte cut short): mark it and go on after it.
        out += kReplacementUtf8;
        text.remove_prefix(1);
    }
    return true;
}

bool Utf8ToCodePage(std::string_view utf8, int codePage, std::string& out)
{
    out.clear();
    const char* name = IconvName(codePage);
    if (!name)
        return false;
    Converter conv(name, "UTF-8");
    return conv.Ok() && conv.Run(utf8, out) == 0;
}

int EncodeCodePoint(uint32_t codePoint, int codePage, char* out, int capacity)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    char utf8[4];
    int n = 0;
    if (codePoint < 0x80) {
        utf8[n++] = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        utf8[n++] = static_cast<char>(0xC0 | (codePoint >> 6));
        utf8[n++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        utf8[n++] = static_cast<char>(0xE0 | (codePoint >> 12));
        utf8[n++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8[n++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        utf8[n++] = static_cast<char>(0xF0 | (codePoint >> 18));
        utf8[n++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        utf8[n++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8[n++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    std::string encoded;
    if (!Utf8ToCodePage(std::string_view(utf8, static_cast<size_t>(n)), codePage, encoded))
        return 0;
    if (encoded.empty() || static_cast<int>(encoded.size()) > capacity)
        return 0;
    for (size_t i = 0; i < encoded.size(); ++i)
        out[i] = encoded[i];
    return static_cast<int>(encoded.size());
}

} // namespace Platform

namespace Platform {

bool IsLeadByte(uint8_t byte, int codePage)
{
    return codePage == kCodePageJapanese && ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC));
}

namespace {

// Drawing converts every line it draws, so its converters stay open for the thread's life.
class Utf16Converters {
public:
    ~Utf16Converters()
    {
        for (iconv_t& cd : cds_)
            if (cd != kClosed)
                iconv_close(cd);
    }
    iconv_t Get(int codePage)
    {
        const int slot = codePage == kCodePageJapanese ? 1 : 0;
        if (cds_[slot] == kClosed)
            cds_[slot] = iconv_open("UTF-16LE", IconvName(codePage));
        return cds_[slot];
    }

private:
    static inline const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);
    iconv_t cds_[2] = {kClosed, kClosed};
};

} // namespace

int CodePageToUtf16(std::string_view text, int codePage, char16_t* out, int capacity)
{
    if (!IconvName(codePage) || capacity <= 0)
        return 0;
    static thread_local Utf16Converters converters;
    iconv_t cd = converters.Get(codePage);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(text.data());
    size_t srcLeft = text.size();
    char* dst = reinterpret_cast<char*>(out);
    size_t dstLeft = static_cast<size_t>(capacity) * 2;
    while (srcLeft > 0 && dstLeft >= 2) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            break;
        // Full output, a cut-short sequence or a byte 932 leaves undefined end the line; 1252
        // has five undefined bytes of its own, marked and passed over.
        if (errno != EILSEQ || codePage != kCodePageWestern)
            break;
        const char16_t replacement = 0xFFFD;
        std::memcpy(dst, &replacement, 2);
        dst += 2;
        dstLeft -= 2;
        ++src;
        --srcLeft;
    }
    return static_cast<int>((dst - reinterpret_cast<char*>(out)) / 2);
}

} // namespace Platform
