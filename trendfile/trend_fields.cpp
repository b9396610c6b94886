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

const char* ScanFloat(const char* p, float& value) {
    p = SkipBlanks(p);
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    bool digits = false;
    for (; IsDigit(*q); ++q) digits = true;
    if (*q == '.')
        for (++q; IsDigit(*q); ++q) digits = true;
    if (!digits) return nullptr;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        if (IsDigit(*e)) {
            while (IsDigit(*e)) ++e;
            q = e;
        }
    }
    value = static_cast<float>(kx::ParseDouble(p));
    return q;
}

bool ReadFloatField(const char* field, float& value) {
    const char* p = SkipBlanks(field);
    const bool negative = *p == '-';
    const char* word = *p == '+' || *p == '-' ? p + 1 : p;
    if (const size_t special = SpecialLength(word)) {
        if (word[special] != '\0') return false;
        const float magnitude = (*word == 'n' || *word == 'N') ? NAN : INFINITY;
        value = negative ? -magnitude : magnitude;
        return true;
    }
    float number;
    const char* end = ScanFloat(p, number);
    if (!end || *end != '\0') return false;
    value = number;
    return true;
}
