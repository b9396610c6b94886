/*
 * Reduces Win32 error codes to a short list of causes and builds a readable message from a cause
 * and a file name. The cause number is the index into the message table, so the texts must stand
 * in the order of the Cause enum. AfxThrowFileException packs cause, system error and name into an
 * allocated exception, which the handler releases with Delete.
 */
#include "classlib/file_exception.h"

#include "classlib/format_strings.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

// Several system errors share a cause; ERROR_BAD_NETPATH and ERROR_INVALID_NAME both give badPath.
// A code that is not in the table, 0 included, gives genericException, so the result is never
// none.
int CFileException::OsErrorToException(LONG osError) {
    static const struct {
        LONG error;
        int cause;
    } kCauses[] = {
        {ERROR_FILE_NOT_FOUND, fileNotFound},
        {ERROR_PATH_NOT_FOUND, badPath},
        {ERROR_INVALID_DRIVE, badPath},
        {ERROR_BAD_NETPATH, badPath},
        {ERROR_BAD_NET_NAME, badPath},
        {ERROR_INVALID_NAME, badPath},
        {ERROR_BAD_PATHNAME, badPath},
        {ERROR_FILENAME_EXCED_RANGE, badPath},
        {ERROR_DIRECTORY, badPath},
        {ERROR_TOO_MANY_OPEN_FILES, tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, accessDenied},
        {ERROR_WRITE_PROTECT, accessDenied},
        {ERROR_NETWORK_ACCESS_DENIED, accessDenied},
        {ERROR_DRIVE_LOCKED, accessDenied},
        {ERROR_INVALID_HANDLE, invalidFile},
        {ERROR_CURRENT_DIRECTORY, removeCurrentDir},
        {ERROR_CANNOT_MAKE, directoryFull},
        {ERROR_SEEK, badSeek},
        {ERROR_NEGATIVE_SEEK, badSeek},
        {ERROR_SEEK_ON_DEVICE, badSeek},
        {ERROR_BAD_UNIT, hardIO},
        {ERROR_NOT_READY, hardIO},
        {ERROR_BAD_COMMAND, hardIO},
        {ERROR_CRC, hardIO},
        {ERROR_BAD_LENGTH, hardIO},
        {ERROR_NOT_DOS_DISK, hardIO},
        {ERROR_SECTOR_NOT_FOUND, hardIO},
        {ERROR_WRITE_FAULT, hardIO},
        {ERROR_READ_FAULT, hardIO},
        {ERROR_GEN_FAILURE, hardIO},
        {ERROR_WRONG_DISK, hardIO},
        {ERROR_IO_DEVICE, hardIO},
        {ERROR_SHARING_VIOLATION, sharingViolation},
        {ERROR_SHARING_BUFFER_EXCEEDED, sharingViolation},
        {ERROR_LOCK_VIOLATION, lockViolation},
        {ERROR_LOCK_FAILED, lockViolation},
        {ERROR_HANDLE_DISK_FULL, diskFull},
        {ERROR_DISK_FULL, diskFull},
        {ERROR_HANDLE_EOF, endOfFile},
    };
    for (const auto& c : kCauses) {
        if (c.error == osError) return c.cause;
    }
    return genericException;
}

BOOL CFileException::GetErrorMessage(char* text, UINT maxChars, UINT* helpContext) const {
    // Indexed by cause: entry 2 belongs to fileNotFound. %1 takes the file name.
    static const char* const kTexts[] = {
        "No error occurred with the file %1.",
        "The file %1 could not be used.",
        "The file %1 does not exist.",
        "The path of the file %1 is not valid.",
        "Too many files are open to open %1.",
        "Access to the file %1 is denied.",
        "The file %1 is not open.",
        "%1 is the current folder and cannot be removed.",
        "The folder of %1 is full.",
        "The position asked for lies outside the file %1.",
        "A hardware error occurred with the file %1.",
        "The file %1 is in use by another program.",
        "A part of the file %1 is locked.",
        "The disk is full: %1 could not be written.",
        "Reading %1 went past its end.",
    };
    // Compares the number of texts, 15 for endOfFile = 14, but not their order. A cause added
    // after endOfFile needs a new upper bound here and in the range test below.
    static_assert(sizeof kTexts / sizeof kTexts[0] == endOfFile + 1, "one text per cause");
    // m_cause is a public int and can hold any number; one outside the enum, such as 42, uses the
    // general text instead of reading past the table.
    const int cause = (m_cause >= none && m_cause <= endOfFile) ? m_cause : genericException;
    const char* name = m_strFileName.IsEmpty() ? "(unnamed)" : m_strFileName.GetString();
    CString message;
    AfxFormatStrings(message, kTexts[cause], &name, 1);
    // The message is local, so it is copied into the caller's buffer, cut to fit, before it goes
    // away.
    return CopyErrorMessage(message, text, maxChars, helpContext);
}

void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
    // Made with the default autoDelete of TRUE, so Delete frees it.
    throw new CFileException(cause, osError, fileName);
}
