/*
 * Expands message patterns in one pass, copying the stretches between inserts and the arguments to
 * a separate text, so an inserted "%1" is not expanded again.
 */
#include "classlib/format_strings.h"

#include <utility>

void AfxFormatStrings(CString& out, const char* pattern, const char* const* args, int count) {
    CString text;
    if (pattern) {
        const char* run = pattern;
        for (const char* p = pattern; *p; ++p) {
            const int k = (p[0] == '%' && p[1] >= '1' && p[1] <= '9') ? p[1] - '1' : -1;
            if (k < 0 || k >= count) continue;
            text += CString(run, static_cast<int>(p - run));
            text += args[k];
            // Steps over the digit: with "%1 x" the next run starts at the blank.
            run = ++p + 1;
        }
        text += run;
    }
    // Assigned last, so pattern and arguments may point into out.
    out = std::move(text);
}

void AfxFormatString1(CString& out, UINT id, const char* arg1) {
    CString pattern;
    pattern.LoadString(id);
    AfxFormatStrings(out, pattern, &arg1, 1);
}

void AfxFormatString2(CString& out, UINT id, const char* arg1, const char* arg2) {
    CString pattern;
    pattern.LoadString(id);
    const char* args[] = {arg1, arg2};
    AfxFormatStrings(out, pattern, args, 2);
}
