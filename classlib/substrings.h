// Picking one field out of a separated text.
#pragma once
#include "classlib/cstring.h"

// The field with the 0-based index of full, split at sep, into out; FALSE (and
// an empty out) when full has fewer fields or is null.
BOOL AfxExtractSubString(CString& out, const char* full, int index, char sep = '\n');
