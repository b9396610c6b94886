// The readers behind ImportTrendOrLog: the parts of the library's own trend
// file and the three controller logs. The readers of rows and logs answer
// 1 loaded, 0 rejected.
#pragma once
#include "store/trend_memory.h"

class CStdioFile;

// Data rows of a trend file with analogCount and digitalCount channels, up to
// one more than a block holds; the file is left at position again. 0, with
// the file closed, when its data section or end marker is missing.
int CountDataRows(CStdioFile* file, int position, uint32_t analogCount, uint32_t digitalCount);
// The data rows into the store's started block, as text or as binary records
// (-2: loaded, checksum mismatch); the file stands at the first row.
int ReadCsvRows(CTrendMemory& store, CStdioFile* file, TrendBlock* block);
int ReadBinaryRows(CTrendMemory& store, CStdioFile* file, TrendBlock* block);

int ImportNumericLog(CTrendMemory& store, CStdioFile* file);
int ImportHeaderRowLog(CTrendMemory& store, CStdioFile* file);
int ImportFileDateLog(CTrendMemory& store, CStdioFile* file);
