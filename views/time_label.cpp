/*
 * Turns a pair of second counts into a date text and a clock text, both written to the caller's
 * buffers. A nonzero base gives a calendar date and time of day; a zero base gives t as an elapsed
 * duration, split into days and a clock.
 */
#include "views/time_label.h"

#include "classlib/format_text.h"

namespace {

const int64_t kSecondsPerDay = 86400;

struct CalendarDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
};

// The proleptic Gregorian date of a day count since 1970-01-01.
CalendarDate DateOfDay(int64_t days) {
    // Counted in 400-year eras that begin on 1 March, so the leap day ends each year.
    const int64_t z = days + 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down, which keeps
    // dayOfEra within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months from March repeat a 153-day pattern every five months. Day 0 gives dayOfYear 306 and
    // monthFromMarch 10, hence 1 January, and the year gains one: 1970.
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CalendarDate d;
    d.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    d.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    d.year = static_cast<int>(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

void FormatClock(char* timeText, int64_t hours, int64_t secondsOfHour) {
    kx::FormatText(timeText, kTimeLabelSize, "%02d:%02d:%02d", static_cast<int>(hours),
                   static_cast<int>(secondsOfHour / 60), static_cast<int>(secondsOfHour % 60));
}

}  // namespace

void FormatTimeLabel(char* dateText, char* timeText, int32_t t, int32_t base, int32_t dayLetter, int32_t numeric) {
    if (t < 0) t = 0;
    // A negative base becomes 1, not 0, so it still selects the calendar branch.
    if (base < 0) base = 1;
    if (base != 0) {
        // Both parts are non-negative, so their 32-bit sum is a time up to the year 2106.
        const int64_t when = static_cast<int64_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(t));
        const int64_t seconds = when % kSecondsPerDay;
        const CalendarDate d = DateOfDay(when / kSecondsPerDay);
        if (numeric)
            kx::FormatText(dateText, kTimeLabelSize, "%02d.%02d.%04d", d.day, d.month, d.year);
        else
            kx::FormatText(dateText, kTimeLabelSize, "%d-%3.3s-%04d", d.day,
                           "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC" + 3 * (d.month - 1), d.year);
        FormatClock(timeText, seconds / 3600, seconds % 3600);
        return;
    }
    const int64_t days = t / kSecondsPerDay;
    const int64_t rest = t - days * kSecondsPerDay;
    // Numeric durations fold days into the hours: 90000 seconds gives an empty date and 25:00:00.
    if (numeric) {
        dateText[0] = '\0';
        FormatClock(timeText, rest / 3600 + 24 * days, rest % 3600);
        return;
    }
    if (days != 0)
        kx::FormatText(dateText, kTimeLabelSize, "%ld %c", static_cast<long>(days), dayLetter != 0 ? 'd' : 'T');
    else
        dateText[0] = '\0';
    FormatClock(timeText, rest / 3600, rest % 3600);
}
