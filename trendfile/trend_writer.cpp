// The trend file writer: the live recording as text, its configuration
// section and one data row per stored sample, oldest first.
#include "trendfile/trend_file.h"

#include <emmintrin.h>
#include <xmmintrin.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "classlib/number_text.h"
#include "classlib/stdio_file.h"
#include "classlib/time_label.h"
#include "trendblock/block_table.h"
#include "trendfile/byte_transpose.h"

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

// Rows made and written at once.
const uint32_t kBlockRows = 64;

// ";" and the value with three decimals and a decimal comma, ",0" for a whole number.
char* AppendAnalogFieldAsPrintf(char* out, float value) {
    *out++ = ';';
    const int n = kx::FormatFixed3(out, 48, value);
    char* point = out + n - 4;  // three decimals follow the point; inf and nan have none
    if (n < 4 || *point != '.') return out + n;
    *point = ',';
    if (point[1] == '0' && point[2] == '0' && point[3] == '0') return point + 2;
    return out + n;
}

// The parts of an analog field for 0..999, four bytes each (the first in
// the lowest byte): the digits of a whole part without leading zeros, with
// their count in the last byte; a fraction as ",ddd", whose first two bytes
// are the ",0" of a whole number.
struct AnalogFieldParts {
    uint32_t whole[1000];
    uint32_t fraction[1000];
};
constexpr AnalogFieldParts MakeAnalogFieldParts() {
    AnalogFieldParts t{};
    for (uint32_t n = 0; n < 1000; ++n) {
        const kx::DigitTriplet& d = kx::kDigitTriplets.of[n];
        const uint32_t length = static_cast<uint32_t>(d.length);
        for (uint32_t k = 0; k < length; ++k) t.whole[n] |= static_cast<uint32_t>(d.digits[3 - length + k]) << (8 * k);
        t.whole[n] |= length << 24;
        t.fraction[n] = ',' | static_cast<uint32_t>(d.digits[0]) << 8 | static_cast<uint32_t>(d.digits[1]) << 16 |
                        static_cast<uint32_t>(d.digits[2]) << 24;
    }
    return t;
}
constexpr AnalogFieldParts kAnalogFieldParts = MakeAnalogFieldParts();

// The digits of a whole part at p: its four bytes, then the end of the digits.
inline char* PutWholeDigits(char* p, uint32_t text) {
    memcpy(p, &text, 4);
    return p + (text >> 24);
}

// The same field into a slot of 16 bytes ahead of its row; answers its
// length, or 0 for a value left to AppendAnalogFieldAsPrintf (10^6 or more in
// magnitude, inf, nan), which then stands in the slot's first bytes. Below
// 10^6 the thousandths fit 32 bits; they are rounded half to even as
// FormatFixed3 rounds them: by the conversion itself when the unit rounds to
// nearest (kNearest), else from the remainder. Nothing here branches on the
// sign or the decimals, which process values take at random.
template <bool kNearest>
inline uint32_t FormatAnalogField(char (&slot)[16], float value) {
    const double magnitude = __builtin_fabs(static_cast<double>(value) * 1000.0);  // exact
    if (!(magnitude < 999999999.5)) {
        memcpy(slot, &value, sizeof value);
        return 0;
    }
    uint32_t thousandths;
    if (kNearest) {
        thousandths = static_cast<uint32_t>(_mm_cvtsd_si32(_mm_set_sd(magnitude)));
    } else {
        const int32_t truncated = static_cast<int32_t>(magnitude);
        const double rest = magnitude - truncated;
        thousandths = static_cast<uint32_t>(truncated) + ((rest > 0.5) | ((rest == 0.5) & (truncated & 1)));
    }
    slot[0] = ';';
    slot[1] = '-';
    char* p = slot + 1 + (__builtin_signbit(value) != 0);
    const uint32_t whole = thousandths / 1000;
    const uint32_t fraction = thousandths - whole * 1000;
    if (whole < 1000) {
        p = PutWholeDigits(p, kAnalogFieldParts.whole[whole]);
    } else {
        const uint32_t high = whole / 1000;
        p = PutWholeDigits(p, kAnalogFieldParts.whole[high]);
        const uint32_t low = kAnalogFieldParts.fraction[whole - high * 1000] >> 8;  // three digits
        memcpy(p, &low, 4);
        p += 3;
    }
    memcpy(p, &kAnalogFieldParts.fraction[fraction], 4);
    return static_cast<uint32_t>(p - slot) + (fraction != 0 ? 4 : 2);
}

// The analog fields of channel data for `count` rows from ring slot `slot`
// on (the first `beforeEnd` of them before the ring wraps).
template <bool kNearest>
void FormatAnalogColumn(char (*fields)[ZELVO_MAX_ANALOG][16], uint8_t (*lengths)[ZELVO_MAX_ANALOG], int channel,
                        const float* data, float minimum, uint32_t slot, uint32_t beforeEnd, uint32_t count,
                        uint32_t capacity) {
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t s = k < beforeEnd ? slot + k : k - beforeEnd;
        const float v = data[s];
        lengths[k][channel] = static_cast<uint8_t>(FormatAnalogField<kNearest>(
            fields[k][channel], v != ZELVO_ANALOG_GAP ? v : AnalogValue(data, s, capacity, minimum)));
    }
}

// ";" and the decimal state of each channel. States of one digit, the usual
// ones, go sixteen channels per step: the row's buffer takes 64 bytes
// whatever the channel count, and the states past `count` are 0.
char* AppendDigitalFields(char* out, const uint8_t (&states)[32], int count) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(states));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(states + 16));
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i over = _mm_or_si128(_mm_subs_epu8(low, nine), _mm_subs_epu8(high, nine));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())) != 0xFFFF) {
        for (int j = 0; j < count; ++j) {
            *out++ = ';';
            out = kx::AppendDecimal(out, states[j]);
        }
        return out;
    }
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i separator = _mm_set1_epi8(';');
    const __m128i digitsLow = _mm_add_epi8(low, zero);
    const __m128i digitsHigh = _mm_add_epi8(high, zero);
    __m128i* to = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(to, _mm_unpacklo_epi8(separator, digitsLow));
    _mm_storeu_si128(to + 1, _mm_unpackhi_epi8(separator, digitsLow));
    _mm_storeu_si128(to + 2, _mm_unpacklo_epi8(separator, digitsHigh));
    _mm_storeu_si128(to + 3, _mm_unpackhi_epi8(separator, digitsHigh));
    return out + 2 * count;
}

// The row's analog fields from their slots: sixteen bytes copied, the
// field's length kept.
char* AppendAnalogFields(char* out, const char (*fields)[16], const uint8_t* lengths, int count) {
    for (int i = 0; i < count; ++i) {
        if (lengths[i] != 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(fields[i])));
            out += lengths[i];
        } else {
            float value;
            memcpy(&value, fields[i], sizeof value);
            out = AppendAnalogFieldAsPrintf(out, value);
        }
    }
    return out;
}

// The states of digital channel data for `count` rows from ring slot `slot`
// on (the first `beforeEnd` of them before the ring wraps) into column, as
// DigitalValue gives them: a gap shows what the slot before it shows (`last`
// for the slot before the first row), slot 0 the last slot's own sample.
// Sixteen states without a gap are copied at once. Answers what the last row
// shows.
uint8_t GatherDigitalColumn(uint8_t* column, const uint8_t* data, uint8_t last, uint32_t slot, uint32_t beforeEnd,
                            uint32_t count, uint32_t capacity) {
    const __m128i gap = _mm_set1_epi8(static_cast<char>(ZELVO_DIGITAL_GAP));
    const struct {
        uint32_t from, rows;
    } runs[] = {{slot, beforeEnd}, {0, count - beforeEnd}};
    uint8_t* to = column;
    for (const auto& run : runs) {
        uint32_t k = 0;
        for (; k + 16 <= run.rows; k += 16) {
            const __m128i states = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + run.from + k));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(states, gap)) != 0) break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), states);
            last = to[k + 15];
        }
        for (; k < run.rows; ++k) {
            const uint32_t s = run.from + k;
            uint8_t v = data[s];
            if (v == ZELVO_DIGITAL_GAP) v = s != 0 ? last : data[capacity - 1];
            to[k] = last = v;
        }
        to += run.rows;
    }
    return last;
}

// columns[channel][row] as states[row][channel], 16 by 16 at a time.
template <uint32_t kRows>
void RowsOfStates(const uint8_t (*columns)[kRows], uint8_t (*states)[32], int channels, uint32_t rows) {
    for (int c = 0; c < channels; c += 16)
        for (uint32_t r = 0; r < rows; r += 16) {
            __m128i x[16];
            for (int i = 0; i < 16; ++i) x[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columns[c + i][r]));
            Transpose16(x);
            for (int i = 0; i < 16; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(&states[r + i][c]), x[i]);
        }
}

// Asks the cache for the samples of the rows from ring slot `slot` on. Each
// block of rows takes a few cache lines from each of some thirty arrays that
// lie far apart, which the processor does not foresee by itself.
void PrefetchRows(const CTrendMemory& store, int analogCount, int digitalCount, bool recorded, uint32_t slot,
                  uint32_t capacity) {
    if (slot + kBlockRows > capacity) return;  // the ring wraps: left to the reads themselves
    auto fetch = [](const void* at) { _mm_prefetch(static_cast<const char*>(at), _MM_HINT_T0); };
    for (int i = 0; i < analogCount; ++i)
        for (uint32_t k = 0; k < kBlockRows; k += 16) fetch(store.m_pAnalogData[i] + slot + k);
    for (int j = 0; j < digitalCount; ++j) {
        fetch(store.m_pDigitalData[j] + slot);
        fetch(store.m_pDigitalData[j] + slot + kBlockRows - 1);
    }
    if (recorded)
        for (uint32_t k = 0; k < kBlockRows; k += 16) fetch(store.m_pTimeData + slot + k);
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
    // The samples of a block of rows are taken channel by channel first: the
    // arrays lie a power of two apart, so reading all of them row by row
    // would keep evicting each other from the cache.
    std::vector<char> text(kRowSize * kBlockRows + 64);  // the block's rows; fields' stores run over by up to 64 bytes
    char fields[kBlockRows][ZELVO_MAX_ANALOG][16];  // the analog fields, formatted channel by channel first
    uint8_t fieldLength[kBlockRows][ZELVO_MAX_ANALOG];
    uint8_t columns[32][kBlockRows] = {};  // the digital states channel by channel, 32 channels
    uint8_t states[kBlockRows][32] = {};   // and row by row, for the digital fields
    uint8_t previous[ZELVO_MAX_DIGITAL] = {};  // what each digital channel showed in the row before
    uint32_t slot = rows ? RingSlot(*b, rows) : 0;
    if (slot != 0)
        for (int j = 0; j < nD; ++j) previous[j] = DigitalValue(store.m_pDigitalData[j], slot - 1, capacity);
    const bool nearest = (_mm_getcsr() & _MM_ROUND_MASK) == _MM_ROUND_NEAREST;
    // Rows of the same second share their time text; the next second
    // mostly changes only its last digit.
    int64_t shownTime = INT64_MIN;
    char timeText[2 * kTimeLabelSize + 8] = {};
    size_t timeLength = 0;
    for (uint32_t n = rows; n >= 1;) {
        const uint32_t count = n < kBlockRows ? n : kBlockRows;
        const uint32_t beforeEnd = std::min(count, capacity - slot);  // the rows before the ring wraps
        const uint32_t ahead = (slot + 2 * kBlockRows) % capacity;     // two blocks on
        PrefetchRows(store, nA, nD, recorded, ahead, capacity);
        for (int i = 0; i < nA; ++i) {
            const float* data = store.m_pAnalogData[i];
            (nearest ? FormatAnalogColumn<true> : FormatAnalogColumn<false>)(
                fields, fieldLength, i, data, b->Analog[i].Min, slot, beforeEnd, count, capacity);
        }
        for (int j = 0; j < nD; ++j)
            previous[j] = GatherDigitalColumn(columns[j], store.m_pDigitalData[j], previous[j], slot, beforeEnd, count,
                                              capacity);
        RowsOfStates(columns, states, nD, count);
        char* p = text.data();
        for (uint32_t k = 0; k < count; ++k, --n) {
            const uint32_t s = k < beforeEnd ? slot + k : k - beforeEnd;
            const int32_t t = recorded ? static_cast<int32_t>(store.m_pTimeData[s]) : CycleSpacedSeconds(*b, n - 1);
            if (shownTime >= 0 && t == shownTime + 1 && timeText[timeLength - 1] != '9') {
                ++timeText[timeLength - 1];  // the next second, where no other digit changes
                shownTime = t;
            } else if (t != shownTime) {
                char date[kTimeLabelSize], time[kTimeLabelSize];
                FormatTimeLabel(date, time, t, base, b->Language, 1);
                char* end = timeText;
                if (b->AbsTime) {
                    end = AppendText(end, date);
                    *end++ = ' ';
                }
                timeLength = static_cast<size_t>(AppendText(end, time) - timeText);
                shownTime = t;
            }
            memcpy(p, timeText, sizeof timeText);
            p += timeLength;
            p = AppendAnalogFields(p, fields[k], fieldLength[k], nA);
            if (nD) p = AppendDigitalFields(p, states[k], nD);
            *p++ = '\n';
        }
        file->Write(text.data(), static_cast<UINT>(p - text.data()));
        slot += count;
        if (slot >= capacity) slot -= capacity;
    }
    file->WriteString("%EndData%\n");
    return 1;
}
