// Controller logs whose first row names the columns: a row of a time of day
// and one value per column, the kind of each column taken from the first row.
#include "classlib/file.h"
#include "classlib/number_text.h"
#include "classlib/seams.h"
#include "classlib/stdio_file.h"
#include "classlib/substrings.h"
#include "classlib/calendar.h"
#include "trendfile/import_setup.h"
#include "trendfile/log_columns.h"
#include "trendfile/readers.h"
#include "trendfile/time_of_day.h"

namespace {

int Number(const char* text) { return static_cast<int>(kx::ParseLong(text)); }

// The header's dd.mm.yyyy as days since 1970; false for no date of 2008 to 2037.
bool HeaderDate(const CString& text, int64_t& days) {
    CString d, m, y;
    AfxExtractSubString(d, text, 0, '.');
    AfxExtractSubString(m, text, 1, '.');
    AfxExtractSubString(y, text, 2, '.');
    const int day = Number(d), month = Number(m), year = Number(y);
    if (year < 2008 || year > 2037 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    days = DaysSince1970(year, month, day);
    return true;
}

// The local calendar date of a time, as days since 1970; none before 1970.
bool LocalDate(int64_t when, int64_t& days) {
    if (when < 0) return false;
    const int64_t local = kx::LocalTimeOf(when);
    days = (local >= 0 ? local : local - (kSecondsPerDay - 1)) / kSecondsPerDay;
    return true;
}

}  // namespace

int ImportHeaderRowLog(CTrendMemory& store, CStdioFile* file) {
    // First pass: columns, kinds, rows and the time they span.
    file->SeekToBegin();
    CString header, row;
    file->ReadString(header);
    CStringArray names;
    SplitLogFields(header, ';', names);
    const CString dateText = names[0];
    int64_t dateDays = 0;
    if (!dateText.IsEmpty() && !HeaderDate(dateText, dateDays)) return 0;
    if (!file->ReadString(row)) return 0;

    const int firstTime = ParseTimeOfDay(row);
    const int columns = static_cast<int>(names.GetSize()) - 1;
    CStringArray fields, analogNames, digitalNames;
    CByteArray kinds;
    SplitLogFields(row, ';', fields);
    for (int i = 0; i < columns; ++i) {
        const CString value = i + 1 < fields.GetSize() ? fields[i + 1] : CString();
        const bool analog = !value.IsEmpty() && value.Find(',') >= 0;
        kinds.Add(analog ? kAnalogColumn : kDigitalColumn);
        (analog ? analogNames : digitalNames).Add(names[i + 1]);
    }
    // No trend block holds more channels: refused before anything changes.
    if (analogNames.GetSize() > ZELVO_MAX_ANALOG || digitalNames.GetSize() > ZELVO_MAX_DIGITAL) return 0;

    uint32_t rows = 1;
    int64_t total = 0;
    for (int previous = firstTime; file->ReadString(row);) {
        if (++rows > ZELVO_MAX_CAPACITY) return 0;
        const int t = ParseTimeOfDay(row);
        if (t < previous) total += kSecondsPerDay;  // the next day
        total += t - previous;
        previous = t;
    }
    const int64_t cycle = rows > 1 ? total * 1000 / (rows - 1) : 0;
    if (cycle <= 0 || cycle > INT32_MAX || total > UINT32_MAX) return 0;

    const ImportedTrend trend = {static_cast<uint32_t>(cycle), static_cast<int32_t>(rows),
                                 static_cast<int32_t>(analogNames.GetSize()),
                                 static_cast<int32_t>(digitalNames.GetSize()), 1, ZELVO_SOURCE_HEADER_ROW_LOG};
    TrendBlock* block = StartImportedTrend(store, trend);
    if (!block) return 0;
    block->SampleCount = rows;
    block->ElapsedSec = static_cast<uint32_t>(total);
    block->ElapsedMs = 0;
    block->TimeSpan = static_cast<float>(total);
    if (dateText.IsEmpty()) {
        // The recording ended when the file was last written.
        CFileStatus status;
        if (!file->GetStatus(status) || !LocalDate(status.m_mtime - static_cast<int64_t>(block->TimeSpan), dateDays))
            return 0;
    }
    const int64_t start = dateDays * kSecondsPerDay + firstTime;
    if (start < 0 || start > UINT32_MAX) return 0;
    block->StartTime = static_cast<uint32_t>(start);
    SetColumnChannels(block, analogNames, digitalNames);

    // Second pass: one sample per row, its time counted on across midnight.
    file->SeekToBegin();
    file->ReadString(header);
    uint32_t r = 0;
    for (int previous = firstTime, days = 0; r < rows && file->ReadString(row); ++r) {
        const int t = ParseTimeOfDay(row);
        if (t < previous) ++days;
        previous = t;
        store.m_pTimeData[r] = static_cast<uint32_t>(t - firstTime) + static_cast<uint32_t>(days) * 86400u;
        SplitLogFields(row, ';', fields);
        int analog = 0, digital = 0;
        for (int i = 0; i < columns; ++i) {
            const float value = i + 1 < fields.GetSize() ? LogValue(fields[i + 1]) : 0.0f;
            if (kinds[i] == kAnalogColumn)
                store.m_pAnalogData[analog++][r] = value;
            else
                store.m_pDigitalData[digital++][r] = value > 0.0f ? 1 : 0;
        }
    }
    block->SampleCount = r;
    block->UndrawnCount = r;
    block->WriteIndex = r % rows;
    FreezeImportedTrend(store);
    return 1;
}
