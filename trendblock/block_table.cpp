// The block table and the functions that add, find and remove its entries.
#include "trendblock/block_table.h"

#include <string.h>

#include "classlib/seams.h"

TrendBlockEntry g_TrendBlockTable[ZELVO_MAX_BLOCKS];
int16_t g_TrendBlockCount = 0;

namespace {

// The heap of the block released last, kept for the next block of its size:
// a recording that is replaced by one of the same geometry (every import of a
// file like the last one) then writes into memory already mapped, instead of
// faulting in fresh pages. Released when another takes its place, and when
// the library is unloaded.
class ParkedHeap {
public:
    ~ParkedHeap() { Release(); }

    void Park(HANDLE heap, TrendBlock* block, uint32_t size) {
        Release();
        heap_ = heap;
        block_ = block;
        size_ = size;
    }
    // The parked heap when its block holds size bytes with no more than a
    // heap's rounding to spare (a block of the same size); it is taken.
    HANDLE Take(uint32_t size, TrendBlock*& block) {
        if (!heap_ || size_ < size || size_ - size >= 64) return nullptr;
        HANDLE heap = heap_;
        block = block_;
        heap_ = nullptr;
        return heap;
    }

private:
    void Release() {
        if (heap_) HeapDestroy(heap_);
        heap_ = nullptr;
    }

    HANDLE heap_ = nullptr;
    TrendBlock* block_ = nullptr;
    uint32_t size_ = 0;
};

ParkedHeap g_ParkedHeap;

}  // namespace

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

uint32_t AllocTrendBlock(uint32_t size, BlockData data) {
    if (g_TrendBlockCount >= ZELVO_MAX_BLOCKS) {
        kx::ShowMessageBox(nullptr, "Kein Speicher mehr frei.", "ZelvoAlloc", MB_ICONINFORMATION | MB_OK);
        return 0;
    }
    // A block always carries its header; a smaller one would be written past its end.
    if (size < ZELVO_HEADER_SIZE) return 0;

    TrendBlock* block = nullptr;
    HANDLE heap = g_ParkedHeap.Take(size, block);
    if (heap) {
        memset(block, 0, data == BlockData::kZeroed ? size : ZELVO_HEADER_SIZE);  // as a new one
    } else {
        heap = HeapCreate(0, size, 0);
        if (!heap) return 0;
        block = static_cast<TrendBlock*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, size));
        if (!block) {
            HeapDestroy(heap);
            return 0;
        }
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

extern "C" {

uint32_t KX_API ZelvoAlloc(uint32_t /*reserved*/, uint32_t size) { return AllocTrendBlock(size, BlockData::kZeroed); }

int32_t KX_API ZelvoDestroy(uint32_t handle) {
    if (handle == 0) return 0;
    for (int i = 0; i < g_TrendBlockCount; ++i) {
        if (g_TrendBlockTable[i].handle != handle) continue;
        const TrendBlockEntry released = g_TrendBlockTable[i];
        const int last = g_TrendBlockCount - 1;
        g_TrendBlockTable[i] = g_TrendBlockTable[last];
        g_TrendBlockTable[last] = TrendBlockEntry{};
        g_TrendBlockCount = static_cast<int16_t>(last);
        g_ParkedHeap.Park(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(handle)), released.block, released.size);
        break;
    }
    return 0;
}

TrendBlock* KX_API ZelvoLock(uint32_t handle) { return FindTrendBlock(handle); }

void KX_API ZelvoUnlock(uint32_t /*handle*/) {}

}  // extern "C"
