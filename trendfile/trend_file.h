// Trend files and controller logs as the host exchanges them with a store.
#pragma once
#include "store/trend_memory.h"

class CStdioFile;

// Writes the store's recording as a trend file that begins with firstLine;
// 0 when the store holds no recording, else 1.
int WriteTrendFile(CTrendMemory& store, CStdioFile* file, const char* firstLine);

// Reads a trend file or a controller log, recognised by its first line, into
// the store: 1 loaded, 0 rejected, -2 loaded with a checksum mismatch.
int ImportTrendOrLog(CTrendMemory& store, CStdioFile* file);
