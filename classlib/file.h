// CFile: a file over a Win32 handle, binary, unbuffered.
// Open reports failure through its result and the cause; every other
// operation raises CFileException on failure.
#pragma once
#include <time.h>
#include <windows.h>

#include "classlib/cstring.h"
#include "classlib/file_exception.h"
#include "classlib/object.h"

struct CFileStatus {
    __time64_t m_mtime;  // last change, seconds since 1970-01-01 UTC
    ULONGLONG m_size;
    BYTE m_attribute;  // FILE_ATTRIBUTE_* bits
    char m_szFullName[MAX_PATH];
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0,
        modeWrite = 1,
        modeReadWrite = 2,
        shareCompat = 0,  // exclusive, as shareExclusive
        shareExclusive = 0x10,
        shareDenyWrite = 0x20,
        shareDenyRead = 0x30,
        shareDenyNone = 0x40,
        modeNoInherit = 0x80,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,  // for CStdioFile; CFile is always binary
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile();
    // Closes an open file; errors are not reported here.
    ~CFile() override;

    // Never throws: FALSE, with the cause, the system error and the name in
    // error (when given), when the file cannot be opened. An open file is
    // closed first.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);

    virtual UINT Read(void* buffer, UINT count);
    // A write of fewer bytes than asked for raises diskFull.
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToBegin() { return Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    // Also moves the position to the new end.
    virtual void SetLength(ULONGLONG length);
    virtual void Flush();
    // Nothing happens when the file is not open; raises when the system's
    // close fails (the file counts as closed then).
    virtual void Close();
    // Closes without ever raising.
    virtual void Abort();

    BOOL GetStatus(CFileStatus& status) const;
    // The full path of the open file, and its last part.
    CString GetFilePath() const { return m_strFilePath; }
    CString GetFileName() const;

    HANDLE m_hFile;

protected:
    [[noreturn]] static void ThrowOsError(DWORD osError, const char* fileName);

private:
    CString m_strFilePath;
};
