/*
 * Wraps a Win32 file handle and turns failed system calls into file exceptions with cause, error
 * code and path. Open translates its flag bits into CreateFileA arguments and keeps the handle and
 * the full path; reading, writing and seeking then work straight on the handle, whose position the
 * system keeps. INVALID_HANDLE_VALUE marks the closed state, in which Close, Abort and Flush do
 * nothing.
 */
#include "classlib/file.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// The two lowest bits hold one number: 0x1002 (modeCreate with modeReadWrite) gives 2, read and
// write.
DWORD AccessOf(UINT flags) {
    switch (flags & 3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
    }
}

// These bits are one value, not separate flags: shareDenyRead (0x30) contains the bits of 0x10 and
// 0x20, so the masked value is compared whole. The flags name what others are denied, the result
// what they are allowed.
DWORD ShareOf(UINT flags) {
    switch (flags & 0x70) {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;
    }
}

// modeNoTruncate counts only together with modeCreate: 0x3000 keeps an existing file's content,
// 0x1000 empties it, and 0x2000 alone opens existing files only.
DWORD CreationOf(UINT flags) {
    if (!(flags & CFile::modeCreate)) return OPEN_EXISTING;
    return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

CString FullPathOf(const char* name) {
    CString path;
    const DWORD needed = GetFullPathNameA(name, 0, nullptr, nullptr);
    if (needed == 0) return CString(name);
    const DWORD n = GetFullPathNameA(name, needed, path.GetBuffer(static_cast<int>(needed)), nullptr);
    // The first call reports the size with the NUL, a successful second one the length without it.
    // A result not below needed means the path did not fit, as after a change of the current
    // directory in between, and leaves it empty.
    path.ReleaseBuffer(n < needed ? static_cast<int>(n) : 0);
    return path;
}

}  // namespace

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE) {}

CFile::~CFile() {
    if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    // Abort rather than Close, since a failing Close would raise and Open reports through its
    // result.
    Abort();
    if (!fileName) fileName = "";
    // The handle is inheritable by child processes unless modeNoInherit is given.
    SECURITY_ATTRIBUTES inherit = {static_cast<DWORD>(sizeof inherit), nullptr, (openFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE h = CreateFileA(fileName, AccessOf(openFlags), ShareOf(openFlags), &inherit, CreationOf(openFlags),
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Read at once, before another system call can replace it.
        const DWORD osError = GetLastError();
        if (error) {
            error->m_cause = CFileException::OsErrorToException(static_cast<LONG>(osError));
            error->m_lOsError = static_cast<LONG>(osError);
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    m_hFile = h;
    m_strFilePath = FullPathOf(fileName);
    return TRUE;
}

void CFile::ThrowOsError(DWORD osError, const char* fileName) {
    AfxThrowFileException(CFileException::OsErrorToException(static_cast<LONG>(osError)), static_cast<LONG>(osError),
                          fileName);
}

// Fewer bytes than asked for is no error; at the end of a file the result is 0.
UINT CFile::Read(void* buffer, UINT count) {
    if (count == 0) return 0;
    DWORD done = 0;
    if (!ReadFile(m_hFile, buffer, count, &done, nullptr)) ThrowOsError(GetLastError(), m_strFilePath);
    return done;
}

void CFile::Write(const void* buffer, UINT count) {
    if (count == 0) return;
    DWORD done = 0;
    if (!WriteFile(m_hFile, buffer, count, &done, nullptr)) ThrowOsError(GetLastError(), m_strFilePath);
    // The system reported success here, so there is no error code to pass on and -1 stands in.
    if (done != count) AfxThrowFileException(CFileException::diskFull, -1, m_strFilePath);
}

// from goes to the system unchanged; begin, current and end have the values of FILE_BEGIN,
// FILE_CURRENT and FILE_END.
ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    if (!SetFilePointerEx(m_hFile, distance, &position, from)) ThrowOsError(GetLastError(), m_strFilePath);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const {
    LARGE_INTEGER zero = {};
    LARGE_INTEGER position;
    // A move by 0 from the current place reports the position without changing it.
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT)) ThrowOsError(GetLastError(), m_strFilePath);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size)) ThrowOsError(GetLastError(), m_strFilePath);
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG length) {
    // SetEndOfFile cuts or extends the file at the current position, so that has to be set first.
    Seek(static_cast<LONGLONG>(length), begin);
    if (!SetEndOfFile(m_hFile)) ThrowOsError(GetLastError(), m_strFilePath);
}

void CFile::Flush() {
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    if (!FlushFileBuffers(m_hFile)) ThrowOsError(GetLastError(), m_strFilePath);
}

void CFile::Close() {
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    const BOOL closed = CloseHandle(m_hFile);
    // Taken before the string copy, which may change the last error.
    const DWORD osError = GetLastError();
    const CString path = m_strFilePath;
    // The object is reset before the throw, so a later Close finds nothing to do; path keeps the
    // name for the error.
    m_hFile = INVALID_HANDLE_VALUE;
    m_strFilePath.Empty();
    if (!closed) ThrowOsError(osError, path);
}

void CFile::Abort() {
    if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_strFilePath.Empty();
}

BOOL CFile::GetStatus(CFileStatus& status) const {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(m_hFile, &info)) return FALSE;
    ULARGE_INTEGER written;
    written.LowPart = info.ftLastWriteTime.dwLowDateTime;
    written.HighPart = info.ftLastWriteTime.dwHighDateTime;
    // File times count 100 ns from 1601-01-01.
    status.m_mtime = static_cast<__time64_t>((written.QuadPart - 116444736000000000ull) / 10000000ull);
    // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296. Without the cast the
    // shift would exceed the width of the type.
    status.m_size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status.m_attribute = static_cast<BYTE>(info.dwFileAttributes);
    // Cuts a longer path to MAX_PATH - 1 characters and a NUL.
    lstrcpynA(status.m_szFullName, m_strFilePath, MAX_PATH);
    return TRUE;
}

// Takes what follows the last separator or drive colon: in "C:\dir\a.txt" cut ends at 6 and the
// name starts at 7. Without one, cut stays -1 and the whole path is returned.
CString CFile::GetFileName() const {
    int cut = -1;
    for (int i = 0; i < m_strFilePath.GetLength(); ++i) {
        const char c = m_strFilePath[i];
        if (c == '\\' || c == '/' || c == ':') cut = i;
    }
    return m_strFilePath.Mid(cut + 1);
}
