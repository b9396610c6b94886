// The time of day at the start of a data row.
#pragma once

// Seconds of "hh:mm:ss" at the start of text, or behind a date of ten
// characters and a blank (offset 11). The hours may run to more than two
// digits, as in relative times with the days folded into the hours.
// 0 when no time can be read at either place.
int ParseTimeOfDay(const char* text);
