#include "trendfile/time_of_day.h"

#include <stdint.h>
#include <string.h>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Hours of at least two digits, then ":mm:ss"; stops at the first character
// that does not fit, so it never reads past the text's end.
bool ReadTime(const char* p, int& seconds) {
    int64_t hours = 0;
    int digits = 0;
    for (; digits < 8 && IsDigit(p[digits]); ++digits) hours = hours * 10 + (p[digits] - '0');
    if (digits < 2 || p[digits] != ':') return false;
    p += digits + 1;
    if (!IsDigit(p[0]) || !IsDigit(p[1]) || p[2] != ':' || !IsDigit(p[3]) || !IsDigit(p[4])) return false;
    const int64_t total = hours * 3600 + ((p[0] - '0') * 10 + (p[1] - '0')) * 60 + (p[3] - '0') * 10 + (p[4] - '0');
    if (total > INT32_MAX) return false;
    seconds = static_cast<int>(total);
    return true;
}

}  // namespace

int ParseTimeOfDay(const char* text) {
    if (!text) return 0;
    int seconds = 0;
    if (ReadTime(text, seconds)) return seconds;
    const size_t dateLength = 11;  // "dd.mm.yyyy "
    if (strnlen(text, dateLength) == dateLength && ReadTime(text + dateLength, seconds)) return seconds;
    return 0;
}
