/*
 * Steps over index separators, then copies up to the next one or the end.
 */
#include "classlib/substrings.h"

#include <string.h>

BOOL AfxExtractSubString(CString& out, const char* full, int index, char sep) {
    out.Empty();
    if (!full || index < 0) return FALSE;
    const char* field = full;
    for (; index > 0; --index) {
        // Searching for NUL would find the terminator and step past it, so with sep 0 only field 0
        // exists.
        const char* next = sep ? strchr(field, sep) : nullptr;
        if (!next) return FALSE;
        field = next + 1;
    }
    const char* end = sep ? strchr(field, sep) : nullptr;
    out = CString(field, static_cast<int>(end ? end - field : static_cast<ptrdiff_t>(strlen(field))));
    return TRUE;
}
