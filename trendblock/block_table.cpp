// The block table and the functions that add, find and remove its entries.
#include "trendblock/block_table.h"

#include <string.h>

#include "classlib/seams.h"

TrendBlockEntry g_TrendBlockTable[ZELVO_MAX_BLOCKS];
int16_t g_TrendBlockCount = 0;

TrendBlockEntry* FindTrendEntry(uint32_t handle) {
    for (int i = 0; i < g_TrendBlockCount; ++i) {
        if (g_TrendBlockTable[i].handle == handle) return &g_TrendBlockTable[i];
    }
    return nullptr;
}

TrendBlock* FindTrendBlock(uint32_t handle) {
    const TrendBlockEntry* entry = FindTrendEntry(handle);
    return entry ? entry->block : nullptr;
}

extern "C" {

uint32_t KX_API ZelvoAlloc(uint32_t /*reserved*/, uint32_t size) {
    if (g_TrendBlockCount >= ZELVO_MAX_BLOCKS) {
        kx::ShowMessageBox(nullptr, "Kein Speicher mehr frei.", "ZelvoAlloc", MB_ICONINFORMATION | MB_OK);
        return 0;
    }
    // A block always carries its header; a smaller one would be written past its end.
    if (size < ZELVO_HEADER_SIZE) return 0;

    HANDLE heap = HeapCreate(0, size, 0);
    if (!heap) return 0;
    auto* block = static_cast<TrendBlock*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, size));
    if (!block) {
        HeapDestroy(heap);
        return 0;
    }
    const SIZE_T allocated = HeapSize(heap, 0, block);
    const uint32_t handle = AddressOf(heap);
    TrendBlockEntry& entry = g_TrendBlockTable[g_TrendBlockCount];
    entry = TrendBlockEntry{};
    entry.handle = handle;
    entry.block = block;
    entry.size = allocated == static_cast<SIZE_T>(-1) || allocated < size ? size : static_cast<uint32_t>(allocated);
    ++g_TrendBlockCount;

    memcpy(block->Magic, "5X7Y", 4);
    block->TotalSize = size;
    block->Heap = handle;
    block->Name[0] = '\0';
    return handle;
}

int32_t KX_API ZelvoDestroy(uint32_t handle) {
    if (handle == 0) return 0;
    for (int i = 0; i < g_TrendBlockCount; ++i) {
        if (g_TrendBlockTable[i].handle != handle) continue;
        const int last = g_TrendBlockCount - 1;
        g_TrendBlockTable[i] = g_TrendBlockTable[last];
        g_TrendBlockTable[last] = TrendBlockEntry{};
        g_TrendBlockCount = static_cast<int16_t>(last);
        HeapDestroy(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(handle)));
        break;
    }
    return 0;
}

TrendBlock* KX_API ZelvoLock(uint32_t handle) { return FindTrendBlock(handle); }

void KX_API ZelvoUnlock(uint32_t /*handle*/) {}

}  // extern "C"
