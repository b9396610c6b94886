// The data section of a trend file in text rows.
#include "classlib/number_text.h"
#include "classlib/stdio_file.h"
#include "trendblock/block_table.h"
#include "trendfile/date_time_parse.h"
#include "trendfile/readers.h"
#include "trendfile/regional_format.h"
#include "trendfile/ring_fit.h"
#include "trendfile/time_of_day.h"
#include "trendfile/trend_fields.h"

namespace {

int CountOf(const char* text, char ch) {
    int n = 0;
    for (const char* p = text; *p; ++p) n += *p == ch;
    return n;
}

// The start of the field after the one at p; the text's end when there is none,
// so that a field the row lacks reads as empty.
const char* NextField(const char* p) {
    while (*p && *p != ';') ++p;
    return *p ? p + 1 : p;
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
    CString row;
    for (uint32_t r = 0; r < rows; ++r) {
        const char* text;
        UINT length;
        if (!file->ReadLine(text, length)) return 0;
        if (!asTheyStand) {
            row = CString(text, static_cast<int>(length));
            ConvertRegionalLine(&row, true, true);
            text = row;
        }
        if (CountOf(text, ';') != fields) return 0;
        uint32_t t;
        if (store.m_bAbsTime) {
            row.Replace('.', '/');
            row.Replace(' ', ';');
            t = ParseDateTime(row, 0, ';');
            text = row;
        } else {
            const int d = ParseTimeOfDay(text);
            if (d < previousTimeOfDay) ++days;
            previousTimeOfDay = d;
            t = static_cast<uint32_t>(d) + 86400u * days;
        }
        if (r == 0 && store.m_bAbsTime) block->StartTime = base = t;
        store.m_pTimeData[r] = t - base;

        // Every ',' of a value is its decimal point.
        const char* p = NextField(text);  // past the time
        if (store.m_bAbsTime) p = NextField(p);  // past the date's time
        for (uint32_t i = 0; i < nA; ++i, p = NextField(p)) store.m_pAnalogData[i][r] = ParseFieldFloat(p);
        for (uint32_t j = 0; j < nD; ++j, p = NextField(p))
            store.m_pDigitalData[j][r] = static_cast<uint8_t>(kx::ParseLong(p) & 0xFF);
    }
    FitRingToRows(store, block, rows);
    if (!file->ReadString(row) || row != "%EndData%") return 0;
    return 1;
}
