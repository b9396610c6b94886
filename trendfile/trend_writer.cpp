// The trend file writer: the live recording as text, its configuration
// section and one data row per stored sample, oldest first.
#include "trendfile/trend_file.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "classlib/number_text.h"
#include "classlib/stdio_file.h"
#include "classlib/time_label.h"
#include "trendblock/block_table.h"

namespace {

// A text field of a channel record, which need not end in a NUL.
CString RecordText(const char* field, size_t size) { return CString(field, static_cast<int>(size)); }

// Whole seconds of the sample `back` cycles before the newest one, counted in
// integer milliseconds so that no row drifts however long the recording.
int32_t CycleSpacedSeconds(const TrendBlock& b, uint32_t back) {
    const int64_t ms = static_cast<int64_t>(static_cast<int32_t>(b.ElapsedSec)) * 1000 +
                       static_cast<int32_t>(b.ElapsedMs) - static_cast<int64_t>(back) * b.CycleMs;
    if (ms < 0) return 0;
    if (ms <= UINT32_MAX) return static_cast<int32_t>(static_cast<uint32_t>(ms) / 1000);  // no 64-bit division
    const int64_t seconds = ms / 1000;
    return seconds > INT32_MAX ? INT32_MAX : static_cast<int32_t>(seconds);
}

// The ring slot of the sample `back` places before the write index.
uint32_t RingSlot(const TrendBlock& b, uint32_t back) {
    const int64_t capacity = b.Capacity;
    int64_t slot = (static_cast<int64_t>(b.WriteIndex) - back) % capacity;
    if (slot < 0) slot += capacity;
    return static_cast<uint32_t>(slot);
}

// A sample without value shows the slot before it, or else the channel's minimum.
float AnalogValue(const float* data, uint32_t slot, uint32_t capacity, float minimum) {
    if (data[slot] != ZELVO_ANALOG_GAP) return data[slot];
    const float previous = data[slot == 0 ? capacity - 1 : slot - 1];
    return previous != ZELVO_ANALOG_GAP ? previous : minimum;
}

// A sample without value shows the latest valued one down to slot 0; past it,
// the last slot as it stands.
uint8_t DigitalValue(const uint8_t* data, uint32_t slot, uint32_t capacity) {
    for (uint32_t k = slot + 1; k-- > 0;)
        if (data[k] != ZELVO_DIGITAL_GAP) return data[k];
    return data[capacity - 1];
}

// Bytes enough for one data row: the time, and each field at its longest
// (three decimals of the largest float, 45 characters, for an analog field).
const size_t kRowSize = 2 * kTimeLabelSize + ZELVO_MAX_ANALOG * 48 + ZELVO_MAX_DIGITAL * 4 + 2;

// ";" and the value with three decimals and a decimal comma, ",0" for a whole number.
char* AppendAnalogField(char* out, float value) {
    *out++ = ';';
    const int n = kx::FormatFixed3(out, 48, value);
    char* point = out + n - 4;  // three decimals follow the point; inf and nan have none
    if (n < 4 || *point != '.') return out + n;
    *point = ',';
    if (point[1] == '0' && point[2] == '0' && point[3] == '0') return point + 2;
    return out + n;
}

// A time label: a few characters, copied here rather than through the runtime.
char* AppendText(char* out, const char* text) {
    while (*text) *out++ = *text++;
    return out;
}

}  // namespace

int WriteTrendFile(CTrendMemory& store, CStdioFile* file, const char* firstLine) {
    const TrendBlock* b = store.GetTrendData();
    if (!b) return 0;
    // The store's sample arrays are those of its own channels; a host may have
    // written other counts into the block.
    const int nA = std::min({static_cast<int>(b->AnalogCount), store.m_nAnalogCount, ZELVO_MAX_ANALOG});
    const int nD = std::min({static_cast<int>(b->DigitalCount), store.m_nDigitalCount, ZELVO_MAX_DIGITAL});

    file->WriteString(firstLine);
    file->WriteString("\n%BeginConfig%\n");
    CString line;
    line.Format("Config;%d;%d;%d;%d;%d;%d;%d;%d\n", static_cast<int32_t>(b->CycleMs), b->Capacity, nA, nD,
                b->AbsTime, b->bChangeTime, b->ScaleLeft, b->ScaleRight);
    file->WriteString(line);
    line.Format("Status;%d;%.3f;%d;%d;%d\n", static_cast<int32_t>(b->SampleCount), static_cast<double>(b->TimeSpan),
                static_cast<int32_t>(b->ElapsedSec), static_cast<int32_t>(b->ElapsedMs),
                static_cast<int32_t>(b->StartTime));
    file->WriteString(line);
    for (int i = 0; i < nA; ++i) {
        const AnalogChannelRec& a = b->Analog[i];
        line.Format("Analog.%d;%s;%s;%d;%d;%.3f;%.3f\n", i + 1, RecordText(a.Name, sizeof a.Name).GetString(),
                    RecordText(a.Text, sizeof a.Text).GetString(), a.Visible, static_cast<int32_t>(a.Color),
                    static_cast<double>(a.Min), static_cast<double>(a.Max));
        file->WriteString(line);
    }
    for (int j = 0; j < nD; ++j) {
        const DigitalChannelRec& d = b->Digital[j];
        line.Format("Digital.%d;%s;%s;%d;%d\n", j + 1, RecordText(d.Name, sizeof d.Name).GetString(),
                    RecordText(d.Text, sizeof d.Text).GetString(), d.Visible, static_cast<int32_t>(d.Color));
        file->WriteString(line);
    }
    file->WriteString("%EndConfig%\n\n%BeginData%\n");

    line.Empty();
    for (int i = 0; i < nA; ++i) line += ";\"" + RecordText(b->Analog[i].Name, sizeof b->Analog[i].Name) + "\"";
    for (int j = 0; j < nD; ++j) line += ";\"" + RecordText(b->Digital[j].Name, sizeof b->Digital[j].Name) + "\"";
    line += '\n';
    file->WriteString(line);

    const uint32_t capacity = b->Capacity;
    const uint32_t rows = b->SampleCount < capacity ? b->SampleCount : capacity;  // the ring holds no more
    const bool recorded = HasRecordedTimes(*b);
    const int32_t base = b->AbsTime ? static_cast<int32_t>(b->StartTime) : 0;
    // The samples of a few dozen rows are taken channel by channel first: the
    // arrays lie a power of two apart, so reading all of them row by row
    // would keep evicting each other from the cache.
    const uint32_t kBlockRows = 64;
    std::vector<char> text(kRowSize * kBlockRows);  // a block's rows, written at once
    float values[kBlockRows][ZELVO_MAX_ANALOG];
    uint8_t states[kBlockRows][ZELVO_MAX_DIGITAL];
    uint32_t slot = rows ? RingSlot(*b, rows) : 0;
    for (uint32_t n = rows; n >= 1;) {
        const uint32_t count = n < kBlockRows ? n : kBlockRows;
        for (int i = 0; i < nA; ++i) {
            const float* data = store.m_pAnalogData[i];
            const float minimum = b->Analog[i].Min;
            for (uint32_t k = 0, s = slot; k < count; ++k, s = s + 1 < capacity ? s + 1 : 0)
                values[k][i] = AnalogValue(data, s, capacity, minimum);
        }
        for (int j = 0; j < nD; ++j) {
            const uint8_t* data = store.m_pDigitalData[j];
            for (uint32_t k = 0, s = slot; k < count; ++k, s = s + 1 < capacity ? s + 1 : 0)
                states[k][j] = DigitalValue(data, s, capacity);
        }
        char* p = text.data();
        for (uint32_t k = 0; k < count; ++k, --n, slot = slot + 1 < capacity ? slot + 1 : 0) {
            const int32_t t =
                recorded ? static_cast<int32_t>(store.m_pTimeData[slot]) : CycleSpacedSeconds(*b, n - 1);
            char date[kTimeLabelSize], time[kTimeLabelSize];
            FormatTimeLabel(date, time, t, base, b->Language, 1);
            if (b->AbsTime) {
                p = AppendText(p, date);
                *p++ = ' ';
            }
            p = AppendText(p, time);
            for (int i = 0; i < nA; ++i) p = AppendAnalogField(p, values[k][i]);
            for (int j = 0; j < nD; ++j) {
                *p++ = ';';
                const uint8_t state = states[k][j];
                if (state < 10)
                    *p++ = static_cast<char>('0' + state);
                else
                    p = kx::AppendDecimal(p, state);
            }
            *p++ = '\n';
        }
        file->Write(text.data(), static_cast<UINT>(p - text.data()));
    }
    file->WriteString("%EndData%\n");
    return 1;
}
