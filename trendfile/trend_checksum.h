// The 32-bit checksum behind the binary rows of a trend file: the reflected
// CRC-32 table, each step complemented, and no final step.
#pragma once
#include <stddef.h>
#include <stdint.h>

constexpr uint32_t kTrendChecksumStart = 0xFFFFFFFFu;

// The checksum c carried on over size bytes; start from kTrendChecksumStart.
uint32_t TrendChecksumUpdate(uint32_t c, const void* data, size_t size);
// The same, one byte per step: the definition that the update above folds.
uint32_t TrendChecksumBytewise(uint32_t c, const void* data, size_t size);

inline uint32_t TrendChecksum(const void* data, size_t size) {
    return TrendChecksumUpdate(kTrendChecksumStart, data, size);
}
