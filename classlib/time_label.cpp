#include "classlib/time_label.h"

#include "classlib/calendar.h"
#include "classlib/format_text.h"
#include "classlib/number_text.h"

namespace {

// "%02d:%02d:%02d" of hours, minutes and seconds, all non-negative; a trend
// file row takes one, so the digits are written here without the runtime.
void FormatClock(char* timeText, uint32_t hours, uint32_t secondsOfHour) {
    char* p = kx::AppendDecimal(timeText, hours, 2);
    *p++ = ':';
    p = kx::AppendDecimal(p, secondsOfHour / 60, 2);
    *p++ = ':';
    p = kx::AppendDecimal(p, secondsOfHour % 60, 2);
    *p = '\0';
}

// "%02d.%02d.%04d" of a date from 1970 on, likewise.
void FormatNumericDate(char* dateText, const CalendarDate& d) {
    char* p = kx::AppendDecimal(dateText, static_cast<uint32_t>(d.day), 2);
    *p++ = '.';
    p = kx::AppendDecimal(p, static_cast<uint32_t>(d.month), 2);
    *p++ = '.';
    p = kx::AppendDecimal(p, static_cast<uint32_t>(d.year), 4);
    *p = '\0';
}

}  // namespace

void FormatTimeLabel(char* dateText, char* timeText, int32_t t, int32_t base, int32_t dayLetter, int32_t numeric) {
    if (t < 0) t = 0;
    if (base < 0) base = 1;
    const uint32_t day = static_cast<uint32_t>(kSecondsPerDay);  // every time here fits 32 bits
    if (base != 0) {
        // Both parts are non-negative, so their 32-bit sum is a time up to the year 2106.
        const uint32_t when = static_cast<uint32_t>(base) + static_cast<uint32_t>(t);
        const uint32_t seconds = when % day;
        const CalendarDate d = DateOfDay(when / day);
        if (numeric)
            FormatNumericDate(dateText, d);
        else
            kx::FormatText(dateText, kTimeLabelSize, "%d-%3.3s-%04d", d.day,
                           "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC" + 3 * (d.month - 1), d.year);
        FormatClock(timeText, seconds / 3600, seconds % 3600);
        return;
    }
    const uint32_t days = static_cast<uint32_t>(t) / day;
    const uint32_t rest = static_cast<uint32_t>(t) - days * day;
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
