#pragma once
#include <cstdint>

// The game's LAN link: the game root owns one for the whole run. Nothing here connects yet;
// the link only knows whether it was started by hosting.
class CLanLink {
public:
    CLanLink() = default;
    // Closes any open connection.
    ~CLanLink();
    CLanLink(const CLanLink&) = delete;
    CLanLink& operator=(const CLanLink&) = delete;

    // 1 when the link was started by hosting, 0 after joining or without a link.
    int IsHost() const { return host_; }
    bool IsOpen() const { return open_ != 0; }

private:
    uint8_t host_ = 0;
    uint8_t open_ = 0;
};
