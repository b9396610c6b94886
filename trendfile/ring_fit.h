// After the rows of a trend file are read into slots 0 .. rows - 1.
#pragma once
#include <stdint.h>

#include "store/trend_memory.h"

// Makes the ring exactly rows long, with its next write at slot 0, and sets
// the block's clock from the rows' recorded times. The channel arrays move
// together so that the block is laid out for its new capacity, for every
// later reader of the block (copies included). Without rows the ring keeps
// its capacity and stays empty.
void FitRingToRows(CTrendMemory& store, TrendBlock* block, uint32_t rows);
