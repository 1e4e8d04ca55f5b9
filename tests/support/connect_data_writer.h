#pragma once
#include <cstdint>
#include <string>

// "lan_duel/connect.txt" below root + "/data/J/": 15 entries, each a one-colour picture in a
// one-pixel black frame (entry i's colour is ConnectColour(i)), placed by its level as
// x * 1000 + y where the screen reads a place.
namespace TestSupport {

struct ConnectPlace {
    int32_t x, y, w, h;
};

inline constexpr int32_t kConnectEntries = 15;
// Where each entry stands and how large its picture is; entries 1, 7 and 11 give the panel's
// three heights, entry 5 the name box's size.
inline constexpr ConnectPlace kConnectLayout[kConnectEntries] = {
    {0, 0, 800, 600},     // 0 background
    {200, 300, 400, 300}, // 1 panel
    {0, 0, 8, 8},         // 2 unused
    {10, 10, 100, 20},    // 3 name hint
    {100, 50, 8, 8},      // 4 name box
    {200, 30, 8, 8},      // 5 name box size
    {320, 40, 80, 149},   // 6 confirm button
    {0, 200, 8, 8},       // 7 panel at the choice
    {10, 10, 120, 20},    // 8 choice hint
    {200, 500, 100, 40},  // 9 host button
    {400, 500, 100, 40},  // 10 join button
    {0, 100, 8, 8},       // 11 panel at the session
    {300, 450, 50, 50},   // 12 waiting
    {300, 450, 60, 20},   // 13 no host
    {100, 250, 300, 24},  // 14 host list
};

constexpr uint32_t ConnectColour(int32_t entry) { return static_cast<uint32_t>(entry + 1) << 18 | 0x002020; }

void WriteConnectData(const std::string& root);

} // namespace TestSupport
