// The library's one printf. Each conversion is made by the C runtime, but
// number texts never follow the C locale: floating conversions always write
// '.', and the grouping flag (') is ignored. %s and %ls with a null pointer
// write "(null)"; %n writes nothing.
#pragma once
#include <stdarg.h>
#include <stddef.h>

namespace kx {

// Formats into out as vsnprintf does: at most size - 1 characters and a NUL
// (out may be null when size is 0). Returns the length of the whole text.
int FormatTextV(char* out, size_t size, const char* format, va_list args);

int FormatText(char* out, size_t size, const char* format, ...) __attribute__((format(gnu_printf, 3, 4)));

}  // namespace kx
