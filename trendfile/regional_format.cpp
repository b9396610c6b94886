/*
 * Keeps the current variant in one global, which each row conversion reads, so SetRegionalFormat
 * has to run before the first row is converted.
 */
#include "trendfile/regional_format.h"

#include "trendfile/trend_fields.h"

int g_RegionalFormat = 0;

void SetRegionalFormat(CString word) {
    // Any other word, an empty one included, goes back to 0, so an earlier variant does not
    // linger.
    if (word == "EN")
        g_RegionalFormat = 1;
    else if (word == "US")
        g_RegionalFormat = 2;
    else
        g_RegionalFormat = 0;
}

namespace {

// "m/d/y" at the start of text.
bool ReadMonthFirstDate(const char* text, int32_t& month, int32_t& day, int32_t& year) {
    const char* p = ScanInt(text, month);
    if (!p || *p != '/') return false;
    p = ScanInt(p + 1, day);
    if (!p || *p != '/') return false;
    return ScanInt(p + 1, year) != nullptr;
}

}  // namespace

void ConvertRegionalLine(CString* row, bool decimal, bool dates) {
    if (g_RegionalFormat == 0) return;
    // Separators change before decimal points, or the new decimal commas would turn into ";" too.
    // Dates come last to keep their points: US "3/14/2024 10:00:00,1.5" ends as "14.03.2024
    // 10:00:00;1,5".
    row->Replace(',', ';');
    if (decimal) row->Replace('.', ',');
    if (!dates) return;
    if (g_RegionalFormat == 1) {
        row->Replace('/', '.');
        return;
    }
    const int blank = row->Find(' ');
    const CString first = blank >= 0 ? row->Left(blank) : *row;
    int32_t month = 0, day = 0, year = 0;
    if (first.IsEmpty() || !ReadMonthFirstDate(first, month, day, year)) return;
    CString date;
    date.Format("%02d.%02d.%04d", static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
    row->Replace(first, date);
}
