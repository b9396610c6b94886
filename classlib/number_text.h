// Number texts that never depend on the C locale.
#pragma once
#include <stddef.h>

namespace kx {

// Copies a number text of the C runtime into out with the locale's radix
// character replaced by '.'; out may be text itself. Returns the length.
size_t PointForRadix(char* out, size_t outSize, const char* text);

// Fixed-point text of value with the given number of decimals and a '.' point,
// e.g. 100.000 or -2.250; never an exponent. Returns the text's length.
int FormatFixed(char* out, size_t outSize, double value, int decimals);

// The number at the start of text as atof reads it (blanks, sign, digits, '.',
// exponent), with '.' as the point whatever the locale; 0.0 when there is none.
double ParseDouble(const char* text);

// The integer at the start of text as atol reads it; 0 when there is none.
long ParseLong(const char* text);

}  // namespace kx
