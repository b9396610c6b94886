// Reading numbers out of the fields of trend file lines, bounded and with
// '.' as the decimal point whatever the C locale.
#pragma once
#include <stdint.h>

// As the %d of scanf: blanks, a sign and digits at p. The end of the number,
// or null when there is none or it does not fit 32 bits.
const char* ScanInt(const char* p, int32_t& value);

// A decimal number at p as the %e of scanf reads it: blanks, a sign, digits
// with an optional point and exponent. The end of the number, or null when
// there is none (value then stays as it was).
const char* ScanFloat(const char* p, float& value);

// The whole field is one integer (leading blanks allowed).
bool ReadIntField(const char* field, int32_t& value);

// The whole field is one decimal number (leading blanks, sign, digits with an
// optional point and exponent, or inf / nan as the C runtime prints them).
bool ReadFloatField(const char* field, float& value);

// The number at the start of a data row's field as kx::ParseDouble reads it
// once every ',' of the field is a '.', rounded to a float, into value; the
// result is the end of what was read (never past the field's ';'). The common forms
// (up to 15 significant digits, a power of ten up to 22 from the point) are
// read here with the one rounding of the double that ParseDouble gives; the
// rest goes through ParseDouble.
const char* ParseFieldFloat(const char* p, float& value);

// The count fields from first to last, each ended by a ';' (last is the
// count-th), each read as ParseFieldFloat reads it, into values[0 .. count - 1].
// The common form of a trend file's values, a '-' or none, one to four
// digits, a decimal comma and one to three decimals, is read two fields at a time.
// False when a field is longer than 15 characters or when there are not
// exactly count ';' from first to last (values are then unspecified). The
// 32 bytes before first and after last are read as well, and must be readable.
bool ParseFieldFloats(const char* first, const char* last, uint32_t count, float* values);
