// Date and time texts of the time axis, the value table, the print header and trend file rows.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "classlib/time_label.h"

namespace {

// A base of 0 selects the relative form, another base the absolute one. dayLetter matters for the
// relative day count, where 0 gives 'T' and 1 or 2 give 'd'. numeric selects the dotted date, or
// in the relative form hours that include the days.
struct LabelCase {
    int32_t t;
    int32_t base;
    int32_t dayLetter;
    int32_t numeric;
    const char* date;
    const char* time;
};

// 90061 seconds are 86400 + 3661, so they read "1 T" with 01:01:01, or 25:01:01 when numeric. A
// negative base becomes 1 and not 0, which keeps the label absolute: base -100 with t = 5 is
// second 6 of 1970.
TEST(FormatTimeLabel, TextsOfEveryForm) {
    const LabelCase cases[] = {
        // Absolute: UTC calendar fields of base + t.
        {0, 959515200, 0, 0, "28-MAY-2000", "12:00:00"},
        {0, 959515200, 1, 1, "28.05.2000", "12:00:00"},
        {45296, 1709164800, 0, 0, "29-FEB-2024", "12:34:56"},  // leap day
        {0, 1709622489, 2, 0, "5-MAR-2024", "07:08:09"},       // day without a leading zero
        {0, 1709622489, 0, 1, "05.03.2024", "07:08:09"},
        {1, 978307198, 0, 0, "31-DEC-2000", "23:59:59"},
        {2, 978307198, 0, 1, "01.01.2001", "00:00:00"},
        {1960058752, 2147483647, 0, 1, "28.02.2100", "23:59:59"},  // 2100 has no leap day
        {1960058753, 2147483647, 0, 0, "1-MAR-2100", "00:00:00"},
        {1, 2147483647, 0, 0, "19-JAN-2038", "03:14:08"},  // the sum goes past 31 bits
        {2147483647, 2147483647, 0, 1, "07.02.2106", "06:28:14"},
        // A negative t counts as 0, a negative base as 1.
        {-5, 959515200, 0, 0, "28-MAY-2000", "12:00:00"},
        {5, -100, 0, 0, "1-JAN-1970", "00:00:06"},
        {5, -1, 0, 1, "01.01.1970", "00:00:06"},
        // Relative: a day count with its letter, or the days in the hours.
        {0, 0, 0, 0, "", "00:00:00"},
        {3599, 0, 0, 0, "", "00:59:59"},
        {86399, 0, 1, 0, "", "23:59:59"},
        {86400, 0, 0, 0, "1 T", "00:00:00"},
        {90061, 0, 0, 0, "1 T", "01:01:01"},
        {90061, 0, 1, 0, "1 d", "01:01:01"},
        {90061, 0, 2, 0, "1 d", "01:01:01"},
        {90061, 0, 0, 1, "", "25:01:01"},
        {93784, 0, 1, 1, "", "26:03:04"},
        {359999, 0, 0, 1, "", "99:59:59"},
        {360000, 0, 0, 1, "", "100:00:00"},
        {2147483647, 0, 0, 0, "24855 T", "03:14:07"},
        {2147483647, 0, 1, 1, "", "596523:14:07"},
        {-1, 0, 0, 1, "", "00:00:00"},
        {-2147483647 - 1, 0, 1, 0, "", "00:00:00"},
    };
    for (const auto& c : cases) {
        char date[kTimeLabelSize], time[kTimeLabelSize];
        // Filling both buffers first shows that each text is written and terminated by the call
        // itself. Otherwise an untouched date buffer could pass for the empty date of a relative
        // label.
        memset(date, 'x', sizeof date);
        memset(time, 'x', sizeof time);
        FormatTimeLabel(date, time, c.t, c.base, c.dayLetter, c.numeric);
        EXPECT_STREQ(date, c.date) << c.t << " " << c.base << " " << c.dayLetter << " " << c.numeric;
        EXPECT_STREQ(time, c.time) << c.t << " " << c.base << " " << c.dayLetter << " " << c.numeric;
    }
}

TEST(FormatTimeLabel, MonthLettersAreUpperCaseInEveryLanguage) {
    // Midnight UTC on the first day of each month of 2023; January to February, for example, is
    // 2678400 seconds, or 31 days.
    const int32_t firstOfMonth2023[] = {1672531200, 1675209600, 1677628800, 1680307200, 1682899200, 1685577600,
                                        1688169600, 1690848000, 1693526400, 1696118400, 1698796800, 1701388800};
    const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 0; m < 12; ++m) {
        // The value goes in as dayLetter. In an absolute label it must change nothing, neither the
        // month's letters nor the numeric form.
        for (int32_t language = 0; language <= 2; ++language) {
            char date[kTimeLabelSize], time[kTimeLabelSize];
            // With t = 0 the label shows the base itself; the day is a plain "1" here, while the
            // numeric form below pads it to "01".
            FormatTimeLabel(date, time, 0, firstOfMonth2023[m], language, 0);
            EXPECT_EQ(std::string(date), std::string("1-") + names[m] + "-2023") << m << " " << language;
            FormatTimeLabel(date, time, 0, firstOfMonth2023[m], language, 1);
            char numericDate[16];
            // m counts from 0 and the printed month from 1, so m = 8 expects "01.09.2023".
            snprintf(numericDate, sizeof numericDate, "01.%02d.2023", m + 1);
            EXPECT_STREQ(date, numericDate);
            EXPECT_STREQ(time, "00:00:00");
        }
    }
}

}  // namespace
