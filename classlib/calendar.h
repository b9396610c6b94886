// Calendar dates as day counts and back (proleptic Gregorian calendar, 64-bit,
// no C runtime): the trend files' recorded times and every shown date.
#pragma once
#include <stdint.h>

const int64_t kSecondsPerDay = 86400;

struct CalendarDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
};

// Days from 1 January 1970 to the given date. A day beyond the end of its
// month counts on into the next month (31 April is 1 May); month must be 1 to 12.
int64_t DaysSince1970(int year, int month, int day);

// The date of a day count since 1 January 1970.
CalendarDate DateOfDay(int64_t days);
