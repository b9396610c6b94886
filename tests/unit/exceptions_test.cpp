// Exceptions thrown by pointer, freed with Delete, and the file error causes
// of Win32 error codes.
#include <gtest/gtest.h>

#include <string>

#include "classlib/exceptions.h"
#include "classlib/file_exception.h"

namespace {

// Covers the life and content of exceptions thrown as pointers. The catcher gets a CException* and
// ends with Delete, which destroys a heap object but leaves one built with FALSE, or the static
// memory exception, alone. CCountedException's destructor raises g_deleted, which the first test
// sets to zero before each of its two cases. The later tests read the fields and message text of
// the caught object, then pin how Win32 error codes map to causes and which number each cause has.
int g_deleted = 0;

class CCountedException : public CException {
public:
    using CException::CException;
    // Counting in the destructor lets the test see that an object was freed without touching its
    // memory afterwards.
    ~CCountedException() override { ++g_deleted; }
};

TEST(Exceptions, ThrownByPointerAndFreedByDelete) {
    g_deleted = 0;
    try {
        throw new CCountedException;
    } catch (CException* e) {
        e->Delete();
    }
    EXPECT_EQ(g_deleted, 1);
    // One that is not to be freed (such as a static one) survives Delete.
    g_deleted = 0;
    {
        // FALSE turns self-deletion off, so Delete leaves this stack object standing and the count
        // stays 0. The end of the block runs the destructor, which brings it to 1.
        CCountedException kept(FALSE);
        kept.Delete();
        EXPECT_EQ(g_deleted, 0);
    }
    EXPECT_EQ(g_deleted, 1);
}

TEST(Exceptions, FileExceptionCarriesCauseErrorAndName) {
    try {
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, "C:\\data\\trend.csv");
        FAIL() << "nothing thrown";
    } catch (CException* e) {
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        // The cast relies on the class check above, whose ASSERT leaves the test when the object
        // is of another class.
        auto* file = static_cast<CFileException*>(e);
        EXPECT_EQ(file->m_cause, CFileException::diskFull);
        EXPECT_EQ(file->m_lOsError, ERROR_DISK_FULL);
        EXPECT_STREQ(file->m_strFileName, "C:\\data\\trend.csv");
        char text[256];
        // 99 is a marker: the call has to overwrite it with 0, so an argument left untouched would
        // show up.
        UINT help = 99;
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text, &help));
        EXPECT_NE(std::string(text).find("C:\\data\\trend.csv"), std::string::npos) << text;
        EXPECT_EQ(help, 0u);
        // Six bytes hold five characters and the terminator. A longer message is cut to fit and
        // the call still returns TRUE.
        char small[6];
        EXPECT_TRUE(e->GetErrorMessage(small, sizeof small));
        EXPECT_EQ(strlen(small), 5u);
        e->Delete();
    }
    CFileException fresh;
    EXPECT_EQ(fresh.m_cause, CFileException::none);
    // An unused exception holds -1 as its system error rather than 0, which Win32 uses for
    // success.
    EXPECT_EQ(fresh.m_lOsError, -1);
    EXPECT_TRUE(fresh.m_strFileName.IsEmpty());
}

TEST(Exceptions, OutOfMemoryIsOneStaticObject) {
    CException* first = nullptr;
    CException* second = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        // The pointer is kept and used again after Delete. That works only because the memory
        // exception is static; a heap object would be gone by then.
        first = e;
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        second = e;
        e->Delete();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    char text[64];
    EXPECT_TRUE(second->GetErrorMessage(text, sizeof text));
    EXPECT_STRNE(text, "");
}

TEST(Exceptions, BaseHasNoMessage) {
    CException plain(FALSE);
    // The old text shows that a call returning FALSE still empties the buffer.
    char text[16] = "old";
    EXPECT_FALSE(plain.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(plain.GetErrorMessage(nullptr, 0));
}

TEST(Exceptions, CausesOfWin32Errors) {
    // Several codes may share one cause: write protection and denied access both give
    // accessDenied. Codes without a cause of their own, with 0 and -1 among them, give
    // genericException and not none.
    const struct {
        LONG error;
        int cause;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_INVALID_NAME, CFileException::badPath},
        {ERROR_BAD_PATHNAME, CFileException::badPath},
        {ERROR_INVALID_DRIVE, CFileException::badPath},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_WRITE_PROTECT, CFileException::accessDenied},
        {ERROR_INVALID_HANDLE, CFileException::invalidFile},
        {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
        {ERROR_CANNOT_MAKE, CFileException::directoryFull},
        {ERROR_SEEK, CFileException::badSeek},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_CRC, CFileException::hardIO},
        {ERROR_READ_FAULT, CFileException::hardIO},
        {ERROR_WRITE_FAULT, CFileException::hardIO},
        {ERROR_NOT_READY, CFileException::hardIO},
        {ERROR_GEN_FAILURE, CFileException::hardIO},
        {ERROR_INVALID_PARAMETER, CFileException::genericException},
        {ERROR_NOT_ENOUGH_MEMORY, CFileException::genericException},
        {0, CFileException::genericException},
        {-1, CFileException::genericException},
    };
    for (const auto& c : cases) EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << c.error;
}

TEST(Exceptions, CauseNumbersAreThoseHostsSee) {
    // The numbers are written out so that inserting or reordering an enumerator fails here.
    EXPECT_EQ(CFileException::none, 0);
    EXPECT_EQ(CFileException::genericException, 1);
    EXPECT_EQ(CFileException::fileNotFound, 2);
    EXPECT_EQ(CFileException::badPath, 3);
    EXPECT_EQ(CFileException::tooManyOpenFiles, 4);
    EXPECT_EQ(CFileException::accessDenied, 5);
    EXPECT_EQ(CFileException::invalidFile, 6);
    EXPECT_EQ(CFileException::removeCurrentDir, 7);
    EXPECT_EQ(CFileException::directoryFull, 8);
    EXPECT_EQ(CFileException::badSeek, 9);
    EXPECT_EQ(CFileException::hardIO, 10);
    EXPECT_EQ(CFileException::sharingViolation, 11);
    EXPECT_EQ(CFileException::lockViolation, 12);
    EXPECT_EQ(CFileException::diskFull, 13);
    EXPECT_EQ(CFileException::endOfFile, 14);
}

}  // namespace
