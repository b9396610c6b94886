// The number of data rows of a trend file that leaves its capacity open.
#include "classlib/stdio_file.h"
#include "trendfile/readers.h"
#include "trendfile/trend_row_form.h"

int CountDataRows(CStdioFile* file, int position, uint32_t analogCount, uint32_t digitalCount) {
    CString line;
    do {
        if (!file->ReadString(line)) {
            file->Close();
            return 0;
        }
    } while (line != "%BeginData%");
    file->ReadString(line);  // the column header
    const LONGLONG dataStart = static_cast<LONGLONG>(file->GetPosition());

    // One more than a block can hold is enough to refuse the file.
    const LONGLONG tooMany = static_cast<LONGLONG>(ZELVO_MAX_CAPACITY) + 1;
    LONGLONG rows = 0;
    if (HasTextRows(file->GetFilePath())) {
        for (;;) {
            if (!file->ReadString(line)) {
                file->Close();
                return 0;
            }
            if (line == "%EndData%" || rows == tooMany) break;
            ++rows;
        }
    } else {
        const LONGLONG endBytes = 14;  // "%EndData%", LF and the checksum
        const LONGLONG size = BinaryRecordSize(analogCount, digitalCount);
        rows = (static_cast<LONGLONG>(file->GetLength()) - dataStart - endBytes) / size;
        if (rows > tooMany) rows = tooMany;
    }
    file->Seek(position, CFile::begin);
    return static_cast<int>(rows);
}
