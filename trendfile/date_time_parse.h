// The date and time at the start of a row of a dated controller log or a
// trend file.
#pragma once
#include <stdint.h>

#include "classlib/cstring.h"

// Seconds since 1970-01-01 00:00:00, counted without time zone, of the row's
// first field (a day/month/year date, month/day/year when monthFirst is 1)
// and its second field (h:m:s), both split at separator; 0 when either cannot
// be read (years 2002 to 2037). A day beyond the end of its month counts on
// into the next month.
// A date field that also holds the time behind its four-digit year
// ("24/12/2010 12:30:00") is split in the row itself: the year's characters
// become three blanks and the separator, so that the time and the values
// move one field on, as in rows with separate fields.
uint32_t ParseDateTime(CString& row, int monthFirst, char separator);
