#include "classlib/time_label.h"

#include "classlib/calendar.h"
#include "classlib/format_text.h"

namespace {

void FormatClock(char* timeText, int64_t hours, int64_t secondsOfHour) {
    kx::FormatText(timeText, kTimeLabelSize, "%02d:%02d:%02d", static_cast<int>(hours),
                   static_cast<int>(secondsOfHour / 60), static_cast<int>(secondsOfHour % 60));
}

}  // namespace

void FormatTimeLabel(char* dateText, char* timeText, int32_t t, int32_t base, int32_t dayLetter, int32_t numeric) {
    if (t < 0) t = 0;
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
