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

namespace {

// The general path of ParseFieldFloat: the field up to its end, with ',' as '.'.
float ParseFieldGenerally(const char* p) {
    p = SkipBlanks(p);
    // ParseDouble takes no more than 127 characters of a number, so 200 of
    // them decide its value.
    char field[201];
    size_t n = 0;
    for (; n < sizeof field - 1 && p[n] && p[n] != ';'; ++n) field[n] = p[n] == ',' ? '.' : p[n];
    field[n] = '\0';
    return static_cast<float>(kx::ParseDouble(field));
}

const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

namespace {

// ParseFieldFloat for any form.
const char* ParseFieldFully(const char* p, float& value) {
    const char* const field = p;
    p = SkipBlanks(p);
    const char* const start = p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    // Nine digits fit 32 bits, as most fields do; up to 15 significant ones in 64.
    uint32_t low = 0;
    uint64_t mantissa = 0;
    int taken = 0, significant = 0, decimals = 0;
    bool digits = false, point = false;
    for (;; ++p) {
        if (IsDigit(*p)) {
            digits = true;
            significant += (mantissa | low) != 0 || *p != '0';
            decimals += point;
            if (taken < 9) {
                low = low * 10 + static_cast<uint32_t>(*p - '0');
                ++taken;
            } else {
                if (taken == 9) mantissa = low;
                mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
                ++taken;
            }
        } else if ((*p == '.' || *p == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        value = 0.0f;
        return field;
    }
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        const bool down = *e == '-';
        if (*e == '+' || *e == '-') ++e;
        if (IsDigit(*e)) {
            for (; IsDigit(*e) && exponent < 1000; ++e) exponent = exponent * 10 + (*e - '0');
            while (IsDigit(*e)) ++e;
            if (exponent >= 1000) {
                value = ParseFieldGenerally(field);
                return e;
            }
            if (down) exponent = -exponent;
            p = e;
        }
    }
    // Beyond these the mantissa or the power of ten is no exact double, or
    // ParseDouble would cut the text.
    const int scale = exponent - decimals;
    if (significant > 15 || p - start > 100 || scale > 22 || scale < -22) {
        value = ParseFieldGenerally(field);
        return p;
    }
    double v = taken <= 9 ? static_cast<double>(static_cast<int32_t>(low)) : static_cast<double>(mantissa);  // exact
    v = scale >= 0 ? v * kPowersOfTen[scale] : v / kPowersOfTen[-scale];  // one rounding
    value = static_cast<float>(negative ? -v : v);
    return p;
}

}  // namespace

const char* ParseFieldFloat(const char* p, float& value) {
    // Most fields: a sign, up to nine digits with a decimal mark, no exponent.
    const char* q = p;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    uint32_t mantissa = 0;
    int digits = 0, decimals = 0;
    for (; IsDigit(*q); ++q, ++digits) mantissa = mantissa * 10 + static_cast<uint32_t>(*q - '0');
    if (*q == '.' || *q == ',') {
        for (++q; IsDigit(*q); ++q, ++digits, ++decimals) mantissa = mantissa * 10 + static_cast<uint32_t>(*q - '0');
    }
    if (digits == 0 || digits > 9 || *q == 'e' || *q == 'E') return ParseFieldFully(p, value);
    double v = static_cast<double>(static_cast<int32_t>(mantissa));  // exact
    if (decimals) v /= kPowersOfTen[decimals];                         // one rounding
    value = static_cast<float>(negative ? -v : v);
    return q;
}
