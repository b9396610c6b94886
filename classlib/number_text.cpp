/*
 * Converts numbers to and from text with a '.' point although the C runtime's functions follow the
 * locale. Output is printed first and its radix then replaced; input goes the other way, with the
 * locale's radix put into a copy that strtod reads. Integers have no radix and are added up digit
 * by digit.
 */
#include "classlib/number_text.h"

#include <ctype.h>
#include <limits.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace kx {

size_t PointForRadix(char* out, size_t outSize, const char* text) {
    // The C runtime writes the locale's radix character: put the point back.
    const char* radix = localeconv()->decimal_point;
    const size_t radixLen = (radix && *radix) ? strlen(radix) : 0;
    size_t o = 0;
    // o never passes i, as a radix of one or more bytes shrinks to one; this is what lets out be
    // text itself.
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
    // A double has at most 309 digits before the point; with sign, point and NUL that leaves room
    // for 88 decimals.
    char text[400];
    snprintf(text, sizeof text, "%.*f", decimals, value);
    return static_cast<int>(PointForRadix(out, outSize, text));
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
        // The locale's radix may be longer than one byte, so it is copied whole.
        for (const char* r = (radix && *radix) ? radix : "."; *r; ++r) take(*r);
        while (isdigit((unsigned char)*p)) take(*p++), digits = true;
    }
    // A sign or point alone, as in "-.", is no number.
    if (!digits) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        // The exponent counts only with a digit in it: "2e+x" reads as 2.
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
        // Clamping at every step keeps v * 10 + 9 far from overflow however many digits follow.
        // The limit is one above LONG_MAX, so 2147483648 still saturates while -2147483648 is
        // exact.
        if (v > 0x80000000ull) v = 0x80000000ull;
    }
    // Out of range saturates, as the runtime's atol does.
    if (negative) return v >= 0x80000000ull ? LONG_MIN : -static_cast<long>(v);
    return v > 0x7FFFFFFFull ? LONG_MAX : static_cast<long>(v);
}

}  // namespace kx
