// The data section of a trend file in binary records, closed by the end
// marker and a checksum over the records.
#include <string.h>

#include <vector>

#include "classlib/file.h"
#include "trendblock/block_table.h"
#include "trendfile/readers.h"
#include "trendfile/ring_fit.h"
#include "trendfile/trend_checksum.h"
#include "trendfile/trend_row_form.h"

namespace {

const char kEndMarker[] = "%EndData%\n";
const UINT kEndMarkerSize = sizeof kEndMarker - 1;

uint32_t LittleEndian32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

int ReadBinaryRows(CTrendMemory& store, CFile* file, TrendBlock* block, int dataStart) {
    file->Seek(dataStart, CFile::begin);
    const uint32_t nA = block->AnalogCount, nD = block->DigitalCount;
    const uint32_t recordSize = BinaryRecordSize(nA, nD);
    uint32_t base = store.m_bAbsTime ? block->StartTime : 0;
    const uint32_t capacity = LayoutCapacity(block);
    const uint32_t rows = block->SampleCount < capacity ? block->SampleCount : capacity;

    // Whole records in chunks; the checksum runs over them as they come.
    const uint32_t chunkRecords = 4096;
    std::vector<uint8_t> chunk(static_cast<size_t>(recordSize) * chunkRecords);
    uint32_t checksum = kTrendChecksumStart;
    for (uint32_t r = 0; r < rows;) {
        const uint32_t want = rows - r < chunkRecords ? rows - r : chunkRecords;
        const UINT got = file->Read(chunk.data(), want * recordSize);
        const uint32_t whole = got / recordSize;
        checksum = TrendChecksumUpdate(checksum, chunk.data(), static_cast<size_t>(whole) * recordSize);
        // Channel by channel over a few dozen records at a time: the records
        // stay in the cache while each array is written in one run.
        const uint8_t* records = chunk.data();
        if (r == 0 && whole > 0 && store.m_bAbsTime) block->StartTime = base = LittleEndian32(records);
        const uint32_t kBlockRecords = 64;
        for (uint32_t first = 0; first < whole; first += kBlockRecords) {
            const uint32_t count = whole - first < kBlockRecords ? whole - first : kBlockRecords;
            const uint8_t* at = records + static_cast<size_t>(first) * recordSize;
            uint32_t* times = store.m_pTimeData + r + first;
            for (uint32_t k = 0; k < count; ++k) times[k] = LittleEndian32(at + k * recordSize) - base;
            for (uint32_t i = 0; i < nA; ++i) {
                float* values = store.m_pAnalogData[i] + r + first;
                const uint8_t* field = at + 4 + 4 * i;
                for (uint32_t k = 0; k < count; ++k) memcpy(&values[k], field + k * recordSize, 4);
            }
            // Each byte of bits once, for all the channels it carries: byte 0
            // carries channels 0 to 3 in its bits 0 to 3, byte k from 1 on
            // channels 8k - 4 to 8k + 3. A channel whose byte is not in the
            // record (channels 20 and 21 of 22) stays as it is.
            for (uint32_t byte = 0; 8 * byte < nD; ++byte) {
                const uint32_t firstChannel = byte == 0 ? 0 : 8 * byte - 4;
                const uint32_t width = byte == 0 ? 4 : 8;
                const uint32_t channels = nD - firstChannel < width ? nD - firstChannel : width;
                uint8_t* states[8];
                for (uint32_t b = 0; b < channels; ++b) states[b] = store.m_pDigitalData[firstChannel + b] + r + first;
                const uint8_t* field = at + 4 + 4 * nA + byte;
                for (uint32_t k = 0; k < count; ++k) {
                    const uint32_t bits = field[k * recordSize];
                    for (uint32_t b = 0; b < channels; ++b) states[b][k] = (bits >> b) & 1u;
                }
            }
        }
        r += whole;
        if (whole < want) return 0;  // the records end early
    }
    FitRingToRows(store, block, rows);

    uint8_t tail[kEndMarkerSize + 4] = {};
    const UINT tailRead = file->Read(tail, sizeof tail);
    if (tailRead < kEndMarkerSize || memcmp(tail, kEndMarker, kEndMarkerSize) != 0) return 0;
    const uint32_t stored = LittleEndian32(tail + kEndMarkerSize);  // missing bytes read as 0
    return stored == checksum ? 1 : -2;
}
