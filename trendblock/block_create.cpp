// Making blocks with geometry and defaults, and copying them.
#include <stdio.h>
#include <string.h>

#include "trendblock/block_table.h"

// Reads Capacity and the channel counts, which must be set first. The arrays follow the header in
// the order analog, digital, time. With capacity 1000, 2 analog and 3 digital channels, the analog
// arrays start 0 and 4000 bytes after the header, the digital ones at 8000, 9000 and 10000, and
// the times at 11000. Channels beyond the counts get address 0.
void LayOutDataArrays(TrendBlock* block) {
    const uint32_t base = AddressOf(block);
    const uint32_t n = block->Capacity;
    const uint32_t nA = block->AnalogCount;
    const uint32_t nD = block->DigitalCount;
    for (uint32_t i = 0; i < ZELVO_MAX_ANALOG; ++i)
        block->AnalogData[i] = i < nA ? base + AnalogArrayOffset(n, i) : 0;
    for (uint32_t j = 0; j < ZELVO_MAX_DIGITAL; ++j)
        block->DigitalData[j] = j < nD ? base + DigitalArrayOffset(n, nA, j) : 0;
    block->TimeData = base + TimeArrayOffset(n, nA, nD);
}

// Returns the new block's handle, or 0 when the geometry is rejected or no block can be allocated.
uint32_t CreateTrendBlock(HMODULE owner, uint16_t tag, uint32_t cycleMs, uint32_t capacity, uint16_t ringMode,
                          uint32_t analogCount, uint32_t digitalCount, BlockData data) {
    // The header keeps the capacity in 16 bits: a larger ring could not be sampled.
    if (cycleMs == 0 || capacity < 10 || capacity > ZELVO_MAX_CAPACITY) return 0;
    // Either kind of channel may be absent, but not both.
    if ((analogCount == 0 && digitalCount == 0) || analogCount > ZELVO_MAX_ANALOG ||
        digitalCount > ZELVO_MAX_DIGITAL)
        return 0;

    const uint32_t handle = AllocTrendBlock(BlockSizeFor(capacity, analogCount, digitalCount), data);
    if (!handle) return 0;
    TrendBlock* block = FindTrendBlock(handle);
    block->CycleMs = cycleMs;
    block->RingMode = ringMode;
    block->AnalogCount = static_cast<uint16_t>(analogCount);
    block->DigitalCount = static_cast<uint16_t>(digitalCount);
    block->OwnerModule = AddressOf(owner);
    block->Capacity = static_cast<uint16_t>(capacity);
    block->Tag = tag;
    block->ConfigChanged = 1;
    // In seconds: a cycle of 100 ms and a capacity of 3000 give 300.
    block->TimeSpan = static_cast<float>(cycleMs) * static_cast<float>(capacity) / 1000.0f;
    LayOutDataArrays(block);
    // Touches neither the geometry nor the data addresses, so it can run after the layout.
    ZelvoSetDefault(handle);
    return handle;
}

extern "C" {

// The data area starts zeroed, so ring positions not yet sampled read as zero.
uint32_t KX_API ZelvoCreate(HMODULE owner, uint16_t tag, uint32_t cycleMs, uint32_t capacity, uint16_t ringMode,
                            uint32_t analogCount, uint32_t digitalCount) {
    return CreateTrendBlock(owner, tag, cycleMs, capacity, ringMode, analogCount, digitalCount, BlockData::kZeroed);
}

// Resets texts, colours, view options and channel settings but leaves the samples alone. Returns
// -1 for an unknown handle.
int32_t KX_API ZelvoSetDefault(uint32_t handle) {
    TrendBlock* b = FindTrendBlock(handle);
    if (!b) return -1;
    b->BackColor = 0x00FFFFFF;
    b->AxisColor = 0x00C0C0C0;
    b->TextColor = 0;
    b->MarginLeft = 8;
    b->MarginTop = 8;
    b->Spacing = 3;
    b->MarginBottom = 8;
    b->AbsTime = 0;
    b->bChangeTime = 1;
    memset(b->Title, 0, sizeof b->Title);
    strcpy(b->Title, "Trend");
    b->Language = 0;
    memset(b->Text1, 0, sizeof b->Text1);
    memset(b->Text2, 0, sizeof b->Text2);
    b->ViewOption = 0;
    b->ScaleLeft = -1;
    b->ScaleRight = 0;
    for (auto& f : b->ViewFlags) f = 1;
    b->ViewerCx = 450;
    b->ViewerCy = 350;
    b->VisiblePercent = 100;
    // From here on HasRecordedTimes is false for the block, so its samples count as one cycle
    // apart.
    b->DataSource = ZELVO_SOURCE_LIVE;
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
        AnalogChannelRec& a = b->Analog[i];
        memset(&a, 0, sizeof a);
        snprintf(a.Name, sizeof a.Name, "Analog %d", i + 1);
        // Copies the whole Name buffer with its terminator; the rest of Text is already zero from
        // the memset.
        memcpy(a.Text, a.Name, sizeof a.Name);
        a.Visible = 1;
        a.Color = 0;
        a.Min = 0.0f;
        a.Max = 100.0f;
    }
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
        DigitalChannelRec& d = b->Digital[j];
        memset(&d, 0, sizeof d);
        snprintf(d.Name, sizeof d.Name, "Digital %d", j + 1);
        memcpy(d.Text, d.Name, sizeof d.Name);
        d.Visible = 1;
        d.Color = 0;
    }
    return 0;
}

// The copy is a block of its own with its own handle, to be released separately. Returns 0 for an
// unknown handle or when allocation fails.
uint32_t KX_API ZelvoCopy(uint32_t handle) {
    const TrendBlockEntry* entry = FindTrendEntry(handle);
    if (!entry) return 0;
    const TrendBlock* src = entry->block;
    // Limited to what the source's heap really gave it, so a TotalSize raised by a host cannot
    // make memcpy read past the end.
    const uint32_t size = OwnedSize(*entry);
    const uint32_t copyHandle = ZelvoAlloc(0, size);
    if (!copyHandle) return 0;
    TrendBlock* copy = FindTrendBlock(copyHandle);
    memcpy(copy, src, size);
    // memcpy also overwrote the header that ZelvoAlloc had filled in, so the copy's own size and
    // handle are put back.
    copy->TotalSize = size;
    copy->Heap = copyHandle;

    // Only addresses into the source's own data move with the copy.
    const uint32_t srcStart = AddressOf(src);
    const uint32_t srcEnd = srcStart + size;
    const uint32_t dstStart = AddressOf(copy);
    // Keeps the offset and swaps the base: with the source at 0x10000 and the copy at 0x50000,
    // 0x10400 becomes 0x50400. The 0 of an unused channel lies outside the range and stays 0.
    auto rebase = [&](uint32_t& address) {
        if (address >= srcStart && address < srcEnd) address = address - srcStart + dstStart;
    };
    for (auto& a : copy->AnalogData) rebase(a);
    for (auto& d : copy->DigitalData) rebase(d);
    rebase(copy->TimeData);
    return copyHandle;
}

}  // extern "C"
