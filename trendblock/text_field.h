// Copies into fixed text fields of the records.
#pragma once
#include <stddef.h>
#include <string.h>

// Copies the string in src (which may fill all srcSize bytes without a NUL) into
// dst, cut to dstSize - 1 characters; the rest of dst is cleared.
inline void CopyTextField(char* dst, size_t dstSize, const char* src, size_t srcSize) {
    size_t n = strnlen(src, srcSize);
    if (n > dstSize - 1) n = dstSize - 1;
    memmove(dst, src, n);
    memset(dst + n, 0, dstSize - n);
}

// A channel record's name and second text from one name: its first 16 and its
// first 32 characters.
template <typename Record>
void CopyChannelName(Record& rec, const char* name, size_t length) {
    CopyTextField(rec.Name, sizeof rec.Name, name, length);
    CopyTextField(rec.Text, sizeof rec.Text, name, length);
}
