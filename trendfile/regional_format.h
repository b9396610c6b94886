// The regional variant of the trend file being read, as its "Format" line
// announces it, and the rewrite of its data rows into the common form.
#pragma once
#include "classlib/cstring.h"

// 0: ";" between fields, decimal comma, dates d.m.y; 1 ("EN"): "," between
// fields, decimal point, dates d/m/y; 2 ("US"): as 1 with dates m/d/y.
extern int g_RegionalFormat;

void SetRegionalFormat(CString word);

// Rewrites a row of the current variant into the form of variant 0: ";"
// between fields, with decimal set a decimal comma, with dates set dates as
// dd.mm.yyyy. A US row whose first field is no month/day/year keeps its date.
void ConvertRegionalLine(CString* row, bool decimal, bool dates);
