#include "trendfile/date_time_parse.h"

#include "classlib/number_text.h"
#include "classlib/substrings.h"
#include "classlib/calendar.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Number(const CString& text) { return static_cast<int>(kx::ParseLong(text)); }

// Moves the time that follows the year of the row's date field into a field
// of its own. yearAt is where the year starts in the row.
void SplitTimeFromYear(CString& row, int yearAt, char separator) {
    for (int k = 0; k < 3; ++k) row.SetAt(yearAt + k, ' ');
    row.SetAt(yearAt + 3, separator);
}

}  // namespace

uint32_t ParseDateTime(CString& row, int monthFirst, char separator) {
    CString date, first, second, year;
    AfxExtractSubString(date, row, 0, separator);
    if (!AfxExtractSubString(first, date, 0, '/') || !AfxExtractSubString(second, date, 1, '/') ||
        !AfxExtractSubString(year, date, 2, '/'))
        return 0;
    if (year.GetLength() > 4) {
        // Only a year of four digits is taken, and only a time behind a blank
        // is split off; trailing blanks are no time.
        for (int k = 0; k < 4; ++k)
            if (!IsDigit(year[k])) return 0;
        CString rest = year.Mid(4);
        if (!rest.Trim().IsEmpty()) {
            if (year[4] != ' ') return 0;
            SplitTimeFromYear(row, first.GetLength() + 1 + second.GetLength() + 1, separator);
        }
        year = year.Left(4);
    }
    const int d = Number(monthFirst ? second : first);
    const int m = Number(monthFirst ? first : second);
    const int y = Number(year);
    if (y < 2002 || y > 2037 || m < 1 || m > 12 || d < 1 || d > 31) return 0;

    CString time, hours, minutes, seconds;
    AfxExtractSubString(time, row, 1, separator);
    AfxExtractSubString(hours, time, 0, ':');
    AfxExtractSubString(minutes, time, 1, ':');
    AfxExtractSubString(seconds, time, 2, ':');
    const int h = Number(hours), mi = Number(minutes), s = Number(seconds);
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return 0;
    const int64_t days = DaysSince1970(y, m, d);
    return static_cast<uint32_t>(days * kSecondsPerDay + h * 3600 + mi * 60 + s);
}
