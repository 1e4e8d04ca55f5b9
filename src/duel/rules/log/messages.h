#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

using String = std::string;

// A message argument: a dialog text id of the language data, or a text of its own.
class Message {
public:
    Message(uint32_t id) : id_(id) {}
    Message(int id) : id_(static_cast<uint32_t>(id)) {}
    Message(const char* text) : text_(text ? text : "") {}
    Message(const String& text) : text_(text.c_str()) {}
    const char* Text() const;

private:
    uint32_t id_ = 0;
    const char* text_ = nullptr;
};

// The formatters write into buffer, never more than capacity bytes including the
// terminating zero, and return 0, or 2 when the text was cut to fit.
int CopyMessage(char* buffer, size_t capacity, Message message);
int AppendMessage(char* buffer, size_t capacity, Message message);
int AppendDecimal(char* buffer, size_t capacity, int n);
int AppendNumber(char* buffer, size_t capacity, int n);
// The message up to its first "%s", the argument's text, then the rest of the message.
int FormatMessageString(char* buffer, size_t capacity, Message message, Message argument);
// The message with its first "%d" replaced by the decimal digits of n.
int FormatMessageNumber(char* buffer, size_t capacity, Message message, int n);

// The text of a popup: a leading "@0" removed, "@" and a digit replaced by the colour markup,
// line feeds by "<BR>" (in the Japanese interface not the trail byte of a double-byte character).
String BuildPopupText(Message message);
