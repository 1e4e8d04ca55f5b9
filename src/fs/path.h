#pragma once
#include <cstdint>
#include <string>

using String = std::string;

// Logical paths use '\' between levels and ignore letter case; they become native paths only
// at the platform boundary (PathToNative).

// Which code page names are written in, for finding separators: 932 (Shift-JIS, whose trail
// bytes may equal '\') or 0 for none. Linux names are UTF-8, whose continuation bytes never
// equal a separator, so the default is none.
void PathSetCodePage(unsigned codePage);
unsigned PathGetCodePage();
bool PathIsLeadByte(uint8_t byte);

namespace BaseDir {
// The folder relative names are made absolute against, ending with a separator; taken from
// the current folder the first time it is needed unless set before.
String Get();
void Set(const String& path);
void SetFromCurrentDirectory();
} // namespace BaseDir

String PathMakeAbsolute(const String& name);
// Strips the last component, keeping the separator before it; 1 when nothing can be stripped.
int PathRemoveLastComponent(String& path);
String PathGetFileName(const String& path);
String PathGetExtension(const String& path);
void PathMakeLower(String& path);
// The native form of a logical path ('\' becomes '/').
String PathToNative(const String& path);
// A new empty file in the system's temporary folder, named "VNE..."; its native path in out.
// 0, or 2 when it cannot be made.
int MakeTempFileName(String& out);
