// Sixteen rows of sixteen bytes turned into sixteen columns, in registers.
#pragma once
#include <emmintrin.h>

// Four rounds of interleaving the first eight rows with the last eight rotate
// each byte's (row, column) address by four bits, so that byte c of row r
// ends up as byte r of row c.
inline void Transpose16(__m128i (&x)[16]) {
    __m128i y[16];
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 8; ++i) {
            y[2 * i] = _mm_unpacklo_epi8(x[i], x[i + 8]);
            y[2 * i + 1] = _mm_unpackhi_epi8(x[i], x[i + 8]);
        }
        for (int i = 0; i < 8; ++i) {
            x[2 * i] = _mm_unpacklo_epi8(y[i], y[i + 8]);
            x[2 * i + 1] = _mm_unpackhi_epi8(y[i], y[i + 8]);
        }
    }
}
