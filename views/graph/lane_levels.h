// A digital channel's ring read a pixel column at a time: whether the lane
// changes level within a run of samples, and its level after them. A sample's
// level is on for the value 1; a gap shows the value before it, and a gap in
// the ring's first slot the value of its last slot (see DigitalValueAt).
#pragma once
#include <stdint.h>

class LaneLevels {
public:
    // data holds capacity slots (capacity > 0).
    LaneLevels(const uint8_t* data, uint32_t capacity);
    // Whether any of the count samples from slot on (wrapping at the ring's
    // end) lies at another level than `on`, the level before them.
    bool Leaves(int32_t slot, uint32_t count, bool on) const;
    // The level after those samples, `on` before them.
    bool After(int32_t slot, uint32_t count, bool on) const;
    // How often the level changes over those samples, counted up to `most`.
    int Changes(int32_t slot, uint32_t count, bool on, int most) const;
    uint32_t Capacity() const { return capacity_; }

private:
    // The value a slot sets the level to: its sample, for a gap in slot 0
    // first_, and -1 for any other gap (the level before it holds).
    int32_t Value(int32_t slot) const;

    const uint8_t* data_;
    uint32_t capacity_;
    uint8_t first_;  // the value slot 0 shows
};
