#pragma once
#include "fs/path.h"
#include <cstdint>
#include <string>

// Memory pseudo-files: a name "!<address>,<size>" (both hexadecimal) opens a block already in
// memory. Only blocks the program published here can be opened that way, so a name read
// from a data file can never make a stream read arbitrary memory.
namespace MemoryFile {

// Makes the block openable and returns its name. The block must stay alive and unchanged
// until it is withdrawn.
String Publish(const void* data, uint32_t size);
void Withdraw(const void* data);

// The block a name denotes: 0 found (a published block or a range inside one), 1 not
// published, 6 the name is not of the form "!%x,%x".
int Resolve(const String& name, const uint8_t*& data, uint32_t& size);

} // namespace MemoryFile
