// Controller logs of numeric lines: a time in seconds, four analog values
// and up to two on/off values, separated by semicolons.
#include <math.h>
#include <stdint.h>

#include <vector>

#include "classlib/stdio_file.h"
#include "trendfile/import_setup.h"
#include "trendfile/log_columns.h"
#include "trendfile/readers.h"
#include "trendfile/trend_fields.h"

namespace {

// Times of the first lines that the cycle is found in, a leading 0 included;
// also the fewest valid lines of a log.
const size_t kCycleTimes = 100;

// One line as "%e;%e;%e;%e;%e;%d;%d" reads it, with commas taken as points.
struct NumericLine {
    float time = 0.0f;
    float value[4] = {};  // the fields after the time, in file order
    int32_t bit[2] = {};
    int numbers = 0;

    explicit NumericLine(CString line) {
        line.Replace(',', '.');
        const char* p = line;
        float floats[5];
        for (; numbers < 5; ++numbers) {
            if (numbers > 0 && *p++ != ';') return;
            if (!(p = ScanFloat(p, floats[numbers]))) return;
        }
        time = floats[0];
        for (int k = 0; k < 4; ++k) value[k] = floats[k + 1];
        for (int k = 0; k < 2; ++k, ++numbers)
            if (*p++ != ';' || !(p = ScanInt(p, bit[k]))) break;
    }
    bool Valid() const { return numbers >= 5; }
};

// Whole milliseconds of a time in seconds, truncated, held within 32 bits.
int32_t Milliseconds(float seconds) {
    const float ms = seconds * 1000.0f;
    if (!(ms > -2147483648.0f)) return INT32_MIN;
    if (!(ms < 2147483648.0f)) return INT32_MAX;
    return static_cast<int32_t>(ms);
}

// The step of the last place where three steps in a row are equal and not 0.
int64_t CycleOf(const std::vector<int32_t>& t) {
    int64_t cycle = 0;
    for (size_t i = 1; i + 2 < t.size(); ++i) {
        const int64_t d = int64_t{t[i + 2]} - t[i + 1];
        if (d != 0 && d == int64_t{t[i + 1]} - t[i] && d == int64_t{t[i]} - t[i - 1]) cycle = d;
    }
    return cycle;
}

// Channels in the order analog 0 to 3: the value field each one takes, its name, colour and range.
struct NumericChannel {
    int field;
    const char* name;
    COLORREF color;
    float min, max;
};
const NumericChannel kAnalog[4] = {
    {1, "Weff", 0x008000, 0.0f, 1000.0f},
    {2, "Xeff", 0x000080, 0.0f, 1000.0f},
    {0, "Ypid", 0x800000, -100.0f, 100.0f},
    {3, "e", 0x000000, 0.0f, 1000.0f},
};
const char* const kDigital[2] = {"Y1", "Y2"};

}  // namespace

int ImportNumericLog(CTrendMemory& store, CStdioFile* file) {
    // First pass: the valid lines and the cycle of the first of them.
    file->SeekToBegin();
    std::vector<int32_t> times(1, 0);
    int64_t cycle = 0;
    uint32_t valid = 0;
    float lastTime = 0.0f;
    CString line;
    while (file->ReadString(line)) {
        const NumericLine numbers(line);
        if (!numbers.Valid()) continue;
        if (valid <= ZELVO_MAX_CAPACITY) ++valid;  // one past the limit is enough to refuse
        lastTime = numbers.time;
        if (times.size() < kCycleTimes) {
            times.push_back(Milliseconds(numbers.time));
            if (times.size() == kCycleTimes) cycle = CycleOf(times);
        }
    }
    // Times that go back give no cycle; a block holds at most 65535 samples.
    if (valid < kCycleTimes || cycle <= 0 || cycle > INT32_MAX || valid > ZELVO_MAX_CAPACITY) return 0;

    const ImportedTrend trend = {static_cast<uint32_t>(cycle), static_cast<int32_t>(valid), 4, 2, 0,
                                 ZELVO_SOURCE_NUMERIC_LOG};
    TrendBlock* block = StartImportedTrend(store, trend);
    if (!block) return 0;
    block->SampleCount = valid;
    block->TimeSpan = static_cast<float>(static_cast<double>(store.m_nCycleMs) * valid / 1000.0);
    // The clock ends at the last line's time; a negative time counts as 0.
    const float last = lastTime > 0.0f ? (lastTime < 4294967040.0f ? lastTime : 4294967040.0f) : 0.0f;
    block->ElapsedSec = static_cast<uint32_t>(last);
    const float ms = (last - static_cast<float>(block->ElapsedSec)) * 1000.0f;
    block->ElapsedMs = ms < 999.0f ? static_cast<uint32_t>(ms) : 999u;
    block->StartTime = 0;
    for (int i = 0; i < 4; ++i)
        SetAnalogChannel(block->Analog[i], kAnalog[i].name, kAnalog[i].color, kAnalog[i].min, kAnalog[i].max);
    for (int j = 0; j < 2; ++j) SetDigitalChannel(block->Digital[j], kDigital[j]);

    // Second pass: one sample per valid line, up to the ring's length.
    file->SeekToBegin();
    for (uint32_t r = 0; r < valid && file->ReadString(line);) {
        const NumericLine numbers(line);
        if (!numbers.Valid()) continue;
        for (int i = 0; i < 4; ++i) store.m_pAnalogData[i][r] = numbers.value[kAnalog[i].field];
        for (int j = 0; j < 2; ++j) store.m_pDigitalData[j][r] = static_cast<uint8_t>(numbers.bit[j] & 0xFF);
        ++r;
    }
    FreezeImportedTrend(store);
    return 1;
}
