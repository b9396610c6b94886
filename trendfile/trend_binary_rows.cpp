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

// Where digital channel j's bit is in a record's packed bits: byte 0 carries
// channels 0 to 3 in its bits 0 to 3; byte k from 1 on carries channels 8k - 4
// to 8k + 3.
uint32_t DigitalByte(uint32_t j) { return j < 4 ? 0 : (j + 4) / 8; }
uint32_t DigitalBit(uint32_t j) { return j < 4 ? j : (j + 4) % 8; }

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
        // Channel by channel, so that each array is written in one run.
        const uint8_t* records = chunk.data();
        if (r == 0 && whole > 0 && store.m_bAbsTime) block->StartTime = base = LittleEndian32(records);
        uint32_t* times = store.m_pTimeData + r;
        for (uint32_t k = 0; k < whole; ++k) times[k] = LittleEndian32(records + k * recordSize) - base;
        for (uint32_t i = 0; i < nA; ++i) {
            float* values = store.m_pAnalogData[i] + r;
            const uint8_t* field = records + 4 + 4 * i;
            for (uint32_t k = 0; k < whole; ++k) memcpy(&values[k], field + k * recordSize, 4);
        }
        for (uint32_t j = 0; j < nD; ++j) {
            if (8 * DigitalByte(j) >= nD) continue;  // its byte is not in the record: the channel stays as it is
            uint8_t* states = store.m_pDigitalData[j] + r;
            const uint8_t* field = records + 4 + 4 * nA + DigitalByte(j);
            const uint32_t bit = DigitalBit(j);
            for (uint32_t k = 0; k < whole; ++k) states[k] = (field[k * recordSize] >> bit) & 1u;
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
