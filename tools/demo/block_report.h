// What a user wants to see of a trend block: its geometry, the state of its
// ring, its clock and the newest samples, read straight from the block.
#pragma once
#include <stdint.h>

#include "zelvo.h"

// Channels, cycle, capacity, ring mode and size in one line.
void PrintBlockGeometry(const TrendBlock& block);

// Samples stored, write index, filling or full, and the elapsed time.
void PrintRingState(const TrendBlock& block);

// Start time and the time of the newest sample, as UTC.
void PrintClock(const TrendBlock& block);

// The newest `count` samples of the listed channels, oldest first, read
// through the block's array addresses; gaps show as "gap" and "-".
void PrintNewestSamples(const TrendBlock& block, uint32_t count, const uint32_t* analogChannels,
                        uint32_t analogListed, const uint32_t* digitalChannels, uint32_t digitalListed);
