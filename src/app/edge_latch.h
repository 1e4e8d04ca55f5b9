#pragma once
#include <cstdint>

// A key or button as the frames see it. The device is sampled once per frame, but a hand can
// press and release faster than that: every press between two samples shows as one sample
// with the key down, and a release between two samples of a held key as one sample with it
// up, so that no edge is lost. Presses owed for later samples come out one a sample.
class CEdgeLatch {
public:
    // held: the key now; presses: the running count of its presses, wrapping. What this
    // sample reports.
    bool Sample(bool held, uint8_t presses);
    // Counts from here on: earlier presses are not owed, nothing is reported held.
    void Seed(uint8_t presses);
    // The presses of a burst still owed to later samples are dropped: they came with the one
    // already reported (a double click), for whatever that one reached.
    void DropOwed() { owed_ = 0; }
    bool Reported() const { return reported_ != 0; }

private:
    uint8_t reported_ = 0;
    uint8_t seen_ = 0;
    uint8_t owed_ = 0;
};
