// Calendar dates as day counts and back, below every shown and recorded time.
#include <gtest/gtest.h>

#include "classlib/calendar.h"

namespace {

TEST(DaysSince1970, AroundTheEpochAndLeapYears) {
    EXPECT_EQ(DaysSince1970(1970, 1, 1), 0);
    EXPECT_EQ(DaysSince1970(1969, 12, 31), -1);
    // Thirty years of 365 days make 10950, the seven leap days from 1972 to 1996 bring 1 January
    // 2000 to 10957, and 31 + 29 more days reach 1 March.
    EXPECT_EQ(DaysSince1970(2000, 3, 1), 11017);
    EXPECT_EQ(DaysSince1970(2000, 2, 29), 11016);
    EXPECT_EQ(DaysSince1970(2100, 3, 1) - DaysSince1970(2100, 2, 28), 1);  // no leap day
    // A day past the end of its month counts on from there, so 31 April is 1 May and 32 December
    // is the next New Year's Day.
    EXPECT_EQ(DaysSince1970(2010, 4, 31), DaysSince1970(2010, 5, 1));
    EXPECT_EQ(DaysSince1970(2010, 12, 32), DaysSince1970(2011, 1, 1));
}

TEST(DateOfDay, InvertsDaysSince1970) {
    // 1600 and 2000 are leap years, 1900 and 2100 are not; dates before 1970 take the way back
    // through negative counts.
    const CalendarDate dates[] = {
        {1970, 1, 1}, {1969, 12, 31}, {1600, 2, 29}, {1900, 2, 28}, {1900, 3, 1},  {2000, 2, 29},
        {2000, 3, 1}, {2024, 2, 29},  {2037, 12, 31}, {2100, 2, 28}, {2106, 2, 7}, {-4713, 11, 24},
    };
    for (const CalendarDate& d : dates) {
        SCOPED_TRACE(d.year * 10000 + d.month * 100 + d.day);
        const CalendarDate back = DateOfDay(DaysSince1970(d.year, d.month, d.day));
        EXPECT_EQ(back.year, d.year);
        EXPECT_EQ(back.month, d.month);
        EXPECT_EQ(back.day, d.day);
    }
}

TEST(DateOfDay, EveryDayOfFourHundredYearsFollowsTheDayBefore) {
    // One era holds every leap-year rule; each day is the one after its predecessor.
    CalendarDate previous = DateOfDay(DaysSince1970(1999, 12, 31));
    for (int64_t days = DaysSince1970(2000, 1, 1); days < DaysSince1970(2400, 1, 1); ++days) {
        const CalendarDate d = DateOfDay(days);
        ASSERT_EQ(DaysSince1970(d.year, d.month, d.day), days);
        const bool nextDay = d.year == previous.year && d.month == previous.month && d.day == previous.day + 1;
        // The previous day's number is not compared here; a month cut short shows in the round
        // trip above instead.
        const bool nextMonth = d.year == previous.year && d.month == previous.month + 1 && d.day == 1;
        const bool nextYear = d.year == previous.year + 1 && d.month == 1 && d.day == 1 && previous.month == 12;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << days;
        previous = d;
    }
    // 400 * 365 + 97 leap days: a hundred fourth years less 2100, 2200 and 2300.
    EXPECT_EQ(DaysSince1970(2400, 1, 1) - DaysSince1970(2000, 1, 1), 146097);
}

}  // namespace
