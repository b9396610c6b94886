// The one formatter of date and time texts: the time axis, the value table,
// the print header and the trend file rows all show times through it.
#pragma once
#include <stdint.h>

// Bytes of each text of FormatTimeLabel, its NUL included.
const int kTimeLabelSize = 20;

// Fills dateText and timeText (kTimeLabelSize bytes each) for the time t
// seconds after base. base is seconds since 1970 (shown in UTC, no time zone),
// or 0 for a time relative to the start: then the date text holds the day
// count ("%ld d" when dayLetter is not 0, "%ld T" when it is; empty below one
// day). numeric gives "dd.mm.yyyy" dates and, relative, no date but the days
// folded into the hours ("25:01:01"). A negative t counts as 0, a negative
// base as 1.
void FormatTimeLabel(char* dateText, char* timeText, int32_t t, int32_t base, int32_t dayLetter, int32_t numeric);
