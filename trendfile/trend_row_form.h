// How the data rows of a trend file are stored: as text or as binary records.
#pragma once
#include <stdint.h>

#include "classlib/cstring.h"

// Rows are text when ".csv" (case-sensitive) first occurs after the path's first character.
inline bool HasTextRows(const CString& path) { return path.Find(".csv") >= 1; }

// Bytes of one binary record: time, analog values, packed digital bits.
inline uint32_t BinaryRecordSize(uint32_t analogCount, uint32_t digitalCount) {
    return 4u + 4u * analogCount + (digitalCount + 7u) / 8u;
}
