// How every reader sets the store up for the trend it reads and hands the
// filled trend over.
#pragma once
#include "store/trend_memory.h"

// What a file tells of its trend.
struct ImportedTrend {
    uint32_t cycleMs;
    int32_t capacity;
    int32_t analogCount;
    int32_t digitalCount;
    BOOL absTime;
    ZelvoDataSource source;
    BOOL changeTime = 0;
    int32_t scaleLeft = -1;
    int32_t scaleRight = 0;
    BlockData data = BlockData::kZeroed;  // the reader writes every sample slot when not zeroed
};

// Gives the store the trend's settings, its cycle list the trend's cycle
// alone, and starts a block for it; null when no block can be made.
TrendBlock* StartImportedTrend(CTrendMemory& store, const ImportedTrend& trend);

// The filled trend is shown as it stands: frozen, with no pause snapshot.
void FreezeImportedTrend(CTrendMemory& store);
