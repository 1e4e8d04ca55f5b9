#pragma once
#include <cstdint>

#include "screens/duel/arrival_effects.h"

// A card destroyed: five flares drift outward while the card shatters. It stops holding the
// presentation up long before it stops drawing.
class CBreakEffect : public CDuelEffect {
public:
    CBreakEffect(int32_t card, uint16_t location);
    bool IsEnabled() const override { return enabled && phase < 64; }
    void Update() override;
    void Draw(CCanvas* canvas) override;

    CCardPictureCache cardPicture;
};

// A card destroyed in battle: two flashes, then the explosion frames. Its Draw ends it.
class CExplosionEffect : public CDuelEffect {
public:
    CExplosionEffect(int32_t card, uint16_t location);
    void Update() override;
    void Draw(CCanvas* canvas) override;
};

// The mark of a negated card: six frames shown twice each, run twice, on the zone's point as
// it is at each frame.
class CChainDisableEffect : public CDuelEffect {
public:
    explicit CChainDisableEffect(uint16_t location);
    void Update() override;
    void Draw(CCanvas* canvas) override;
};

// A card rising from one place and flying to another. Its Draw ends it.
class CCardFlightEffect : public CDuelEffect {
public:
    CCardFlightEffect(int32_t card, uint16_t destination, uint16_t source);
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t card;
    uint16_t destination;
    uint16_t source;
    CardFaceListsRef faces;
};

// A side's deck brought to the middle, shuffled and put back.
class CDeckShuffleEffect : public CDuelEffect {
public:
    explicit CDeckShuffleEffect(int side);
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t side;
};

// A card put on a banished pile: it bursts away in a flash and a wave. Never holds the
// presentation up; its Draw steps and ends it.
class CExclusionEffect : public CDuelEffect {
public:
    CExclusionEffect(int32_t card, uint16_t location);
    bool IsEnabled() const override { return false; }
    void Draw(CCanvas* canvas) override;

    int32_t card;
    uint8_t miniHeld = 0; // the card's mini picture is held until the effect ends
    CardFaceListsRef faces;
};
