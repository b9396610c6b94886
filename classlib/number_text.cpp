#include "classlib/number_text.h"

#include <ctype.h>
#include <limits.h>
#include <locale.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace kx {

size_t PointForRadix(char* out, size_t outSize, const char* text) {
    // The C runtime writes the locale's radix character: put the point back.
    const char* radix = localeconv()->decimal_point;
    const size_t radixLen = (radix && *radix) ? strlen(radix) : 0;
    size_t o = 0;
    for (size_t i = 0; text[i] && o + 1 < outSize;) {
        if (radixLen && strncmp(text + i, radix, radixLen) == 0 && !isdigit((unsigned char)text[i])) {
            out[o++] = '.';
            i += radixLen;
        } else {
            out[o++] = text[i++];
        }
    }
    if (outSize) out[o] = '\0';
    return o;
}

int FormatFixed(char* out, size_t outSize, double value, int decimals) {
    char text[400];
    snprintf(text, sizeof text, "%.*f", decimals, value);
    return static_cast<int>(PointForRadix(out, outSize, text));
}

int FormatFixed3(char* out, size_t outSize, float value) {
    const double scaled = static_cast<double>(value) * 1000.0;  // 24 + 10 significant bits: exact
    const double magnitude = scaled < 0 ? -scaled : scaled;
    // "-2147483.648" and a NUL take 13 bytes.
    if (!(magnitude < 2147483648.0) || outSize < 13) return FormatFixed(out, outSize, value, 3);
    uint32_t thousandths = static_cast<uint32_t>(static_cast<int32_t>(magnitude));
    const double rest = magnitude - thousandths;  // exact
    thousandths += static_cast<uint32_t>((rest > 0.5) | ((rest == 0.5) & (thousandths & 1u)));
    char* p = out;
    if (signbit(value)) *p++ = '-';  // printf keeps the sign of -0.0 and of what rounds to 0
    p = AppendDecimal(p, thousandths / 1000);
    const uint32_t decimals = thousandths % 1000;
    p[0] = '.';
    p[1] = static_cast<char>('0' + decimals / 100);
    p[2] = static_cast<char>('0' + decimals / 10 % 10);
    p[3] = static_cast<char>('0' + decimals % 10);
    p[4] = '\0';
    return static_cast<int>(p + 4 - out);
}

double ParseDouble(const char* text) {
    if (!text) return 0.0;
    // Take the longest numeric prefix, then hand it to strtod with the locale's point.
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    char number[128];
    size_t n = 0;
    auto take = [&](char c) {
        if (n + 1 < sizeof number) number[n++] = c;
    };
    if (*p == '+' || *p == '-') take(*p++);
    bool digits = false;
    while (isdigit((unsigned char)*p)) take(*p++), digits = true;
    const char* radix = localeconv()->decimal_point;
    if (*p == '.') {
        ++p;
        for (const char* r = (radix && *radix) ? radix : "."; *r; ++r) take(*r);
        while (isdigit((unsigned char)*p)) take(*p++), digits = true;
    }
    if (!digits) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (isdigit((unsigned char)*q)) {
            take(*p++);
            if (*p == '+' || *p == '-') take(*p++);
            while (isdigit((unsigned char)*p)) take(*p++);
        }
    }
    number[n] = '\0';
    return strtod(number, nullptr);
}

long ParseLong(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    unsigned long long v = 0;
    while (isdigit((unsigned char)*p)) {
        v = v * 10 + static_cast<unsigned>(*p++ - '0');
        if (v > 0x80000000ull) v = 0x80000000ull;
    }
    // Out of range saturates, as the runtime's atol does.
    if (negative) return v >= 0x80000000ull ? LONG_MIN : -static_cast<long>(v);
    return v > 0x7FFFFFFFull ? LONG_MAX : static_cast<long>(v);
}

}  // namespace kx
