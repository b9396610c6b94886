// Message texts with inserts: %1 to %9 in a pattern stand for the 1st to 9th
// argument. A %n without an argument stays as it is; a null argument inserts nothing.
#pragma once
#include "classlib/cstring.h"

void AfxFormatStrings(CString& out, const char* pattern, const char* const* args, int count);

// The pattern is the string resource id of the current resource module; an
// id without a string gives an empty text.
void AfxFormatString1(CString& out, UINT id, const char* arg1);
void AfxFormatString2(CString& out, UINT id, const char* arg1, const char* arg2);
