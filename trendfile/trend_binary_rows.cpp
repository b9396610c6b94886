// The data section of a trend file in binary records, closed by the end
// marker and a checksum over the records.
#include <string.h>

#include "classlib/stdio_file.h"
#include "trendblock/block_table.h"
#include "trendfile/binary_records.h"
#include "trendfile/readers.h"
#include "trendfile/ring_fit.h"
#include "trendfile/trend_checksum.h"

namespace {

const char kEndMarker[] = "%EndData%\n";
const UINT kEndMarkerSize = sizeof kEndMarker - 1;

uint32_t LittleEndian32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Slots from `written` on, and the channels that no byte of a record carries,
// as in a block made zero-filled: the block's memory was not cleared for the rows.
void ClearUnwritten(const RecordTargets& to, uint32_t written, uint32_t capacity) {
    const size_t rest = capacity - written;
    for (uint32_t i = 0; i < to.analogCount; ++i) memset(to.analog[i] + written, 0, 4 * rest);
    const uint32_t carried = CarriedDigitalChannels(to.digitalCount);
    for (uint32_t j = 0; j < to.digitalCount; ++j)
        if (j < carried)
            memset(to.digital[j] + written, 0, rest);
        else
            memset(to.digital[j], 0, capacity);
    memset(to.times + written, 0, 4 * rest);
}

}  // namespace

int ReadBinaryRows(CTrendMemory& store, CStdioFile* file, TrendBlock* block) {
    const uint32_t nA = block->AnalogCount, nD = block->DigitalCount;
    const uint32_t recordSize = BinaryRecordSize(nA, nD);
    uint32_t base = store.m_bAbsTime ? block->StartTime : 0;
    const uint32_t capacity = LayoutCapacity(block);
    const uint32_t rows = block->SampleCount < capacity ? block->SampleCount : capacity;

    RecordTargets to = {nA, nD, {}, {}, store.m_pTimeData};
    for (uint32_t i = 0; i < nA; ++i) to.analog[i] = store.m_pAnalogData[i];
    for (uint32_t j = 0; j < nD; ++j) to.digital[j] = store.m_pDigitalData[j];

    // Whole records, as many as one read of the file holds, where the file
    // buffered them; the checksum runs over them as they come.
    const RecordTargets first = to;
    const uint32_t chunkRecords = CStdioFile::kInSize / recordSize;
    uint32_t checksum = kTrendChecksumStart;
    for (uint32_t r = 0; r < rows;) {
        const uint32_t want = rows - r < chunkRecords ? rows - r : chunkRecords;
        const char* bytes;
        const UINT got = file->ReadInPlace(bytes, want * recordSize);
        const uint32_t whole = got / recordSize;
        const auto* records = reinterpret_cast<const uint8_t*>(bytes);
        checksum = TrendChecksumUpdate(checksum, records, static_cast<size_t>(whole) * recordSize);
        if (r == 0 && whole > 0 && store.m_bAbsTime) block->StartTime = base = LittleEndian32(records);
        UnpackBinaryRecords(records, whole, base, to);
        for (uint32_t i = 0; i < nA; ++i) to.analog[i] += whole;
        for (uint32_t j = 0; j < nD; ++j) to.digital[j] += whole;
        to.times += whole;
        r += whole;
        if (whole < want) {  // the records end early
            ClearUnwritten(first, r, capacity);
            return 0;
        }
    }
    ClearUnwritten(first, rows, capacity);
    FitRingToRows(store, block, rows);

    const char* tail;
    const UINT tailRead = file->ReadInPlace(tail, kEndMarkerSize + 4);
    if (tailRead < kEndMarkerSize || memcmp(tail, kEndMarker, kEndMarkerSize) != 0) return 0;
    uint8_t stored[4] = {};  // missing bytes read as 0
    memcpy(stored, tail + kEndMarkerSize, tailRead - kEndMarkerSize);
    return LittleEndian32(stored) == checksum ? 1 : -2;
}
