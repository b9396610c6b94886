#include "trendfile/ring_fit.h"

#include <string.h>

#include "trendblock/block_table.h"

namespace {

// Slots 0 .. rows - 1 of every array, from the layout for capacity `from` to that for `rows`.
// Each array moves to a lower address that ends before the next one's old start.
void MoveArrays(TrendBlock* block, uint32_t from, uint32_t rows) {
    char* base = reinterpret_cast<char*>(block);
    const uint32_t nA = block->AnalogCount, nD = block->DigitalCount;
    for (uint32_t i = 0; i < nA; ++i)
        memmove(base + AnalogArrayOffset(rows, i), base + AnalogArrayOffset(from, i), 4u * rows);
    for (uint32_t j = 0; j < nD; ++j)
        memmove(base + DigitalArrayOffset(rows, nA, j), base + DigitalArrayOffset(from, nA, j), rows);
    memmove(base + TimeArrayOffset(rows, nA, nD), base + TimeArrayOffset(from, nA, nD), 4u * rows);
}

float SecondsOf(uint32_t cycleMs, uint32_t samples) {
    return static_cast<float>(static_cast<uint64_t>(cycleMs) * samples / 1000.0);
}

}  // namespace

void FitRingToRows(CTrendMemory& store, TrendBlock* block, uint32_t rows) {
    const uint32_t from = LayoutCapacity(block);
    if (rows > from) rows = from;
    block->WriteIndex = 0;
    block->SampleCount = rows;
    block->UndrawnCount = rows;
    if (rows == 0) {
        // An empty trend, as a new block of this geometry.
        block->ElapsedSec = 0;
        block->ElapsedMs = 0;
        block->TimeSpan = SecondsOf(block->CycleMs, block->Capacity);
        return;
    }
    if (rows < from) {
        MoveArrays(block, from, rows);
        block->Capacity = static_cast<uint16_t>(rows);
        LayOutDataArrays(block);
        store.BindArrays();
    }
    // The newest row ends the time window; the window covers the rows.
    const uint32_t first = store.m_pTimeData[0], last = store.m_pTimeData[rows - 1];
    block->ElapsedSec = last;
    block->ElapsedMs = 0;
    const float spread = last > first ? static_cast<float>(last - first) : 0.0f;
    const float cycles = SecondsOf(block->CycleMs, rows);
    block->TimeSpan = spread > cycles ? spread : cycles;
}
