#include "trendfile/trend_fields.h"

#include <math.h>
#include <string.h>

#include "classlib/number_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p) {
    while (IsBlank(*p)) ++p;
    return p;
}

// Length of "inf", "infinity" or "nan" at p, any case; 0 for none.
size_t SpecialLength(const char* p) {
    if (strncasecmp(p, "infinity", 8) == 0) return 8;
    if (strncasecmp(p, "inf", 3) == 0 || strncasecmp(p, "nan", 3) == 0) return 3;
    return 0;
}

}  // namespace

const char* ScanInt(const char* p, int32_t& value) {
    p = SkipBlanks(p);
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!IsDigit(*p)) return nullptr;
    int64_t v = 0;
    for (; IsDigit(*p); ++p) {
        v = v * 10 + (*p - '0');
        if (v > 0x80000000LL) return nullptr;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return nullptr;
    value = static_cast<int32_t>(v);
    return p;
}

bool ReadIntField(const char* field, int32_t& value) {
    const char* end = ScanInt(field, value);
    return end && *end == '\0';
}

bool ReadFloatField(const char* field, float& value) {
    const char* p = SkipBlanks(field);
    const char* number = p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (const size_t special = SpecialLength(p)) {
        if (p[special] != '\0') return false;
        const float magnitude = (*p == 'n' || *p == 'N') ? NAN : INFINITY;
        value = negative ? -magnitude : magnitude;
        return true;
    }
    bool digits = false;
    for (; IsDigit(*p); ++p) digits = true;
    if (*p == '.')
        for (++p; IsDigit(*p); ++p) digits = true;
    if (!digits) return false;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (IsDigit(*q)) {
            while (IsDigit(*q)) ++q;
            p = q;
        }
    }
    if (*p != '\0') return false;
    value = static_cast<float>(kx::ParseDouble(number));
    return true;
}
