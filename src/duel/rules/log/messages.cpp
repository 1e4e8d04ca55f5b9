#include "duel/rules/log/messages.h"

#include <cstring>
#include <vector>

#include "duel/rules/state/card_db.h"

namespace {

constexpr const char* kPopupColourTags[10] = {
    "</FONT>",
    "<FONT color=\"#ffffff\">",
    "<FONT color=\"#8cffd8\">",
    "<FONT color=\"#fa8fe2\">",
    "<FONT color=\"#ff00ff\">",
    "<FONT color=\"#00ff00\">",
    "<FONT color=\"#ffff00\">",
    "<FONT color=\"#3560dc\">",
    "<FONT color=\"#000000\">",
    "<FONT color=\"#808080\">",
};

// Appends n bytes of text after the string already in buffer, cutting at the capacity.
int AppendBytes(char* buffer, size_t capacity, const char* text, size_t n)
{
    if (capacity == 0)
        return 2;
    size_t used = strnlen(buffer, capacity - 1);
    size_t room = capacity - 1 - used;
    size_t take = n < room ? n : room;
    std::memcpy(buffer + used, text, take);
    buffer[used + take] = 0;
    return take == n ? 0 : 2;
}

int AppendText(char* buffer, size_t capacity, const char* text)
{
    return AppendBytes(buffer, capacity, text, std::strlen(text));
}

int Worst(int a, int b) { return a > b ? a : b; }

// The message split at its first placeholder, with the inserted text between the parts.
int FormatWithPlaceholder(char* buffer, size_t capacity, Message message, const char* placeholder, const char* insert)
{
    if (capacity > 0)
        buffer[0] = 0;
    const char* text = message.Text();
    const char* at = std::strstr(text, placeholder);
    if (!at)
        return AppendText(buffer, capacity, text);
    int r = AppendBytes(buffer, capacity, text, static_cast<size_t>(at - text));
    r = Worst(r, AppendText(buffer, capacity, insert));
    return Worst(r, AppendText(buffer, capacity, at + std::strlen(placeholder)));
}

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

} // namespace

const char* Message::Text() const { return text_ ? text_ : DialogText(id_); }

int CopyMessage(char* buffer, size_t capacity, Message message)
{
    if (capacity > 0)
        buffer[0] = 0;
    return AppendMessage(buffer, capacity, message);
}

int AppendMessage(char* buffer, size_t capacity, Message message)
{
    return AppendText(buffer, capacity, message.Text());
}

int AppendDecimal(char* buffer, size_t capacity, int n)
{
    char digits[16];
    int len = 0;
    uint32_t v = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    do {
        digits[len++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (n < 0)
        digits[len++] = '-';
    char text[16];
    for (int i = 0; i < len; ++i)
        text[i] = digits[len - 1 - i];
    return AppendBytes(buffer, capacity, text, static_cast<size_t>(len));
}

// The Japanese interface uses this one; it writes the same digits.
int AppendNumber(char* buffer, size_t capacity, int n) { return AppendDecimal(buffer, capacity, n); }

int FormatMessageString(char* buffer, size_t capacity, Message message, Message argument)
{
    return FormatWithPlaceholder(buffer, capacity, message, "%s", argument.Text());
}

int FormatMessageNumber(char* buffer, size_t capacity, Message message, int n)
{
    char digits[16] = {};
    if (CardDb::Language() == 0)
        AppendNumber(digits, sizeof(digits), n);
    else
        AppendDecimal(digits, sizeof(digits), n);
    return FormatWithPlaceholder(buffer, capacity, message, "%d", digits);
}

String BuildPopupText(Message message)
{
    String s = message.Text();
    if (s.compare(0, 2, "@0") == 0)
        s.erase(0, 2);
    for (size_t i = s.size() >= 2 ? s.size() - 1 : 0; i-- > 0;)
        if (s[i] == '@' && s[i + 1] >= '0' && s[i + 1] <= '9')
            s.replace(i, 2, kPopupColourTags[s[i + 1] - '0']);
    // In code page 932 a byte after a lead byte belongs to that character.
    std::vector<bool> trail(s.size(), false);
    if (CardDb::Language() == 0)
        for (size_t i = 0; i + 1 < s.size(); ++i)
            if (IsShiftJisLead(static_cast<unsigned char>(s[i])))
                trail[++i] = true;
    for (size_t i = s.size(); i-- > 0;)
        if (s[i] == '\n' && !trail[i])
            s.replace(i, 1, "<BR>");
    return s;
}
