// The data section of a trend file in text rows.
#include <emmintrin.h>
#include <xmmintrin.h>

#include "classlib/number_text.h"
#include "classlib/stdio_file.h"
#include "trendblock/block_table.h"
#include "trendfile/byte_transpose.h"
#include "trendfile/date_time_parse.h"
#include "trendfile/readers.h"
#include "trendfile/regional_format.h"
#include "trendfile/ring_fit.h"
#include "trendfile/time_of_day.h"
#include "trendfile/trend_fields.h"

namespace {

// How often ch occurs in text[0 .. length - 1]; sixteen bytes per step.
int CountOf(const char* text, UINT length, char ch) {
    const __m128i wanted = _mm_set1_epi8(ch);
    int n = 0;
    UINT i = 0;
    for (; i + 16 <= length; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // Each match is 0xFF; its low bit, summed over the sixteen bytes.
        const __m128i ones = _mm_and_si128(_mm_cmpeq_epi8(block, wanted), _mm_set1_epi8(1));
        const __m128i sums = _mm_sad_epu8(ones, _mm_setzero_si128());
        n += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
    for (; i < length; ++i) n += text[i] == ch;
    return n;
}

// A digital state: most are one digit, which end moves past.
uint8_t StateOf(const char* p, const char*& end) {
    end = p;
    if (p[0] >= '0' && p[0] <= '9' && !(p[1] >= '0' && p[1] <= '9')) {
        ++end;
        return static_cast<uint8_t>(p[0] - '0');
    }
    return static_cast<uint8_t>(kx::ParseLong(p) & 0xFF);
}

// The start of the field after the one at p; the text's end when there is none,
// so that a field the row lacks reads as empty.
const char* NextField(const char* p) {
    while (*p && *p != ';') ++p;
    return *p ? p + 1 : p;
}

// The common end of a row: the digital states as single digits, ";" between
// them and nothing after the last. Taken without walking field by field.
bool OneDigitStates(const char* p, const char* end, uint32_t count, uint8_t* states) {
    if (count == 0 || end - p != static_cast<ptrdiff_t>(2 * count - 1)) return false;
    bool ok = true;
    for (uint32_t j = 0; j < count; ++j) {
        const char c = p[2 * j];
        ok &= c >= '0' && c <= '9';
        ok &= j + 1 == count || p[2 * j + 1] == ';';
        states[j] = static_cast<uint8_t>(c - '0');
    }
    return ok;
}

// OneDigitStates 32 characters at a time, for a row whose 32 bytes after end
// may be read; states needs room for count rounded up to 16.
bool OneDigitStatesWide(const char* p, const char* end, uint32_t count, uint8_t* states) {
    if (count == 0 || end - p != static_cast<ptrdiff_t>(2 * count - 1)) return false;
    const uint32_t length = 2 * count - 1;
    // As 16-bit lanes: a digit in the low byte, ';' in the high one.
    const __m128i lows = _mm_set1_epi16(0x00FF), separator = _mm_set1_epi16(static_cast<short>((';' - '0') << 8));
    uint32_t wrong = 0;
    for (uint32_t c = 0; c < length; c += 32) {
        const __m128i a = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + c)), _mm_set1_epi8('0'));
        const __m128i b = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + c + 16)), _mm_set1_epi8('0'));
        const __m128i digitsA = _mm_and_si128(a, lows), digitsB = _mm_and_si128(b, lows);
        const __m128i nine = _mm_set1_epi8(9), zero = _mm_setzero_si128();
        const __m128i rightA = _mm_and_si128(_mm_cmpeq_epi8(_mm_subs_epu8(digitsA, nine), zero),
                                             _mm_cmpeq_epi8(_mm_andnot_si128(lows, a), separator));
        const __m128i rightB = _mm_and_si128(_mm_cmpeq_epi8(_mm_subs_epu8(digitsB, nine), zero),
                                             _mm_cmpeq_epi8(_mm_andnot_si128(lows, b), separator));
        const uint32_t right = static_cast<uint32_t>(_mm_movemask_epi8(rightA)) |
                               static_cast<uint32_t>(_mm_movemask_epi8(rightB)) << 16;
        const uint32_t rest = length - c;
        wrong |= ~right & (rest >= 32 ? 0xFFFFFFFFu : (1u << rest) - 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(states + c / 2), _mm_packus_epi16(digitsA, digitsB));
    }
    return wrong == 0;
}

// "hh:mm:ss;": the seconds as ParseTimeOfDay reads them, or -1 for any other
// start. The 16 bytes from t are read.
int CommonTimeOfDay(const char* t) {
    const __m128i x = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)), _mm_set1_epi8('0'));
    // Digits at 0, 1, 3, 4, 6, 7; ':' at 2 and 5; ';' at 8.
    const __m128i form = _mm_setr_epi8(0, 0, ':' - '0', 0, 0, ':' - '0', 0, 0, ';' - '0', 0, 0, 0, 0, 0, 0, 0);
    const __m128i digitAt = _mm_setr_epi8(-1, -1, 0, -1, -1, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i digits = _mm_and_si128(x, digitAt);
    const unsigned right = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
        _mm_or_si128(_mm_subs_epu8(digits, _mm_set1_epi8(9)), _mm_andnot_si128(digitAt, x)), form)));
    if ((right & 0x1FF) != 0x1FF) return -1;
    const auto d = [t](int i) { return static_cast<int>(t[i] - '0'); };
    return (d(0) * 10 + d(1)) * 3600 + (d(3) * 10 + d(4)) * 60 + d(6) * 10 + d(7);
}

// A row as the writer makes it: "hh:mm:ss", the analog values, the digital
// states as single digits, in a line with CStdioFile::kLineSlack (at least 32) bytes
// readable around it. Read here with its separators counted on the way
// (one for the time, one after each analog value, one between states: as
// many as fields); false for any other row, which the general reading takes.
bool ReadCommonRow(const char* text, UINT length, uint32_t nA, uint32_t nD, int& timeOfDay, float* values,
                   uint8_t* states) {
    if (nD == 0 || length < 9 + 2 * nD) return false;
    timeOfDay = CommonTimeOfDay(text);
    if (timeOfDay < 0) return false;
    const char* const end = text + length;
    const char* const statesFrom = end - (2 * nD - 1);
    return ParseFieldFloats(text + 9, statesFrom - 1, nA, values) && OneDigitStatesWide(statesFrom, end, nD, states);
}

// The values and states of up to kBlockRows rows, row by row, go into the
// channels' arrays from slot first on, channel by channel: the arrays lie a
// power of two apart, so writing all of them row by row would keep evicting
// each other from the cache.
const uint32_t kBlockRows = 64;
using BlockValues = float[kBlockRows][ZELVO_MAX_ANALOG];
using BlockStates = uint8_t[kBlockRows][32];  // ZELVO_MAX_DIGITAL rounded up to 16

// Four channels at a time, four rows per transposed square.
void StoreValues(const BlockValues& values, uint32_t count, uint32_t nA, float* const* arrays, uint32_t first) {
    const uint32_t whole = count / 4 * 4;
    uint32_t i = 0;
    for (; i + 4 <= nA; i += 4)
        for (uint32_t k = 0; k < whole; k += 4) {
            __m128 r0 = _mm_loadu_ps(values[k] + i), r1 = _mm_loadu_ps(values[k + 1] + i);
            __m128 r2 = _mm_loadu_ps(values[k + 2] + i), r3 = _mm_loadu_ps(values[k + 3] + i);
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            _mm_storeu_ps(arrays[i] + first + k, r0);
            _mm_storeu_ps(arrays[i + 1] + first + k, r1);
            _mm_storeu_ps(arrays[i + 2] + first + k, r2);
            _mm_storeu_ps(arrays[i + 3] + first + k, r3);
        }
    for (uint32_t c = 0; c < nA; ++c)
        for (uint32_t k = c < i ? whole : 0; k < count; ++k) arrays[c][first + k] = values[k][c];
}

// Sixteen rows of sixteen channels at a time, transposed in registers.
void StoreStates(const BlockStates& states, uint32_t count, uint32_t nD, uint8_t* const* arrays, uint32_t first) {
    const uint32_t whole = count / 16 * 16;
    for (uint32_t j = 0; j < nD; j += 16)
        for (uint32_t k = 0; k < whole; k += 16) {
            __m128i a[16];
            for (int i = 0; i < 16; ++i) a[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(states[k + i] + j));
            Transpose16(a);
            for (uint32_t c = 0; c < 16 && j + c < nD; ++c)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(arrays[j + c] + first + k), a[c]);
        }
    for (uint32_t j = 0; j < nD; ++j)
        for (uint32_t k = whole; k < count; ++k) arrays[j][first + k] = states[k][j];
}

}  // namespace

int ReadCsvRows(CTrendMemory& store, CStdioFile* file, TrendBlock* block) {
    const uint32_t nA = block->AnalogCount, nD = block->DigitalCount;
    const int fields = static_cast<int>(nA + nD);
    uint32_t base = store.m_bAbsTime ? block->StartTime : 0;
    int previousTimeOfDay = 0;
    uint32_t days = 0;
    const uint32_t capacity = LayoutCapacity(block);
    const uint32_t rows = block->SampleCount < capacity ? block->SampleCount : capacity;
    // Rows of the common form are read where they stand in the file's buffer;
    // the others are rewritten first.
    const bool asTheyStand = g_RegionalFormat == 0 && !store.m_bAbsTime;
    BlockValues values;
    BlockStates states;
    CString row;
    for (uint32_t r = 0; r < rows; ++r) {
        const char* text;
        UINT length;
        if (!file->ReadLine(text, length)) return 0;
        const uint32_t k = r % kBlockRows;
        int timeOfDay = 0;
        uint32_t t = 0;
        if (!asTheyStand || !ReadCommonRow(text, length, nA, nD, timeOfDay, values[k], states[k])) {
            if (!asTheyStand) {
                row = CString(text, static_cast<int>(length));
                ConvertRegionalLine(&row, true, true);
                text = row;
                length = static_cast<UINT>(row.GetLength());
            }
            if (CountOf(text, length, ';') != fields) return 0;
            if (store.m_bAbsTime) {
                row.Replace('.', '/');
                row.Replace(' ', ';');
                t = ParseDateTime(row, 0, ';');
                text = row;
            } else {
                timeOfDay = ParseTimeOfDay(text);
            }
            // Every ',' of a value is its decimal point. A number holds no ';', so
            // the next field is looked for from the number's end on.
            const char* p = NextField(text);  // past the time
            if (store.m_bAbsTime) p = NextField(p);  // past the date's time
            const char* end;
            for (uint32_t i = 0; i < nA; ++i, p = NextField(end)) end = ParseFieldFloat(p, values[k][i]);
            if (!OneDigitStates(p, text + length, nD, states[k]))
                for (uint32_t j = 0; j < nD; ++j, p = NextField(end)) states[k][j] = StateOf(p, end);
        }
        if (!store.m_bAbsTime) {
            if (timeOfDay < previousTimeOfDay) ++days;
            previousTimeOfDay = timeOfDay;
            t = static_cast<uint32_t>(timeOfDay) + 86400u * days;
        }
        if (r == 0 && store.m_bAbsTime) block->StartTime = base = t;
        store.m_pTimeData[r] = t - base;
        if (k == kBlockRows - 1 || r + 1 == rows) {
            StoreValues(values, k + 1, nA, store.m_pAnalogData, r - k);
            StoreStates(states, k + 1, nD, store.m_pDigitalData, r - k);
        }
    }
    FitRingToRows(store, block, rows);
    if (!file->ReadString(row) || row != "%EndData%") return 0;
    return 1;
}
