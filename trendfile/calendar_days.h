// Calendar dates as day counts, for the recorded times of imported logs.
#pragma once
#include <stdint.h>

// Days from 1 January 1970 to the given date of the Gregorian calendar. A day
// beyond the end of its month counts on into the next month (31 April is
// 1 May); month must be 1 to 12.
int64_t DaysSince1970(int year, int month, int day);
