// Number texts that never depend on the C locale.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace kx {

// Copies a number text of the C runtime into out with the locale's radix
// character replaced by '.'; out may be text itself. Returns the length.
size_t PointForRadix(char* out, size_t outSize, const char* text);

// Fixed-point text of value with the given number of decimals and a '.' point,
// e.g. 100.000 or -2.250; never an exponent. Returns the text's length.
int FormatFixed(char* out, size_t outSize, double value, int decimals);

// Writes value in decimal with at least minDigits digits (leading zeros), as
// "%0*u" would, and no NUL; returns the end. out needs room for 10 digits or
// minDigits, whichever is more.
inline char* AppendDecimal(char* out, uint32_t value, int minDigits = 1) {
    int digits = 1;
    for (uint32_t rest = value / 10; rest != 0; rest /= 10) ++digits;
    for (; minDigits > digits; --minDigits) *out++ = '0';
    char* end = out + digits;
    for (char* p = end; p != out; value /= 10) *--p = static_cast<char>('0' + value % 10);
    return end;
}

// The numbers 0 to 999 as three digits with leading zeros, and the count of
// their digits without them.
struct DigitTriplet {
    char digits[3];
    char length;
};
struct DigitTriplets {
    DigitTriplet of[1000];
};
constexpr DigitTriplets MakeDigitTriplets() {
    DigitTriplets t{};
    for (int n = 0; n < 1000; ++n)
        t.of[n] = DigitTriplet{{static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                                static_cast<char>('0' + n % 10)},
                               static_cast<char>(n >= 100 ? 3 : n >= 10 ? 2 : 1)};
    return t;
}
inline constexpr DigitTriplets kDigitTriplets = MakeDigitTriplets();

// FormatFixed(out, outSize, value, 3) for a float. Where value x 1000 is
// below 2^31 in magnitude, it is exact in a double and rounded here, half to
// even as printf rounds; anything else goes through FormatFixed. Inline, as a
// trend file row takes a dozen.
inline int FormatFixed3(char* out, size_t outSize, float value) {
    const double scaled = static_cast<double>(value) * 1000.0;  // 24 + 10 significant bits: exact
    const double magnitude = scaled < 0 ? -scaled : scaled;
    // "-2147483.648" and a NUL take 13 bytes.
    if (!(magnitude < 2147483648.0) || outSize < 13) return FormatFixed(out, outSize, value, 3);
    int32_t thousandths = static_cast<int32_t>(magnitude);
    const double rest = magnitude - thousandths;  // exact
    thousandths += (rest > 0.5) | ((rest == 0.5) & (thousandths & 1));
    char* p = out;
    if (__builtin_signbit(value)) *p++ = '-';  // printf keeps the sign of -0.0 and of what rounds to 0
    const uint32_t whole = static_cast<uint32_t>(thousandths) / 1000;
    if (whole < 1000) {
        // Four bytes from the first significant digit on; the point and the
        // decimals then take the place of what follows the digits.
        const DigitTriplet& t = kDigitTriplets.of[whole];
        memcpy(p, t.digits + 3 - t.length, 4);
        p += t.length;
    } else {
        p = AppendDecimal(p, whole);
    }
    p[0] = '.';
    memcpy(p + 1, kDigitTriplets.of[static_cast<uint32_t>(thousandths) % 1000].digits, 3);
    p[4] = '\0';
    return static_cast<int>(p + 4 - out);
}

// The number at the start of text as atof reads it (blanks, sign, digits, '.',
// exponent), with '.' as the point whatever the locale; 0.0 when there is none.
double ParseDouble(const char* text);

// The integer at the start of text as atol reads it; 0 when there is none.
long ParseLong(const char* text);

}  // namespace kx
